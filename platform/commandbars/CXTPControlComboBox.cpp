/*
 * Keeps the items, their data and the selection in plain members and mirrors them into a QComboBox
 * if the view has one. Calls that add, remove or select items end in Refresh, which refills the
 * widget from the members. A user's pick travels the other way through OnUserSelect, which stores
 * the index before OnExecute, so a command handler already reads the new choice.
 */
#include "platform/commandbars/CXTPControlComboBox.h"

#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtConvert.h"

#include <QComboBox>
#include <QSignalBlocker>

int CXTPControlComboBox::AddString(LPCTSTR lpszString)
{
    m_items.push_back(Item{lpszString ? CString(lpszString) : CString(), 0});
    Refresh();
    return GetCount() - 1;
}

int CXTPControlComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    if (nIndex < -1 || nIndex > GetCount())
        return CB_ERR;
    // Both -1 and an index equal to the count append.
    const size_t at = nIndex < 0 ? m_items.size() : static_cast<size_t>(nIndex);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at),
                   Item{lpszString ? CString(lpszString) : CString(), 0});
    // Keeps the same item selected: with item 2 selected, an insert at 2 moves the selection to 3,
    // while an insert at 3 leaves it alone.
    if (m_nCurSel >= static_cast<int>(at))
        ++m_nCurSel;
    Refresh();
    return static_cast<int>(at);
}

int CXTPControlComboBox::DeleteString(UINT nIndex)
{
    // The index is unsigned, so a -1 passed in becomes a huge value and is refused here.
    if (nIndex >= m_items.size())
        return CB_ERR;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(nIndex));
    // Deleting the selected item clears the selection; with item 3 selected, deleting item 1 makes
    // it 2.
    if (m_nCurSel == static_cast<int>(nIndex))
        m_nCurSel = -1;
    else if (m_nCurSel > static_cast<int>(nIndex))
        --m_nCurSel;
    Refresh();
    return GetCount();
}

void CXTPControlComboBox::ResetContent()
{
    m_items.clear();
    m_nCurSel = -1;
    Refresh();
}

int CXTPControlComboBox::SetCurSel(int nSelect)
{
    if (nSelect < -1 || nSelect >= GetCount())
        return CB_ERR;
    m_nCurSel = nSelect;
    Refresh();
    // Clearing the selection also returns CB_ERR, so a caller that passes -1 cannot read the
    // result as a failure.
    return nSelect < 0 ? CB_ERR : nSelect;
}

int CXTPControlComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    const CString find = lpszFind ? CString(lpszFind) : CString();
    // The search begins after nIndexStart, so -1 covers the whole list; it ignores case and stops
    // at the end without wrapping.
    for (int i = std::max(0, nIndexStart + 1); i < GetCount(); ++i)
        if (m_items[static_cast<size_t>(i)].text.CompareNoCase(find) == 0)
            return i;
    return CB_ERR;
}

void CXTPControlComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = GetLBText(nIndex);
}

CString CXTPControlComboBox::GetLBText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_items[static_cast<size_t>(nIndex)].text : CString();
}

DWORD_PTR CXTPControlComboBox::GetItemData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_items[static_cast<size_t>(nIndex)].data : 0;
}

int CXTPControlComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    m_items[static_cast<size_t>(nIndex)].data = dwItemData;
    return 0;
}

CString CXTPControlComboBox::GetText() const
{
    // With no selection the index is -1, for which GetLBText gives an empty string.
    return GetLBText(m_nCurSel);
}

void CXTPControlComboBox::Refresh()
{
    CXTPControl::Refresh();
    auto* box = qobject_cast<QComboBox*>(GetView()->widget.data());
    if (!box)
        return;
    // Clearing and refilling would emit index-change signals that look like a user's choice; the
    // blocker holds them back until the method returns.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const Item& item : m_items)
        box->addItem(pkui::ToQString(item.text));
    // Qt selects the first item added to an empty box by itself, so the index is set after the
    // fill, with -1 to show none.
    box->setCurrentIndex(m_nCurSel);
    box->setEnabled(m_bEnabled != FALSE);
    box->setToolTip(
        pkui::StaticText(m_strTooltip.IsEmpty() ? m_strCaption : m_strTooltip)); // no mnemonic marks
    box->setStatusTip(pkui::ToQString(m_strDescription));
    if (m_nWidth > 0)
        box->setFixedWidth(m_nWidth);
}

void CXTPControlComboBox::OnUserSelect(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetCount())
        return;
    m_nCurSel = nIndex;
    OnExecute();
}
