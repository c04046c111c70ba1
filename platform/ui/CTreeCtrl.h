#pragma once

// A tree of labelled items. Each item has a text, two image indexes (kept for the caller; no
// image list draws them), a data value and an expanded state; the caret item is the one
// selection. Item handles are never reused, so a handle of a deleted item answers null or
// FALSE instead of reaching another item. The parent hears WM_NOTIFY: TVN_SELCHANGED whenever
// the caret item changes (by the user or the program; deleting the caret item first clears the
// caret), NM_SETFOCUS, and TVN_BEGINLABELEDIT (a non-zero answer refuses the edit) and
// TVN_ENDLABELEDIT (a null text for a cancelled edit; a non-zero answer takes the new label).
// A class derived from the tree sees each notice first in OnChildNotify (WM_NOTIFY); answering
// TRUE there keeps it from the parent. With TVS_EDITLABELS the user starts an edit with F2;
// Enter or leaving the edit ends it, Escape cancels it. Header free of Qt.

#include "platform/ui/CEdit.h"
#include "platform/ui/CSpinButtonCtrl.h" // NMHDR
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct TREEITEM_HANDLE;
using HTREEITEM = TREEITEM_HANDLE*;

inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFD));

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_CARET = 0x0009;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;

// What made the caret move (NMTREEVIEW::action of TVN_SELCHANGED).
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

constexpr int NM_FIRST = 0;
constexpr int NM_SETFOCUS = NM_FIRST - 7;
constexpr int TVN_FIRST = -400;
constexpr int TVN_SELCHANGED = TVN_FIRST - 51;
constexpr int TVN_BEGINLABELEDIT = TVN_FIRST - 59;
constexpr int TVN_ENDLABELEDIT = TVN_FIRST - 60;

struct TVITEM
{
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPWSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{0, 0};
};

struct NMTVDISPINFO
{
    NMHDR hdr;
    TVITEM item;
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    CTreeCtrl();
    ~CTreeCtrl() override;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // hInsertAfter is TVI_FIRST, TVI_LAST, TVI_SORT (among the siblings by label, ignoring case)
    // or a child of hParent. Null when the parent or the sibling is not an item of the tree.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // The mask says which of text, images, state (TVIS_EXPANDED under nStateMask) and data count.
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // Deletes the item and everything below it; TVI_ROOT deletes every item.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();

    UINT GetCount() const;
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // TVIS_SELECTED and TVIS_EXPANDED, under the mask.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    // TVGN_ROOT, TVGN_NEXT, TVGN_PREVIOUS, TVGN_PARENT, TVGN_CHILD, TVGN_CARET.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetSelectedItem() const;

    // An item without children cannot be expanded (FALSE).
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // Makes the item the caret (null: none), expanding its ancestors.
    BOOL SelectItem(HTREEITEM hItem);
    // Only TVGN_CARET moves anything.
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);
    // The item's row in client coordinates; FALSE when it is not shown (a collapsed parent).
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    // The item under the client point, or null; the flags say where the point fell.
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;

    // Starts editing the label in place: null when the item is not in the tree or the owner
    // refused. The edit lives until the editing ends.
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    // Ends the editing, taking the text unless bCancel; FALSE when nothing was being edited.
    BOOL EndEditLabelNow(BOOL bCancel);

    // The widget's side, not for the program.
    struct Item;
    void OnCaretMoved(Item* oldItem, Item* newItem);
    void OnTreeFocus();
    void OnEditKey(UINT nChar);

private:
    Item* Find(HTREEITEM hItem) const;
    static HTREEITEM HandleOf(const Item* item);
    TVITEM Describe(const Item* item) const;
    LRESULT SendNotify(NMHDR& hdr, int code);
    void Forget(Item* item);

    std::unordered_map<std::uintptr_t, std::unique_ptr<Item>> m_items;
    std::uintptr_t m_nextHandle = 1;
    std::unique_ptr<CEdit> m_pEdit;
    std::vector<std::unique_ptr<CEdit>> m_retiredEdits; // ended edits, freed once their handlers are done
    Item* m_pEditItem = nullptr;
    bool m_quiet = false;
};
