/*
 * Carries the combo box calls over to a QComboBox, which holds the items, their data and the
 * selection; the class keeps no state of its own. Each call looks the widget up afresh through
 * Combo, so Create has to attach one before the other calls have an effect; until then they answer
 * CB_ERR, an empty text or nothing. Calls that change the list or the selection block the widget's
 * signals while they work, so changes made by code are not reported like a user's pick.
 */
#include "platform/ui/CComboBox.h"

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/QtConvert.h"

#include <QAbstractItemView>
#include <QComboBox>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace
{

// Dynamic property on the widget that carries the width from SetDroppedWidth to GetDroppedWidth.
const char* const DroppedWidthProperty = "pkDroppedWidth";

// Gives null both when no widget is attached and when the widget is not a combo box, so callers
// test the result.
QComboBox* Combo(const CWnd* wnd)
{
    return qobject_cast<QComboBox*>(pkui::GetWidget(wnd));
}

// The system compares list texts without case.
int SortedIndex(const QComboBox* combo, const QString& text)
{
    // Passing over equal texts puts a duplicate after the items already there: adding "beta" to
    // "alpha", "Beta", "gamma" gives 2. The scan stops at the first greater text, so it relies on
    // the list being in order.
    int index = 0;
    while (index < combo->count() && QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0)
        ++index;
    return index;
}

} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* widget =
        pkui::CreateControlWidget(WC_COMBOBOX, dwStyle, 0, CString(), pkui::GetClientWidget(pParentWnd));
    // With top 10, bottom 210 and a size hint of 24, the box ends at 34.
    CRect r(rect);
    // The rectangle's height is the dropped list's; the box itself is one line high.
    r.bottom = r.top + widget->sizeHint().height();
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, r);
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const QString text = pkui::ToQString(lpszString);
    const int index = (GetStyle() & CBS_SORT) ? SortedIndex(combo, text) : combo->count();
    const QSignalBlocker blocker(combo);
    combo->insertItem(index, text);
    // Qt selects the first item put into an empty box; undoing that leaves a list filled by code
    // without a selection.
    if (combo->count() == 1 && !combo->isEditable())
        combo->setCurrentIndex(-1);
    return index;
}

// Places the item where asked even in a CBS_SORT box. A negative index appends, and an index equal
// to the count is still valid.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* combo = Combo(this);
    if (!combo || nIndex > combo->count())
        return CB_ERR;
    const int index = nIndex < 0 ? combo->count() : nIndex;
    const QSignalBlocker blocker(combo);
    // Read before the insertion, because Qt may select the new item in an empty box.
    const int current = combo->currentIndex();
    combo->insertItem(index, pkui::ToQString(lpszString));
    if (current < 0 && !combo->isEditable())
        combo->setCurrentIndex(-1);
    return index;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* combo = Combo(this);
    if (!combo || static_cast<int>(nIndex) >= combo->count())
        return CB_ERR;
    const QSignalBlocker blocker(combo);
    combo->removeItem(static_cast<int>(nIndex));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = Combo(this))
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
}

int CComboBox::GetCount() const
{
    QComboBox* combo = Combo(this);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const int index = combo->currentIndex();
    if (index < 0)
        return CB_ERR;
    // An editable box whose text no longer matches its item has no selection.
    if (combo->isEditable() && combo->currentText() != combo->itemText(index))
        return CB_ERR;
    return index;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const QSignalBlocker blocker(combo);
    if (nSelect < 0 || nSelect >= combo->count())
    {
        // An index out of range, such as -1, clears the selection and any typed text, yet still
        // answers CB_ERR.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return CB_ERR;
    }
    combo->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* combo = Combo(this);
    rString = combo && nIndex >= 0 && nIndex < combo->count() ? pkui::FromQString(combo->itemText(nIndex))
                                                              : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    QComboBox* combo = Combo(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    // Measures the converted text, so the length matches the string GetLBText hands out.
    CString text;
    GetLBText(nIndex, text);
    return text.GetLength();
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const QString prefix = pkui::ToQString(lpszString);
    const int count = combo->count();
    for (int step = 1; step <= count; ++step)
    {
        // Starts after nStartAfter and wraps, trying that item last: with 3 items, 1 gives the
        // order 2, 0, 1, and -1 gives 0, 1, 2. Adding count keeps the dividend from going negative
        // for -1, and an empty list never reaches the division.
        const int index = (nStartAfter + step + count) % count;
        if (combo->itemText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const QString text = pkui::ToQString(lpszFind);
    const int count = combo->count();
    for (int step = 1; step <= count; ++step)
    {
        // Same wrapping walk as FindString, but the whole text must match, still without case.
        const int index = (nIndexStart + step + count) % count;
        if (QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return CB_ERR;
}

// Matches by prefix through FindString; when nothing matches, the present selection stays.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    const int index = FindString(nStartAfter, lpszString);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* combo = Combo(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    combo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

// An item that was never given data answers 0. Failure is CB_ERR widened to all bits set, so a
// stored value of that pattern looks the same.
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* combo = Combo(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(combo->itemData(nIndex).toULongLong());
}

int CComboBox::SetDroppedWidth(UINT nWidth)
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    combo->setProperty(DroppedWidthProperty, nWidth);
    combo->view()->setMinimumWidth(static_cast<int>(nWidth));
    return static_cast<int>(nWidth);
}

int CComboBox::GetDroppedWidth() const
{
    QComboBox* combo = Combo(this);
    if (!combo)
        return CB_ERR;
    const QVariant width = combo->property(DroppedWidthProperty);
    // The list is never reported narrower than the box: a stored 80 with a box of 120 gives 120, a
    // stored 200 gives 200.
    return width.isValid() ? std::max(width.toInt(), combo->width()) : combo->width();
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (QComboBox* combo = Combo(this))
        bShowIt ? combo->showPopup() : combo->hidePopup();
}
