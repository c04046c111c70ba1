#pragma once

#include "platform/core/CString.h"

// One printer's settings as the print setup keeps them. Margins are in
// thousandths of an inch.
struct PrintTextGroup
{
    CString device;
    CString driver;
    CString port;
    int marginLeft = 250;
    int marginTop = 500;
    int marginRight = 250;
    int marginBottom = 500;
    int orientation = 1; // 1 portrait, 2 landscape
    WORD paperSize = 1;
    WORD bin = 7;
    WORD duplex = 1;
};

// The print setup record kept by the user preferences.
struct PrintSetupSettings
{
    int range = 1;
    int pageFrom = 1;
    int pageTo = 999;
    bool skipBlankSections = true;
    bool pickListsOnNewPages = false;
    bool allParts = true;
    bool layoutWithTakeOff = true;
    int layoutsPerPageSG = 1;
    int layoutsPerPageDL = 1;
    int sectionMask = 0;
    PrintTextGroup documentPrinter;
    PrintTextGroup labelsPrinter;

    const PrintTextGroup& GetPrinterBlock(bool labels) const
    {
        return labels ? labelsPrinter : documentPrinter;
    }
    PrintTextGroup& GetPrinterBlock(bool labels) { return labels ? labelsPrinter : documentPrinter; }
    void SetDocumentBlock(const PrintTextGroup& block) { documentPrinter = block; }
    void SetLabelsBlock(const PrintTextGroup& block) { labelsPrinter = block; }
    void SetPrinterBlock(const PrintTextGroup& block, bool labels) { GetPrinterBlock(labels) = block; }
};
