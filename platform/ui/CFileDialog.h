#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

#include <vector>

class CWnd;

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_CREATEPROMPT = 0x2000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

// What the file dialogs keep of the system's open-file structure.
struct OPENFILENAME
{
    DWORD Flags = 0;
    DWORD nFilterIndex = 1; // one-based
    CString lpstrInitialDir;
    CString lpstrTitle;
    CString lpstrDefExt;
};

// The open and save file dialogs. The filter is pairs of description and patterns separated by
// '|' ("Projects (*.pkd)|*.pkd|All Files (*.*)|*.*||"), patterns separated by ';'. A save dialog
// adds the default extension to a name without one and, with OFN_OVERWRITEPROMPT, asks before
// replacing a file.
class CFileDialog
{
public:
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    virtual ~CFileDialog() = default;

    virtual INT_PTR DoModal();
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    std::vector<CString> GetPathNames() const { return m_paths; }

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

    // For tests and scripted runs: the next dialogs answer these paths instead of showing (an
    // empty path answers Cancel), in order.
    static void ScriptAnswers(std::vector<CString> answers);

    // The filter pairs in Qt's name-filter form ("Projects (*.pkd)").
    static std::vector<CString> FilterList(const CString& filter);
    // A name without an extension gets the default one.
    static CString WithDefaultExtension(const CString& path, const CString& defaultExtension);

private:
    CString m_strFilter;
    CString m_strFileName;
    CWnd* m_pParentWnd;
    std::vector<CString> m_paths;
};

// The folder chooser; the answer ends without a separator.
class CFolderPickerDialog
{
public:
    explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CFolderPickerDialog() = default;
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strFolder; }
    CString GetFolderPath() const { return m_strFolder; }
    CString m_strTitle;

    static void ScriptAnswers(std::vector<CString> answers);

private:
    CString m_strFolder;
    CWnd* m_pParentWnd;
};
