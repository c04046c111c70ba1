/*
 * Supplies what the preferences pages share: a common template frame, captions taken from text
 * resources, enabling of controls by id, and a ready-filled colour picker. A derived page starts
 * from PageTemplate, adds its items and passes the result to the constructor.
 */
#include "preferences/ui/PrefsPage.h"

#include "document/ui/DialogTexts.h"
#include "foundation/ResourceText.h"
#include "platform/uikit/COXColorPickerButton.h"
#include "preferences/ColorTable.h"

#include <vector>

namespace
{
constexpr int PageFontPoints = 8;
constexpr DWORD PickerPopupStyle = 16;
} // namespace

CDialogTemplate PrefsPage::PageTemplate(const wchar_t* caption)
{
    CDialogTemplate t = dlg::PropertyPage(PageWidth, PageHeight, caption);
    t.fontName = L"MS Sans Serif";
    t.pointSize = PageFontPoints;
    return t;
}

PrefsPage::PrefsPage(const CDialogTemplate& dialogTemplate, UINT templateId, int titleTextId,
                     GeneralSettings& settings)
    : CPropertyPage(dialogTemplate), m_settings(settings)
{
    // The base is built from a template in memory, so the numeric id and the caption are filled in
    // separately.
    m_nIDTemplate = templateId;
    m_strCaption = GetResourceText(titleTextId);
}

void PrefsPage::SetTexts(std::initializer_list<PageText> texts)
{
    for (const PageText& text : texts)
        SetDlgItemTextFromResource(*this, text.control, text.textId);
}

// An id with no control on the page is passed over silently.
void PrefsPage::Enable(int control, bool enable)
{
    if (CWnd* window = GetDlgItem(control))
        window->EnableWindow(enable ? TRUE : FALSE);
}

void PrefsPage::MakeColorPicker(COXColorPickerButton& picker, int control, CRect place, DWORD current,
                                DWORD fallback)
{
    // Converts dialog units to pixels, which needs the page's window, so this can be called from
    // OnInitDialog onwards but not from a constructor.
    MapDialogRect(&place);
    picker.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, static_cast<UINT>(control));
    const ColorTable table;
    COXPopupBarCtrl& popup = picker.GetColorPickerCtrl();
    std::vector<DWORD> colors;
    std::vector<CString> names;
    // Colours and names are pushed together so that equal positions in the two lists belong to the
    // same entry.
    for (int i = 0; i < ColorTable::Count; ++i)
    {
        colors.push_back(table.GetColor(i));
        names.push_back(table.GetName(i));
    }
    popup.SetButtonCount(ColorTable::Count);
    popup.SetRowCount(ColorTable::Rows);
    popup.SetButtonSize(CSize(ColorTable::CellPixels, ColorTable::CellPixels));
    popup.SetValues(colors, names);
    popup.SetPopupStyle(PickerPopupStyle);
    popup.SetDefaultButtonText(GetResourceText(ColorTable::DefaultButtonTextId));
    popup.SetCustomButtonText(GetResourceText(ColorTable::CustomButtonTextId));
    picker.SetDefaultColor(fallback);
    picker.SetColor(current);
}
