/*
 * Presents a tree of labelled items on a QTreeWidget and reports caret moves, focus and label
 * edits through WM_NOTIFY. m_items owns the Item records by handle number, the widget owns the
 * nodes, and a node carries its handle number under kHandleRole, so either side leads to the
 * other. Callers hold handles, which Find turns into records. A caret move runs from the widget's
 * signal through OnCaretMoved to SendNotify. Handlers may delete items or the tree itself, so code
 * that goes on after a notice has to look up its window and handles again.
 */
#include "platform/ui/CTreeCtrl.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

struct CTreeCtrl::Item
{
    // Taken from a rising counter and not from an address, so the handle of a deleted item is
    // simply no longer found.
    std::uintptr_t handle = 0;
    QTreeWidgetItem* widgetItem = nullptr; // owned by the widget
    DWORD_PTR data = 0;
    int image = 0;
    int selectedImage = 0;
};

namespace
{

constexpr int kHandleRole = Qt::UserRole;
// The edit of a label has the id the system gives it.
constexpr UINT kLabelEditId = 1;

// The tree's widget: offers mouse input to the host window first and records what is moving the
// caret.
class TreeWidget : public CHostWidget<QTreeWidget>
{
public:
    TreeWidget(CTreeCtrl* owner, QWidget* parent) : CHostWidget<QTreeWidget>(parent), m_owner(owner) {}

    // Why the caret is moving, for the notice sent meanwhile.
    UINT action = TVC_UNKNOWN;

protected:
    // Mouse input lands on the viewport; the window hears it in its own coordinates.
    bool viewportEvent(QEvent* e) override
    {
        const QEvent::Type type = e->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        if (!m_pHost || !mouse)
            return QTreeWidget::viewportEvent(e);
        auto* me = static_cast<QMouseEvent*>(e);
        // The event is rebuilt in the widget's coordinates, because the viewport may lie inside a
        // frame: with a frame of 1 pixel, the viewport's 0,0 becomes 1,1.
        QMouseEvent moved(type, viewport()->mapTo(this, me->position()), me->globalPosition(), me->button(),
                          me->buttons(), me->modifiers());
        // The function passed along holds the tree's own handling. It uses the original event,
        // whose position is still in the viewport's coordinates, as QTreeWidget expects.
        return pkui::DispatchEvent(m_pHost, &moved, [this, e, me](QEvent*) {
            // A right click leaves the caret where it is.
            if (me->button() == Qt::RightButton)
                return true;
            // The earlier cause is put back afterwards, so a later move made by the program is not
            // reported as a mouse move.
            const UINT before = action;
            action = TVC_BYMOUSE;
            const bool result = QTreeWidget::viewportEvent(e);
            action = before;
            return result;
        });
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Without TVS_EDITLABELS the key goes on to the widget like the others. With nothing
        // selected, EditLabel gets a null handle and opens no edit.
        if (e->key() == Qt::Key_F2 && m_pHost && (m_owner->GetStyle() & TVS_EDITLABELS))
        {
            m_owner->EditLabel(m_owner->GetSelectedItem());
            return;
        }
        const UINT before = action;
        action = TVC_BYKEYBOARD;
        QTreeWidget::keyPressEvent(e);
        action = before;
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QTreeWidget::focusInEvent(e);
        // A tree ended inside a message leaves its widget for later: the owner is gone by then.
        if (m_pHost)
            m_owner->OnTreeFocus();
    }

private:
    CTreeCtrl* m_owner;
};

// The edit over a label: Enter takes the text, Escape cancels, leaving it takes the text.
class LabelEdit : public CEdit
{
public:
    explicit LabelEdit(CTreeCtrl* tree) : m_tree(tree) {}

protected:
    // Asking for all keys keeps Enter and Escape coming here; a dialog would otherwise take them
    // for its default and cancel buttons.
    UINT OnGetDlgCode() override { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        if (nChar == VK_RETURN || nChar == VK_ESCAPE)
        {
            // The base class is not called afterwards, because the edit has been hidden and
            // retired by then.
            m_tree->OnEditKey(nChar);
            return;
        }
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    void OnKillFocus(CWnd* pNewWnd) override
    {
        CEdit::OnKillFocus(pNewWnd);
        // Zero counts as any key but Escape, so the text is taken. Hiding the edit after Enter can
        // bring the focus loss here as well; m_pEdit is empty by then, and the second call ends
        // nothing.
        m_tree->OnEditKey(0);
    }

private:
    CTreeCtrl* m_tree;
};

TreeWidget* Tree(const CWnd* wnd)
{
    return dynamic_cast<TreeWidget*>(pkui::GetWidget(wnd));
}

std::uintptr_t HandleNumber(const QTreeWidgetItem* item)
{
    // Null gives 0, and so does a node that carries no handle; callers read 0 as no item.
    return item ? static_cast<std::uintptr_t>(item->data(0, kHandleRole).toULongLong()) : 0;
}

bool IsSpecial(HTREEITEM h)
{
    // These values are markers for a place in the tree and must not be looked up as items.
    return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT;
}

} // namespace

CTreeCtrl::CTreeCtrl() = default;

CTreeCtrl::~CTreeCtrl()
{
    // Nothing is told while the tree goes away.
    m_quiet = true;
    m_pEditItem = nullptr;
    // The edit goes before the window that is its parent. reset empties m_pEdit before it deletes
    // the edit, so a focus notice sent meanwhile finds nothing to end.
    m_pEdit.reset();
    if (Tree(this))
        DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Records left from an earlier window refer to nodes of its widget, so they are dropped before
    // a new one is made.
    m_items.clear();
    m_pEdit.reset();
    m_pEditItem = nullptr;
    auto* tree = new TreeWidget(this, pkui::GetClientWidget(pParentWnd));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own in-place editing is switched off, as labels are edited through EditLabel and its
    // notices.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated((dwStyle & TVS_LINESATROOT) && (dwStyle & TVS_HASBUTTONS));
    tree->setItemsExpandable(true);
    tree->setExpandsOnDoubleClick(true);
    tree->header()->setStretchLastSection(true);
    if (!pkui::AttachWidget(this, tree, pParentWnd, nID, dwStyle, rect))
        return FALSE;
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [this, tree](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         // The signal can still come when the widget has lost its host, or while
                         // nodes are being deleted; in neither case is the parent told.
                         if (!tree->m_pHost || m_quiet)
                             return;
                         const auto oldIt = m_items.find(HandleNumber(previous));
                         const auto newIt = m_items.find(HandleNumber(current));
                         OnCaretMoved(oldIt == m_items.end() ? nullptr : oldIt->second.get(),
                                      newIt == m_items.end() ? nullptr : newIt->second.get());
                     });
    return TRUE;
}

