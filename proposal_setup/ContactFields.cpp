/*
 * Places, fills and reads back the contact edits of a page, all driven by one table that ties a
 * label id, an edit id and a text id to one CString of ContactInfo. AddContactRows builds the
 * template items; ShowContact and ReadContact then reach the controls by the same ids, so the page
 * must be built from the same table.
 */
#include "proposal_setup/ContactFields.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int FirstRowY = 7;
constexpr int RowStep = 26;
constexpr int LabelHeight = 8;
constexpr int EditHeight = 14;
constexpr int ColumnX[] = {7, 132};
constexpr int ColumnWidth = 118;
constexpr size_t RowsPerColumn = 5;
} // namespace

void AddContactRows(std::vector<DialogItem>& items, const ContactFields& fields)
{
    for (size_t i = 0; i < fields.size(); ++i)
    {
        // Fields fill a column downwards before the next one starts: index 7 gives column 1 and
        // row 2, so x = 132 and y = 7 + 2 * 26 = 59, with its edit at 59 + 8 + 1 = 68. ColumnX has
        // two entries, so ten fields are the limit.
        const int x = ColumnX[i / RowsPerColumn];
        const int y = FirstRowY + static_cast<int>(i % RowsPerColumn) * RowStep;
        items.push_back(dlg::LText(L"", fields[i].label, x, y, ColumnWidth, LabelHeight));
        items.push_back(dlg::EditText(fields[i].edit, x, y + LabelHeight + 1, ColumnWidth, EditHeight,
                                      ES_AUTOHSCROLL | WS_TABSTOP));
    }
}

void ShowContact(CWnd& page, const ContactFields& fields, const ContactInfo& contact)
{
    for (const ContactField& f : fields)
    {
        // A page without this label still gets its edit filled.
        if (CWnd* label = page.GetDlgItem(f.label))
            SetWindowTextFromResource(*label, f.textId);
        page.SetDlgItemText(f.edit, contact.*f.field);
    }
}

ContactInfo ReadContact(const CWnd& page, const ContactFields& fields)
{
    ContactInfo contact;
    for (const ContactField& f : fields)
        page.GetDlgItemText(f.edit, contact.*f.field);
    return contact;
}
