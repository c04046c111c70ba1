#pragma once

#include "platform/core/CString.h"

#include <vector>

// The import wizard's picture of one list: the fields the list takes from an import, in the list's
// column order, each with the caption an import mapping shows and where the grid shows the column.
class ImWizItem
{
public:
    struct Field
    {
        int id = 0;
        CString caption;
        bool shown = false;
        // The display position; -1 when the column is not shown.
        int position = -1;
    };

    // Takes the import targets among the list's columns (those the list has at all); whatever the
    // item held before goes.
    template <class List>
    void DescribeColumns(const List& list)
    {
        m_fields.clear();
        for (const auto* column : list.GetColumns())
        {
            if (!column->IsImportTarget() || !column->IsAvailable())
                continue;
            Field field;
            field.id = column->GetFieldId();
            field.caption = column->GetFieldName();
            field.shown = column->IsDisplayed();
            field.position = field.shown ? column->GetPosition() : -1;
            m_fields.push_back(field);
        }
    }

    const std::vector<Field>& GetFields() const { return m_fields; }

private:
    std::vector<Field> m_fields;
};
