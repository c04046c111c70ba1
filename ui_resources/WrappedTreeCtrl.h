/*
 * Lets a client work with a tree control through the ITreeCtrl interface. The real tree is a
 * member, so it lives exactly as long as the wrapper, which hears from it through a private
 * listener base. Create has to come before the calls that work on items, as they need the tree's
 * window.
 */
#pragma once

#include "ui_resources/FHTreeCtrl.h"
#include "ui_resources/FHTreeCtrlListener.h"
#include "ui_resources/ITreeCtrl.h"

// An FHTreeCtrl behind ITreeCtrl: the calls go to the tree one for one, and the tree's notices
// reach the client's listener with this wrapper as the tree.
class WrappedTreeCtrl : public ITreeCtrl, private FHTreeCtrlListener
{
public:
    WrappedTreeCtrl();

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // Leave the tree's own listener as it is: m_listener hears from the tree only through this
    // wrapper.
    FHTreeCtrl& GetTree() { return m_tree; }

    // The listener is not owned, so it must outlive its use here or be replaced first; null stops
    // the notices.
    void SetListener(ITreeCtrlListener* listener) override { m_listener = listener; }
    CWnd* GetWindow() override { return &m_tree; }
    Item GetSelectedItem() const override { return m_tree.GetSelectedItem(); }
    CString GetSelectedItemText() const override;
    Item GetChildItem(Item item) const override { return m_tree.GetChildItem(item); }
    Item GetParentItem(Item item) const override { return m_tree.GetParentItem(item); }
    UINT GetItemState(Item item, UINT stateMask) const override
    {
        return m_tree.GetItemState(item, stateMask);
    }
    DWORD_PTR GetItemData(Item item) const override { return m_tree.GetItemData(item); }
    UINT GetCount() const override { return m_tree.GetCount(); }
    BOOL ItemHasChildren(Item item) const override { return m_tree.ItemHasChildren(item); }
    BOOL SelectItem(Item item) override { return m_tree.SelectItem(item); }
    BOOL Expand(Item item, UINT code) override { return m_tree.Expand(item, code); }
    Item InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                    LPARAM data, Item parent, Item insertAfter) override;
    // Drawing stays off while the items go.
    BOOL DeleteAllItems() override;
    // Passed on without counting, so DeleteAllItems turns drawing back on even if the caller had
    // turned it off.
    void SetRedraw(BOOL redraw) override { m_tree.SetRedraw(redraw); }
    void Invalidate(BOOL erase) override { m_tree.Invalidate(erase); }
    void RedrawNow() override;

private:
    void OnSelectionChanged(FHTreeCtrl* tree) override;
    void OnSized(FHTreeCtrl* tree) override;
    void OnRightClick(FHTreeCtrl* tree, TREEITEM_HANDLE* item, CPoint screenPoint) override;

    FHTreeCtrl m_tree;
    ITreeCtrlListener* m_listener = nullptr;
};
