/*
 * Creates child windows and then gives them the shared GUI font. The button kinds pass through
 * AddButton and differ only in their style bits, while labels, edits and drop lists call Create
 * themselves. In each path a failed Create returns false before the font is set.
 */
#include "ui_resources/UIControlBuilder.h"

#include "foundation/ResourceText.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "ui_resources/UIResources.h"

namespace
{
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
}

void UIControlBuilder::UseGuiFont(CWnd& control)
{
    // The control only borrows this font, which UIResources owns; the first call may also be what
    // makes the whole shared set.
    control.SetFont(&UIResources::Instance()->GetGuiFont());
}

bool UIControlBuilder::AddButton(CButton& button, int textId, DWORD style, const RECT& rect, UINT id)
{
    if (!button.Create(GetResourceText(textId), ChildStyle | style, rect, m_parent, id))
        return false;
    UseGuiFont(button);
    return true;
}

bool UIControlBuilder::AddGroupBox(CButton& box, int textId, const RECT& rect, UINT id)
{
    return AddButton(box, textId, BS_GROUPBOX, rect, id);
}

bool UIControlBuilder::AddPushButton(CButton& button, int textId, const RECT& rect, UINT id)
{
    return AddButton(button, textId, BS_PUSHBUTTON, rect, id);
}

bool UIControlBuilder::AddCheckBox(CButton& box, int textId, const RECT& rect, UINT id)
{
    return AddButton(box, textId, WS_TABSTOP | BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE, rect, id);
}

bool UIControlBuilder::AddRadioButton(CButton& button, int textId, const RECT& rect, UINT id)
{
    // BS_RADIOBUTTON does not check itself on a click, so the owner has to set and clear the
    // checks.
    return AddButton(button, textId, BS_RADIOBUTTON, rect, id);
}

bool UIControlBuilder::AddLabel(CStatic& label, int textId, const RECT& rect, UINT id)
{
    if (!label.Create(GetResourceText(textId), ChildStyle | SS_CENTERIMAGE, rect, m_parent, id))
        return false;
    UseGuiFont(label);
    return true;
}

bool UIControlBuilder::AddEdit(CEdit& edit, const RECT& rect, UINT id)
{
    if (!edit.Create(ChildStyle | WS_TABSTOP | ES_AUTOHSCROLL, rect, m_parent, id))
        return false;
    edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    edit.SetWindowText(L"");
    UseGuiFont(edit);
    return true;
}

bool UIControlBuilder::AddDropList(CComboBox& list, const RECT& rect, UINT id)
{
    // The height in rect covers the opened list as well as the closed field.
    if (!list.Create(ChildStyle | WS_VSCROLL | CBS_DROPDOWNLIST, rect, m_parent, id))
        return false;
    UseGuiFont(list);
    return true;
}
