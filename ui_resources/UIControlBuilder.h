#pragma once

#include "platform/ui/WinTypes.h"

class CButton;
class CComboBox;
class CEdit;
class CStatic;
class CWnd;

// Makes labelled child controls of one parent window: each is visible, clips its siblings, takes
// its text from the program's texts by number and is shown in the standard GUI font. Each
// answers whether the control was made.
class UIControlBuilder
{
public:
    explicit UIControlBuilder(CWnd* parent) : m_parent(parent) {}

    bool AddGroupBox(CButton& box, int textId, const RECT& rect, UINT id);
    bool AddPushButton(CButton& button, int textId, const RECT& rect, UINT id);
    // The text sits at the top and may run over several lines.
    bool AddCheckBox(CButton& box, int textId, const RECT& rect, UINT id);
    bool AddRadioButton(CButton& button, int textId, const RECT& rect, UINT id);
    // The text is centred vertically.
    bool AddLabel(CStatic& label, int textId, const RECT& rect, UINT id);
    bool AddEdit(CEdit& edit, const RECT& rect, UINT id);
    bool AddDropList(CComboBox& list, const RECT& rect, UINT id);

private:
    bool AddButton(CButton& button, int textId, DWORD style, const RECT& rect, UINT id);
    void UseGuiFont(CWnd& control);

    CWnd* m_parent;
};
