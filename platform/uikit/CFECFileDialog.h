#pragma once

// FEC: file edit control. The file dialog that CFileEditCtrl's browse button opens in file mode:
// the open-file dialog, started in the folder of the name the edit holds. Header free of Qt.

#include "platform/ui/CFileDialog.h"

class CFECFileDialog : public CFileDialog
{
public:
    explicit CFECFileDialog(BOOL bOpenFileDialog = TRUE, LPCTSTR lpszDefExt = nullptr,
                            LPCTSTR lpszFileName = nullptr,
                            DWORD dwFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                            LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // The '|' form of a filter given in either form: '|' or the system's zero characters
    // between description and patterns ("Images\0*.png\0").
    static CString FilterText(const CString& filter);
};
