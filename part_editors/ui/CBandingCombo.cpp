/*
 * Translates between the list's text and banding materials, and hands the Tab key to the parent
 * window. Materials are looked up by their description, so the list has to hold exactly those
 * descriptions.
 */
#include "part_editors/ui/CBandingCombo.h"

#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "project/DefaultMaterials.h"

namespace
{
constexpr short KeyDownBit = static_cast<short>(0x8000);
} // namespace

std::shared_ptr<IBandingMaterial> CBandingCombo::GetSelectedBanding() const
{
    CString text;
    if (GetCurSel() >= 0)
        GetLBText(GetCurSel(), text);
    if (text.IsEmpty())
        return GetDefaultBanding();
    // With no database open, a text that is not empty also gives null.
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->FindBandingByDescription(text) : nullptr;
}

void CBandingCombo::SelectBanding(const std::shared_ptr<IBandingMaterial>& material)
{
    if (!material)
    {
        SetCurSel(-1);
        return;
    }
    const int index = FindStringExact(-1, material->GetDescription());
    if (index >= 0)
        SetCurSel(index);
}

UINT CBandingCombo::OnGetDlgCode()
{
    // Asks the dialog's keyboard handling to leave Tab to this control; otherwise it would move
    // the focus before OnKeyDown saw the key.
    return CComboBox::OnGetDlgCode() | DLGC_WANTTAB;
}

void CBandingCombo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB)
    {
        if (CWnd* parent = GetParent())
        {
            // GetKeyState reports a held key in the top bit of its result.
            const bool shift = (::GetKeyState(VK_SHIFT) & KeyDownBit) != 0;
            parent->SendMessage(TabMessage, reinterpret_cast<WPARAM>(this), shift ? 1 : 0);
        }
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CBandingCombo::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The key press is also delivered as a character, which must not reach the list.
    if (nChar == VK_TAB)
        return;
    CComboBox::OnChar(nChar, nRepCnt, nFlags);
}
