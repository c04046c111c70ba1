#pragma once

#include "platform/ui/CButton.h"

class CBitmap;

// Appearance themes of the toolkit's buttons.
constexpr int xtpButtonThemeStandard = 0;
// A flat button: no frame until the mouse is over it or it is checked.
constexpr int xtpButtonThemeFlat = 12;

// The toolkit's button: a push button (or a push-like check box, BS_PUSHLIKE) with an image
// and a theme. Create it as any button, or take over a template's control with SubclassDlgItem.
class CXTPButton : public CButton
{
    DECLARE_DYNAMIC(CXTPButton)

public:
    CXTPButton() = default;

    void SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }
    void SetFlatStyle(BOOL bFlat = TRUE);
    BOOL GetFlatStyle() const;
    // The image from a bitmap resource, shown at the size (the mask colour, magenta, is clear).
    BOOL SetBitmap(CSize size, UINT nID);
    BOOL SetBitmap(CSize size, const CBitmap& bitmap);
    BOOL SetIcon(CSize size, UINT nID) { return SetBitmap(size, nID); }
    BOOL GetChecked() const { return GetCheck() == BST_CHECKED ? TRUE : FALSE; }
    void SetChecked(BOOL bChecked) { SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED); }

private:
    int m_nTheme = xtpButtonThemeStandard;
};
