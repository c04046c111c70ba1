#pragma once

// An edit box for a file or folder name with a browse button inside it. In file mode the button
// opens CFECFileDialog; in folder mode the folder chooser, and with trailingSeparator the folder
// handed back ends with a separator. DDX_FileEditCtrl binds a dialog's control and its text;
// DDV_FileEditCtrl refuses, while saving and with the control enabled, an empty name, a name
// that does not exist and a file where a folder is wanted (or the other way round), telling the
// user why. Header free of Qt.

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CSpinButtonCtrl.h" // NMHDR
#include "platform/uikit/CFECFileDialog.h"

// The notification (WM_NOTIFY) the parent gets after the browse button put a chosen name in.
constexpr int FEC_NM_POSTBROWSING = 2;

class CFileEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CFileEditCtrl)

public:
    // Flag bits, as the dialogs give them (0x21 one file, 0x2C a folder with a separator).
    enum Flags : DWORD
    {
        modeFile = 0x0001,
        modeFolder = 0x0004,
        trailingSeparator = 0x0008,
        browseButton = 0x0020,
    };

    // What the validation tells the user; the program puts its own texts in (ids 4694, 4693).
    struct Texts
    {
        CString mustExist = L"Please enter an existing folder name.";
        CString doesNotExist = L"%1 does not exist."; // %1: the path
        CString notAFile = L"%s is not a file.";
        CString notAFolder = L"%s is not a folder.";
    };
    static constexpr UINT IDS_MUSTEXIST = 4694;
    static constexpr UINT IDS_DOESNOTEXIST = 4693;
    static void SetTexts(const Texts& texts);
    static const Texts& GetTexts();

    CFileEditCtrl() = default;
    BOOL Create(DWORD dwFlags, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Also shows or hides the browse button of a control made from a template.
    void SetFlags(DWORD dwFlags);
    DWORD GetFlags() const { return m_dwFlags; }
    // The file dialog's filter, in either form CFECFileDialog::FilterText reads.
    void SetFilter(const CString& filter) { m_strFilter = CFECFileDialog::FilterText(filter); }
    void SetDefaultExtension(LPCTSTR lpszDefExt) { m_strDefExt = lpszDefExt ? lpszDefExt : L""; }
    void SetDialogTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : L""; }

    // What the button does: the chosen name replaces the text. FALSE when the user cancelled.
    BOOL Browse();
    // The name as a full path (folder mode with trailingSeparator: ending with one); empty when
    // the control holds no name.
    CString GetPathName() const;
    // FALSE, with the message for the user, when the name is no existing file or folder.
    BOOL Validate(CString& message) const;

protected:
    void PostNcDestroy() override;

private:
    friend void DDX_FileEditCtrl(CDataExchange* pDX, int nIDC, CString& rText, DWORD dwFlags);
    void ShowBrowseButton();

    DWORD m_dwFlags = modeFile | browseButton;
    CString m_strFilter;
    CString m_strDefExt;
    CString m_strTitle;
    bool m_bAutoDelete = false; // made by the exchange for a template's edit: deleted with its window
};

// Binds the template's edit nIDC to the control and sets its flags.
void DDX_FileEditCtrl(CDataExchange* pDX, int nIDC, CFileEditCtrl& rControl, DWORD dwFlags);
// Exchanges the name: the control's GetPathName when saving, the text into the control otherwise.
// A template edit not yet bound gets a control of its own, which lives as long as its window.
void DDX_FileEditCtrl(CDataExchange* pDX, int nIDC, CString& rText, DWORD dwFlags);
void DDV_FileEditCtrl(CDataExchange* pDX, int nIDC);
