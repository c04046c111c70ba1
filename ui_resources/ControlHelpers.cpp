/*
 * Small adjustments to dialog controls: hiding a button, widening a combo box's list and making an
 * icon button.
 */
#include "ui_resources/ControlHelpers.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/commandbars/CXTPButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDC.h"

#include <algorithm>

namespace
{
constexpr int IconSize = 16;
}

void HideHelpButton(CWnd& dialog)
{
    // A dialog without the button is left alone.
    if (CWnd* help = dialog.GetDlgItem(kHelpButtonId))
        help->ShowWindow(SW_HIDE);
}

void SizeComboDropDownToFit(CComboBox& box)
{
    CClientDC dc(&box);
    CFont* font = box.GetFont();
    // Measures in the box's own font, otherwise the widths would not match what is drawn.
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    for (int i = 0; i < box.GetCount(); ++i)
    {
        CString text;
        box.GetLBText(i, text);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    if (box.GetCount() > 0)
    {
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        widest += metrics.tmAveCharWidth;
    }
    // Puts the old font back before the context is released.
    if (previous)
        dc.SelectObject(previous);
    // With text 100 wide, an average character of 6, edges of 2 and a scroll bar of 17, the list
    // becomes 100 + 6 + 4 + 17 = 127.
    widest += 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    box.SetDroppedWidth(static_cast<UINT>(widest));
}

BOOL CreateFlatIconButton(CXTPButton& button, CWnd* parent, UINT id, UINT iconId)
{
    if (!button.Create(L"", WS_CHILD | WS_VISIBLE | BS_BITMAP, CRect(), parent, id))
        return FALSE;
    button.SetTheme(xtpButtonThemeFlat);
    button.SetIcon(CSize(IconSize, IconSize), iconId);
    button.SetFlatStyle(TRUE);
    return TRUE;
}
