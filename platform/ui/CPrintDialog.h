#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

#include <memory>

class CDC;
class CWnd;
class CPrinterSettingsPrivate;

constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_SELECTION = 0x1;
constexpr DWORD PD_PAGENUMS = 0x2;
constexpr DWORD PD_NOSELECTION = 0x4;
constexpr DWORD PD_NOPAGENUMS = 0x8;
constexpr DWORD PD_PRINTTOFILE = 0x20;
constexpr DWORD PD_PRINTSETUP = 0x40;
constexpr DWORD PD_RETURNDC = 0x100;
constexpr DWORD PD_RETURNDEFAULT = 0x400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMDUP_SIMPLEX = 1;
constexpr short DMDUP_VERTICAL = 2;
constexpr short DMDUP_HORIZONTAL = 3;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A4 = 9;

// What the program keeps of a printer's settings (the system's device mode).
struct DEVMODE
{
    CString dmDeviceName;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_LETTER;
    short dmCopies = 1;
    short dmDuplex = DMDUP_SIMPLEX;
    short dmDefaultSource = 0;
};

// The program's printer: chosen in the print and page-setup dialogs and used by every print job.
// Its output can be sent to a PDF file instead (which tests and "print to file" use).
class CPrinterSettings
{
public:
    static CPrinterSettings& Get();
    DEVMODE GetDevMode() const;
    void SetDevMode(const DEVMODE& devMode);
    CString GetDeviceName() const;
    BOOL SelectPrinter(LPCTSTR lpszDeviceName);
    // A non-empty path prints to that PDF file, without asking; empty prints to the printer.
    void SetOutputFile(LPCTSTR lpszPath);
    CString GetOutputFile() const;
    // Page margins in thousandths of an inch.
    RECT GetMargins() const;
    void SetMargins(const RECT& margins);

    CPrinterSettingsPrivate* GetPrivate() const { return d.get(); }

private:
    CPrinterSettings();
    std::unique_ptr<CPrinterSettingsPrivate> d;
};

// The print dialog; bPrintSetupOnly shows the page setup instead.
class CPrintDialog
{
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    virtual ~CPrintDialog() = default;
    virtual INT_PTR DoModal();
    CString GetDeviceName() const;
    DEVMODE GetDevMode() const;
    int GetCopies() const { return m_nCopies; }
    BOOL PrintAll() const { return !(m_dwFlags & PD_PAGENUMS); }
    int GetFromPage() const { return m_nFromPage; }
    int GetToPage() const { return m_nToPage; }

    DWORD m_dwFlags;
    int m_nFromPage = 1;
    int m_nToPage = 0xFFFF;
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF;
    int m_nCopies = 1;

private:
    BOOL m_bPrintSetupOnly;
    CWnd* m_pParentWnd;
};

constexpr DWORD PSD_MARGINS = 0x2;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x4;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;

// The page-setup dialog with its margins.
class CPageSetupDialog
{
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES,
                              CWnd* pParentWnd = nullptr);
    virtual ~CPageSetupDialog() = default;
    virtual INT_PTR DoModal();
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    DEVMODE GetDevMode() const;
    RECT m_rtMargin{0, 0, 0, 0};
    DWORD m_dwFlags;

private:
    CWnd* m_pParentWnd;
};