CTreeCtrl::Item* CTreeCtrl::Find(HTREEITEM hItem) const
{
    // A tree without its widget finds nothing, so after a successful Find a caller can use
    // Tree(this) without testing it.
    if (!hItem || IsSpecial(hItem) || !Tree(this))
        return nullptr;
    const auto it = m_items.find(reinterpret_cast<std::uintptr_t>(hItem));
    return it == m_items.end() ? nullptr : it->second.get();
}

HTREEITEM CTreeCtrl::HandleOf(const Item* item)
{
    return item ? reinterpret_cast<HTREEITEM>(item->handle) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TreeWidget* tree = Tree(this);
    if (!tree)
        return nullptr;
    QTreeWidgetItem* parent = nullptr;
    if (!hParent || hParent == TVI_ROOT)
    {
        // The invisible root lets top-level items go through the same child functions as nested
        // ones.
        parent = tree->invisibleRootItem();
    }
    else if (const Item* owner = Find(hParent))
    {
        parent = owner->widgetItem;
    }
    if (!parent)
        return nullptr;

    const QString text = (nMask & TVIF_TEXT) && lpszItem ? pkui::ToQString(lpszItem) : QString();
    int index = parent->childCount();
    if (hInsertAfter == TVI_FIRST)
    {
        index = 0;
    }
    else if (hInsertAfter == TVI_SORT)
    {
        // After the last sibling that does not sort after the new label.
        const CString label(lpszItem ? lpszItem : L"");
        // The scan relies on siblings that are already in order, since it stops at the first label
        // that sorts later. Fig among Apple and Pear gets index 1, and a second apple goes after
        // Apple.
        index = 0;
        while (index < parent->childCount() &&
               pkui::FromQString(parent->child(index)->text(0)).CompareNoCase(label) <= 0)
            ++index;
    }
    else if (hInsertAfter && hInsertAfter != TVI_LAST)
    {
        // The item to insert after must be a child of the same parent. A top-level node answers
        // null from parent(), not the invisible root, so the root is compared as null.
        const Item* sibling = Find(hInsertAfter);
        if (!sibling ||
            sibling->widgetItem->parent() != (parent == tree->invisibleRootItem() ? nullptr : parent))
            return nullptr;
        index = parent->indexOfChild(sibling->widgetItem) + 1;
    }

    auto item = std::make_unique<Item>();
    item->handle = m_nextHandle++;
    item->data = (nMask & TVIF_PARAM) ? static_cast<DWORD_PTR>(lParam) : 0;
    item->image = (nMask & TVIF_IMAGE) ? nImage : 0;
    // Without an image of its own for the selected state, the item uses its normal image there
    // too.
    item->selectedImage = (nMask & TVIF_SELECTEDIMAGE) ? nSelectedImage : item->image;
    auto* widgetItem = new QTreeWidgetItem;
    widgetItem->setText(0, text);
    widgetItem->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(item->handle));
    item->widgetItem = widgetItem;
    parent->insertChild(index, widgetItem);
    // The node has to be in the tree by now: expansion is kept by the view, and setExpanded on a
    // node outside it has no effect.
    if ((nMask & TVIF_STATE) && (nStateMask & TVIS_EXPANDED))
        widgetItem->setExpanded((nState & TVIS_EXPANDED) != 0);
    // The handle is taken before the record is moved into the map, which leaves item empty.
    const HTREEITEM handle = HandleOf(item.get());
    m_items.emplace(item->handle, std::move(item));
    return handle;
}

