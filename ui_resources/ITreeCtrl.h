#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

class CWnd;
class ITreeCtrlListener;
struct TREEITEM_HANDLE;

// A tree control as its users see it, so that they can be tried without a window.
class ITreeCtrl
{
public:
    using Item = TREEITEM_HANDLE*;

    virtual ~ITreeCtrl() = default;
    // Null: nobody listens.
    virtual void SetListener(ITreeCtrlListener* listener) = 0;
    virtual CWnd* GetWindow() = 0;
    virtual Item GetSelectedItem() const = 0;
    // Empty when nothing is selected.
    virtual CString GetSelectedItemText() const = 0;
    virtual Item GetChildItem(Item item) const = 0;
    virtual Item GetParentItem(Item item) const = 0;
    virtual UINT GetItemState(Item item, UINT stateMask) const = 0;
    virtual DWORD_PTR GetItemData(Item item) const = 0;
    virtual UINT GetCount() const = 0;
    virtual BOOL ItemHasChildren(Item item) const = 0;
    virtual BOOL SelectItem(Item item) = 0;
    virtual BOOL Expand(Item item, UINT code) = 0;
    virtual Item InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                            LPARAM data, Item parent, Item insertAfter) = 0;
    virtual BOOL DeleteAllItems() = 0;
    virtual void SetRedraw(BOOL redraw) = 0;
    virtual void Invalidate(BOOL erase) = 0;
    // Redraws at once, background included.
    virtual void RedrawNow() = 0;
};
