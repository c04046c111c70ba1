#pragma once

#include "foundation/PrintSetupSettings.h"
#include "platform/ui/CPrintDialog.h"

class QPrinter;

// The stored printer setups (printer, paper size, source and duplex codes, orientation and margins in
// thousandths of an inch) and Qt's printer. The codes are the stored files' own; each known one maps
// onto Qt's page size and duplex mode, and an unknown or unset one (0) leaves the printer's own.
namespace PrinterSetup
{
// The paper size codes as stored.
inline constexpr WORD PaperLetter = 1;
inline constexpr WORD PaperTabloid = 3;
inline constexpr WORD PaperLedger = 4;
inline constexpr WORD PaperLegal = 5;
inline constexpr WORD PaperExecutive = 7;
inline constexpr WORD PaperA3 = 8;
inline constexpr WORD PaperA4 = 9;
inline constexpr WORD PaperA5 = 11;
inline constexpr WORD PaperB5 = 13;
inline constexpr WORD PaperEnvelope10 = 20;
// The duplex codes as stored.
inline constexpr WORD DuplexSimplex = 1;
inline constexpr WORD DuplexVertical = 2;
inline constexpr WORD DuplexHorizontal = 3;
inline constexpr int OrientationPortrait = 1;
inline constexpr int OrientationLandscape = 2;

// Margins between the stored thousandths of an inch and the hundredths of a millimetre of a metric
// page setup, each to the nearest, so that confirming a dialog unchanged keeps them.
int ThousandthsInchToHundredthsMm(int thousandthsInch);
int HundredthsMmToThousandthsInch(int hundredthsMm);

// Puts the setup on the printer: its printer when named, paper size, orientation, duplex, margins.
void ApplyToPrinter(const PrintTextGroup& setup, QPrinter& printer);
// Takes the printer's choices into the setup; a paper size or duplex mode without a code of its own
// leaves the stored one.
void ReadFromPrinter(const QPrinter& printer, PrintTextGroup& setup);

// The system's device mode of the program's printer and the stored setups.
// Writes each of orientation, paper size, source and duplex that the setup sets (not 0); false
// without a block.
bool WriteDevMode(DEVMODE* devMode, const PrintTextGroup& setup);
// Orientation, paper size, source and duplex of the block; without one, portrait and the rest kept.
void ReadDevMode(const DEVMODE* devMode, PrintTextGroup& setup);
// The printer of that name with its own paper size and duplex; false when there is none.
bool GetPrinterDevice(const CString& name, DEVMODE& devMode);
// The print dialogs show the program's printer: the stored setup of the kind (labels or documents)
// goes onto it. True only when its printer was found; otherwise the printer stays the default one.
bool PreparePrintDialog(bool labels);
// The page setup's margins (thousandths of an inch: the dialog shows them in the user's own
// measurement system), its printer and its codes; true when the printer was found.
bool PreparePageSetup(CPageSetupDialog& dialog, const PrintTextGroup& setup);
// The confirmed dialog's printer and codes into the stored setup of the kind, saved with the
// preferences; the page setup also stores its margins (from hundredths of a millimetre when it
// worked in them).
void StorePrintDialogSetup(const CPrintDialog& dialog, bool labels);
void StorePageSetup(const CPageSetupDialog& dialog, bool labels);
} // namespace PrinterSetup
