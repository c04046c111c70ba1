#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CWnd.h"

class QTableWidget;

// The list of a progress dialog: one row per task with a state image (0 waiting, 1 running,
// 2 done) in the first column and the task's text in the second. Rows can never be selected.
class CTaskStatusList : public CWnd
{
public:
    static constexpr int ImageCount = 3;

    CTaskStatusList() = default;

    // Takes over the template's placeholder window of the id.
    BOOL TakeOver(UINT nID, CWnd* pParent);

    // Width in pixels.
    void InsertColumn(int index, const CString& heading, int width);
    void DeleteAllItems();
    // A row with an empty first column showing the image.
    void InsertItem(int index, int image);
    void SetItemText(int item, int subItem, const CString& text);
    void SetItemImage(int item, int image);

    int GetItemCount() const;
    CString GetItemText(int item, int subItem) const;
    int GetItemImage(int item) const;
    CString GetColumnHeading(int index) const;

private:
    QTableWidget* m_table = nullptr;
};
