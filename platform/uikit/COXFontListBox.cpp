/*
 * Fills a list box with Qt's font families and lets callers select and read them by name. Create
 * and PreSubclassWindow both end in RefreshFontList, which empties the list before filling it, so
 * running it again leaves no duplicates.
 */
#include "platform/uikit/COXFontListBox.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QFontDatabase>
#include <QListWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(COXFontListBox, CListBox)

BOOL COXFontListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CListBox::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    RefreshFontList();
    return TRUE;
}

void COXFontListBox::PreSubclassWindow()
{
    RefreshFontList();
}

void COXFontListBox::RefreshFontList()
{
    auto* list = qobject_cast<QListWidget*>(pkui::GetWidget(this));
    if (!list)
        return;
    // Kept as a name because the row numbers can change when the list is filled again.
    const CString selected = GetSelectedFont();
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    // Ignoring case keeps families with a lower-case first letter from being sorted after all the
    // capitals.
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    ResetContent();
    for (const QString& family : families)
    {
        const int index = AddString(pkui::FromQString(family));
        // The row comes from AddString, so the font lands on the row that holds the name; a row
        // out of range gives a null item.
        if (QListWidgetItem* item = list->item(index))
            item->setFont(QFont(family));
    }
    if (!selected.IsEmpty())
        SetSelectedFont(selected);
}

BOOL COXFontListBox::SetSelectedFont(LPCTSTR lpszFaceName)
{
    if (!lpszFaceName || !*lpszFaceName)
        return FALSE;
    // The list box's own exact search ignores case, as the system's does.
    const int index = FindStringExact(-1, lpszFaceName);
    if (index == LB_ERR)
        return FALSE;
    SetCurSel(index);
    return TRUE;
}

CString COXFontListBox::GetSelectedFont() const
{
    CString name;
    const int index = GetCurSel();
    if (index != LB_ERR)
        GetText(index, name);
    return name;
}
