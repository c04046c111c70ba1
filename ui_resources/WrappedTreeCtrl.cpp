/*
 * Forwards calls to the contained tree and passes its notices on. The constructor registers this
 * wrapper as the tree's listener, so a notice arrives here first and goes further only if a client
 * listener is set.
 */
#include "ui_resources/WrappedTreeCtrl.h"

#include "ui_resources/ITreeCtrlListener.h"

WrappedTreeCtrl::WrappedTreeCtrl()
{
    m_tree.SetListener(this);
}

BOOL WrappedTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return m_tree.Create(style, rect, parent, id);
}

BOOL WrappedTreeCtrl::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return m_tree.SetWindowPos(insertAfter, x, y, cx, cy, flags);
}

CString WrappedTreeCtrl::GetSelectedItemText() const
{
    // With nothing selected the handle is null and the text comes back empty.
    const Item selected = m_tree.GetSelectedItem();
    return selected ? m_tree.GetItemText(selected) : CString();
}

ITreeCtrl::Item WrappedTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                            UINT stateMask, LPARAM data, Item parent, Item insertAfter)
{
    return m_tree.InsertItem(mask, text, image, selectedImage, state, stateMask, data, parent, insertAfter);
}

BOOL WrappedTreeCtrl::DeleteAllItems()
{
    m_tree.SetRedraw(FALSE);
    // Deleting TVI_ROOT removes all items. The result is held so that drawing comes back on even
    // when the deletion fails.
    const BOOL deleted = m_tree.DeleteItem(TVI_ROOT);
    m_tree.SetRedraw(TRUE);
    return deleted;
}

void WrappedTreeCtrl::RedrawNow()
{
    // RDW_UPDATENOW paints before the call returns.
    m_tree.RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

void WrappedTreeCtrl::OnSelectionChanged(FHTreeCtrl*)
{
    if (m_listener)
        m_listener->OnSelectionChanged(this);
}

void WrappedTreeCtrl::OnSized(FHTreeCtrl*)
{
    if (m_listener)
        m_listener->OnSized(this);
}

void WrappedTreeCtrl::OnRightClick(FHTreeCtrl*, TREEITEM_HANDLE* item, CPoint screenPoint)
{
    if (m_listener)
        m_listener->OnRightClick(this, item, screenPoint);
}