void CTreeCtrl::Forget(Item* item)
{
    // The handles of the children are read from the nodes, so this must run while the nodes still
    // exist. The records below go first, then the item's own, and the pointer passed in is dead on
    // return.
    for (int i = 0; i < item->widgetItem->childCount(); ++i)
    {
        const auto it = m_items.find(HandleNumber(item->widgetItem->child(i)));
        if (it != m_items.end())
            Forget(it->second.get());
    }
    m_items.erase(item->handle);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    // Walks up from a node, so the item itself and everything below it count as contained.
    auto contains = [item](const QTreeWidgetItem* other) {
        for (; other; other = other->parent())
            if (other == item->widgetItem)
                return true;
        return false;
    };
    // An edit anywhere in the doomed branch is cancelled, because m_pEditItem would point to a
    // freed record.
    if (m_pEditItem && contains(m_pEditItem->widgetItem))
        EndEditLabelNow(TRUE);
    const HWND self = m_hWnd;
    TreeWidget* tree = Tree(this);
    if (tree && contains(tree->currentItem()))
    {
        // The caret is taken off while the records still exist, so the notice can describe the
        // item being left. Its handler may delete the item or the tree, which the next lines
        // check.
        SelectItem(nullptr);
        if (FromHandle(self) != this || !Find(hItem))
            return FALSE;
        tree = Tree(this);
    }
    // The node pointer is saved first, as Forget frees the record that holds it. Deleting the node
    // takes its children with it.
    QTreeWidgetItem* widgetItem = item->widgetItem;
    Forget(item);
    // Deleting a node can move the widget's current item, and that move must not be reported as
    // one by the user.
    m_quiet = true;
    delete widgetItem;
    m_quiet = false;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    TreeWidget* tree = Tree(this);
    if (!tree)
        return FALSE;
    // The order is that of DeleteItem: end the edit, clear the caret with its notice, then drop
    // records and nodes in silence.
    if (m_pEdit)
        EndEditLabelNow(TRUE);
    const HWND self = m_hWnd;
    if (tree->currentItem())
    {
        SelectItem(nullptr);
        if (FromHandle(self) != this)
            return FALSE;
    }
    m_quiet = true;
    m_items.clear();
    if ((tree = Tree(this)) != nullptr)
        tree->clear();
    m_quiet = false;
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    return Tree(this) ? static_cast<UINT>(m_items.size()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    return item ? pkui::FromQString(item->widgetItem->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    item->widgetItem->setText(0, pkui::ToQString(lpszItem ? lpszItem : L""));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    return item ? item->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    item->data = dwData;
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    const Item* item = Find(hItem);
    if (!item)
        return FALSE;
    nImage = item->image;
    nSelectedImage = item->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    item->image = nImage;
    item->selectedImage = nSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    const Item* item = Find(hItem);
    if (!item)
        return 0;
    // Expanded and selected are the states known here, and selected means the caret. Other bits in
    // the mask come back as 0.
    UINT state = 0;
    if (item->widgetItem->isExpanded())
        state |= TVIS_EXPANDED;
    if (Tree(this)->currentItem() == item->widgetItem)
        state |= TVIS_SELECTED;
    return state & nStateMask;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    return item && item->widgetItem->childCount() > 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    const TreeWidget* tree = Tree(this);
    if (!tree || tree->topLevelItemCount() == 0)
        return nullptr;
    return reinterpret_cast<HTREEITEM>(HandleNumber(tree->topLevelItem(0)));
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // Null and TVI_ROOT both stand for the top level, as they do in InsertItem.
    if (!hItem || hItem == TVI_ROOT)
        return GetRootItem();
    const Item* item = Find(hItem);
    if (!item || item->widgetItem->childCount() == 0)
        return nullptr;
    return reinterpret_cast<HTREEITEM>(HandleNumber(item->widgetItem->child(0)));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    if (!item)
        return nullptr;
    // A top-level item has no parent node, which gives number 0 and so a null answer.
    const std::uintptr_t parent = HandleNumber(item->widgetItem->parent());
    return parent ? reinterpret_cast<HTREEITEM>(parent) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    if (!item)
        return nullptr;
    const QTreeWidgetItem* w = item->widgetItem;
    // Top-level nodes answer null from parent(), so their siblings are looked for under the
    // invisible root.
    const QTreeWidgetItem* parent = w->parent() ? w->parent() : Tree(this)->invisibleRootItem();
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(w)) + 1;
    return index < parent->childCount() ? reinterpret_cast<HTREEITEM>(HandleNumber(parent->child(index)))
                                        : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    const Item* item = Find(hItem);
    if (!item)
        return nullptr;
    const QTreeWidgetItem* w = item->widgetItem;
    const QTreeWidgetItem* parent = w->parent() ? w->parent() : Tree(this)->invisibleRootItem();
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(w)) - 1;
    return index >= 0 ? reinterpret_cast<HTREEITEM>(HandleNumber(parent->child(index))) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    switch (nCode)
    {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
        return GetParentItem(hItem);
    case TVGN_CHILD:
        return GetChildItem(hItem);
    case TVGN_CARET:
        return GetSelectedItem();
    default:
        return nullptr;
    }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const TreeWidget* tree = Tree(this);
    if (!tree)
        return nullptr;
    const std::uintptr_t handle = HandleNumber(tree->currentItem());
    // The number is checked against m_items, so a node whose record is already gone is not handed
    // out.
    return handle && m_items.count(handle) ? reinterpret_cast<HTREEITEM>(handle) : nullptr;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    Item* item = Find(hItem);
    if (!item || item->widgetItem->childCount() == 0)
        return FALSE;
    // The low two bits choose the action; flags above them make no difference. An item without
    // children has been refused before this.
    switch (nCode & 0x3)
    {
    case TVE_COLLAPSE:
        item->widgetItem->setExpanded(false);
        return TRUE;
    case TVE_EXPAND:
        item->widgetItem->setExpanded(true);
        return TRUE;
    case TVE_TOGGLE:
        item->widgetItem->setExpanded(!item->widgetItem->isExpanded());
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    TreeWidget* tree = Tree(this);
    if (!tree)
        return FALSE;
    if (!hItem)
    {
        // The caret notice is sent before this call returns, and its handler may end the widget,
        // so the tree is looked up again.
        tree->setCurrentItem(nullptr);
        if ((tree = Tree(this)) != nullptr)
            tree->clearSelection();
        return TRUE;
    }
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    // The ancestors are opened first, so the item is in view when it becomes current.
    for (QTreeWidgetItem* up = item->widgetItem->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->setCurrentItem(item->widgetItem);
    // The item is looked up by its handle again, because a handler of the caret notice may have
    // deleted it.
    if ((tree = Tree(this)) != nullptr && Find(hItem))
        tree->scrollToItem(item->widgetItem);
    return TRUE;
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    return nCode == TVGN_CARET ? SelectItem(hItem) : FALSE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    Item* item = Find(hItem);
    if (!item)
        return FALSE;
    for (QTreeWidgetItem* up = item->widgetItem->parent(); up; up = up->parent())
        up->setExpanded(true);
    Tree(this)->scrollToItem(item->widgetItem);
    return TRUE;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    const Item* item = Find(hItem);
    if (!item || !lpRect)
        return FALSE;
    const TreeWidget* tree = Tree(this);
    // An item under a collapsed ancestor is not on show and has no rectangle, so the call fails.
    for (const QTreeWidgetItem* up = item->widgetItem->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return FALSE;
    QRect row = tree->visualItemRect(item->widgetItem);
    if (!row.isValid())
        return FALSE;
    if (bTextOnly)
    {
        // The text rectangle is the label's width with a margin on both sides. If the style's
        // margin is 2, the margin here is 3, and a label of 40 gives 46.
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        row.setWidth(tree->fontMetrics().horizontalAdvance(item->widgetItem->text(0)) + 2 * margin);
    }
    else
    {
        row.setLeft(0);
        row.setRight(tree->viewport()->width() - 1);
    }
    // The row moves from viewport to window coordinates. Qt counts the last pixel in, RECT does
    // not, so a row from 0 to 19 gets a bottom of 20.
    row.translate(tree->viewport()->pos());
    *lpRect = RECT{row.left(), row.top(), row.right() + 1, row.bottom() + 1};
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    if (pFlags)
        *pFlags = TVHT_NOWHERE;
    const TreeWidget* tree = Tree(this);
    if (!tree)
        return nullptr;
    const QPoint inViewport = QPoint(pt.x, pt.y) - tree->viewport()->pos();
    const std::uintptr_t handle = HandleNumber(tree->itemAt(inViewport));
    if (!handle || !m_items.count(handle))
        return nullptr;
    const auto hItem = reinterpret_cast<HTREEITEM>(handle);
    // itemAt finds an item across its whole row, so the text rectangle decides the flag: left of
    // it is the indent, from its right edge on the space behind the label.
    RECT text{};
    if (pFlags && GetItemRect(hItem, &text, TRUE))
        *pFlags = pt.x < text.left     ? TVHT_ONITEMINDENT
                  : pt.x >= text.right ? TVHT_ONITEMRIGHT
                                       : TVHT_ONITEMLABEL;
    return hItem;
}

TVITEM CTreeCtrl::Describe(const Item* item) const
{
    TVITEM tv;
    // Without an item the description stays as constructed, which is how a notice shows that there
    // was no old or no new caret.
    if (!item)
        return tv;
    tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = HandleOf(item);
    tv.lParam = static_cast<LPARAM>(item->data);
    tv.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
    tv.state = GetItemState(tv.hItem, tv.stateMask);
    tv.iImage = item->image;
    tv.iSelectedImage = item->selectedImage;
    return tv;
}

LRESULT CTreeCtrl::SendNotify(NMHDR& hdr, int code)
{
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = code;
    const auto wParam = static_cast<WPARAM>(GetDlgCtrlID());
    // The notice lives on the caller's stack, so handlers may use it during the call but must not
    // keep it.
    const auto lParam = reinterpret_cast<LPARAM>(&hdr);
    // The tree's own class hears it first, as a reflected notice.
    LRESULT result = 0;
    const HWND self = m_hWnd;
    // A notice the tree handles itself does not go on to the parent.
    if (OnChildNotify(WM_NOTIFY, wParam, lParam, &result))
        return result;
    if (FromHandle(self) != this)
        return 0;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
}

void CTreeCtrl::OnCaretMoved(Item* oldItem, Item* newItem)
{
    NMTREEVIEW notice;
    const TreeWidget* tree = Tree(this);
    // The caret signal comes while the widget is still inside its key or mouse handling, so action
    // tells the cause.
    notice.action = tree ? tree->action : TVC_UNKNOWN;
    notice.itemOld = Describe(oldItem);
    notice.itemNew = Describe(newItem);
    SendNotify(notice.hdr, TVN_SELCHANGED);
}

void CTreeCtrl::OnTreeFocus()
{
    NMHDR notice;
    SendNotify(notice, NM_SETFOCUS);
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // An edit still open is ended first, with its text offered to the parent, so there is one edit
    // at a time.
    if (m_pEdit)
        EndEditLabelNow(FALSE);
    Item* item = Find(hItem);
    if (!item)
        return nullptr;
    // The branch must be open and scrolled to, or GetItemRect below would refuse an item under a
    // collapsed parent.
    EnsureVisible(hItem);
    // The handler gets a local copy of the label. Its length counts the closing zero, so a label
    // of 3 characters is given as 4.
    std::wstring text = pkui::FromQString(item->widgetItem->text(0)).str();
    NMTVDISPINFO begin;
    begin.item = Describe(item);
    begin.item.mask |= TVIF_TEXT;
    begin.item.pszText = text.data();
    begin.item.cchTextMax = static_cast<int>(text.size()) + 1;
    const HWND self = m_hWnd;
    // A non-zero answer forbids the edit. The window is tested before Find, because Find touches
    // members of a tree that may be gone.
    if (SendNotify(begin.hdr, TVN_BEGINLABELEDIT) != 0 || FromHandle(self) != this || !(item = Find(hItem)))
        return nullptr;
    CRect place;
    if (!GetItemRect(hItem, &place, TRUE))
        return nullptr;
    // Room to type beyond the current label, within the tree.
    CRect client;
    GetClientRect(&client);
    // The edit reaches 120 pixels unless the tree ends sooner. A label from 20 to 60 gives a right
    // edge of 140, or of 100 in a tree 100 wide; a longer label keeps its own edge.
    place.right = std::max(place.right, std::min(client.right, place.left + 120));
    auto edit = std::make_unique<LabelEdit>(this);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, place, this, kLabelEditId))
        return nullptr;
    // The label is read again, since the handler may have changed it during the notice.
    edit->SetWindowText(pkui::FromQString(item->widgetItem->text(0)));
    edit->SetSel(0, -1);
    // Both members are set before SetFocus, so handlers that run inside that call find the edit in
    // place.
    m_pEditItem = item;
    m_pEdit = std::move(edit);
    m_pEdit->SetFocus();
    return m_pEdit.get();
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return m_pEdit.get();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel)
{
    if (!m_pEdit)
        return FALSE;
    Item* item = m_pEditItem;
    // The members are emptied before the edit is hidden and the parent told, so a call that comes
    // back in returns at the first test.
    m_pEditItem = nullptr;
    CString typed;
    m_pEdit->GetWindowText(typed);
    // The edit may be ending inside one of its own handlers: hide it now, free it later.
    CEdit* ended = m_pEdit.get();
    m_retiredEdits.push_back(std::move(m_pEdit));
    ended->ShowWindow(SW_HIDE);
    // The widget may outlive this object by a moment (an edit ended while the tree is being
    // destroyed): the retired edits are freed only while it still belongs to this tree.
    if (TreeWidget* tree = Tree(this))
        QTimer::singleShot(0, tree, [this, tree] {
            if (tree->m_pHost == this)
                m_retiredEdits.clear();
        });
    if (!item || !m_items.count(item->handle))
        return TRUE;
    std::wstring text = typed.str();
    NMTVDISPINFO end;
    end.item = Describe(item);
    end.item.mask |= TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled.
    end.item.pszText = bCancel ? nullptr : text.data();
    end.item.cchTextMax = bCancel ? 0 : static_cast<int>(text.size()) + 1;
    const HWND self = m_hWnd;
    // The number is kept because the handler may delete the item; SetItemText then finds nothing
    // and changes nothing.
    const std::uintptr_t handle = item->handle;
    const LRESULT take = SendNotify(end.hdr, TVN_ENDLABELEDIT);
    if (FromHandle(self) != this)
        return TRUE;
    // The typed text becomes the label only when the handler answers non-zero.
    if (!bCancel && take != 0)
        SetItemText(reinterpret_cast<HTREEITEM>(handle), typed);
    // The focus returns to the tree only if no window or the ended edit has it, so a click on
    // another control keeps the focus there.
    if (CWnd::GetFocus() == nullptr || CWnd::GetFocus() == ended)
        SetFocus();
    return TRUE;
}

void CTreeCtrl::OnEditKey(UINT nChar)
{
    if (nChar == VK_ESCAPE)
        EndEditLabelNow(TRUE);
    else
        EndEditLabelNow(FALSE);
}
