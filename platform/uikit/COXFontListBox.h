#pragma once

// COX: the prefix of the UI kit's classes. A list box of the font families installed on the
// system, in alphabetical order, each name drawn in its own font. Header free of Qt.

#include "platform/ui/CListBox.h"

class COXFontListBox : public CListBox
{
    DECLARE_DYNAMIC(COXFontListBox)

public:
    COXFontListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Fills the list again (fonts installed since); keeps the selected family when it is still there.
    void RefreshFontList();
    // Selects a family by name, ignoring case; FALSE (and the selection unchanged) when not installed.
    BOOL SetSelectedFont(LPCTSTR lpszFaceName);
    // The selected family; empty when none is.
    CString GetSelectedFont() const;

protected:
    void PreSubclassWindow() override;
};
