/*
 * Puts the list box calls on top of a QListWidget, which holds all the texts, selection and item
 * data; indexes are its rows. Create makes the widget, and later calls fetch it again through List
 * and report failure when there is none. Calls that change texts or selection hold a Quiet
 * meanwhile.
 */
#include "platform/ui/CListBox.h"

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"

#include <QListWidget>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace
{

// Null also when the widget is not a QListWidget, so callers test the result before using it.
QListWidget* List(const CWnd* wnd)
{
    return qobject_cast<QListWidget*>(pkui::GetWidget(wnd));
}

// Changes made by the program do not notify the parent.
struct Quiet
{
    // The property is a plain on/off mark, not a count: a second Quiet on the same list would end
    // the silence when the inner one goes. The list must outlive the guard.
    explicit Quiet(QListWidget* l) : list(l) { list->setProperty("pkQuiet", true); }
    ~Quiet() { list->setProperty("pkQuiet", false); }
    QListWidget* list;
};

} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(WC_LISTBOX, dwStyle, 0, CString(), pkui::GetClientWidget(pParentWnd));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    const Quiet quiet(list);
    auto* item = new QListWidgetItem(pkui::ToQString(lpszItem));
    list->addItem(item);
    // Asked of the list rather than taken as the last row, since a sorting list may place the item
    // elsewhere.
    return list->row(item);
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    QListWidget* list = List(this);
    if (!list || nIndex > list->count())
        return LB_ERR;
    const Quiet quiet(list);
    // A negative index appends. With 3 items, -1 and 3 both insert at row 3, while 4 was refused
    // above.
    const int index = nIndex < 0 ? list->count() : nIndex;
    list->insertItem(index, pkui::ToQString(lpszItem));
    return index;
}

int CListBox::DeleteString(UINT nIndex)
{
    QListWidget* list = List(this);
    if (!list || static_cast<int>(nIndex) >= list->count())
        return LB_ERR;
    const Quiet quiet(list);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(static_cast<int>(nIndex));
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = List(this))
    {
        const Quiet quiet(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* list = List(this);
    return list ? list->count() : LB_ERR;
}

// Reads the selection, not Qt's current row, because a row can be current without being selected.
int CListBox::GetCurSel() const
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    const Quiet quiet(list);
    // Clearing comes before the range check, so a bad index also leaves nothing selected. With 3
    // items, -1 clears and answers 0, while 5 clears and answers LB_ERR.
    list->clearSelection();
    if (nSelect < 0 || nSelect >= list->count())
        return nSelect < 0 ? 0 : LB_ERR;
    list->setCurrentRow(nSelect);
    // Whether setCurrentRow also selects depends on the selection mode, so the row is selected
    // explicitly.
    list->item(nSelect)->setSelected(true);
    return nSelect;
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    return list->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    const Quiet quiet(list);
    // A negative index applies the state to the whole list.
    if (nIndex < 0)
    {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(bSelect != FALSE);
        return 0;
    }
    if (nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setSelected(bSelect != FALSE);
    return 0;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = List(this);
    return list ? static_cast<int>(list->selectedItems().size()) : LB_ERR;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* list = List(this);
    rString = list && nIndex >= 0 && nIndex < list->count() ? pkui::FromQString(list->item(nIndex)->text())
                                                            : CString();
}

// Goes through GetText, so a bad index gives 0 and not LB_ERR.
int CListBox::GetTextLen(int nIndex) const
{
    CString text;
    GetText(nIndex, text);
    return text.GetLength();
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    const QString text = pkui::ToQString(lpszFind);
    const int count = list->count();
    for (int step = 1; step <= count; ++step)
    {
        // Starts after nIndexStart and wraps round to it last: with 4 items and start 1 the order
        // is 2, 3, 0, 1. Adding count keeps a start of -1 in range, giving row 0 first. An empty
        // list skips the loop, so there is no division by zero.
        const int index = (nIndexStart + step + count) % count;
        if (QString::compare(list->item(index)->text(), text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return LB_ERR;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    // An item that was given no data answers 0.
    return static_cast<DWORD_PTR>(list->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetTopIndex() const
{
    QListWidget* list = List(this);
    if (!list)
        return LB_ERR;
    // itemAt takes viewport coordinates, so this is the row showing in the top left corner,
    // whatever the scroll position.
    QListWidgetItem* top = list->itemAt(0, 0);
    return top ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}
