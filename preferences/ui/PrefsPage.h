#pragma once

#include "document/GeneralSettings.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/DialogTemplate.h"

#include <initializer_list>

class COXColorPickerButton;

// A page of the Preferences sheet: it reads the sheet's settings copy when it opens and writes
// into it on OK; the sheet applies the copy.
class PrefsPage : public CPropertyPage
{
public:
    struct PageText
    {
        int control;
        int textId;
    };
    static constexpr int PageWidth = 290;
    static constexpr int PageHeight = 220;

    // The frame every page shares, with its caption and no items.
    static CDialogTemplate PageTemplate(const wchar_t* caption);

protected:
    PrefsPage(const CDialogTemplate& dialogTemplate, UINT templateId, int titleTextId,
              GeneralSettings& settings);

    void SetTexts(std::initializer_list<PageText> texts);
    void Check(int control, bool checked) { CheckDlgButton(control, checked ? BST_CHECKED : BST_UNCHECKED); }
    bool Checked(int control) { return IsDlgButtonChecked(control) == BST_CHECKED; }
    void Enable(int control, bool enable);
    // Makes a colour picker of the 40 named colours over the place given in dialog units.
    void MakeColorPicker(COXColorPickerButton& picker, int control, CRect place, DWORD current,
                         DWORD fallback);

    GeneralSettings& m_settings;
};
