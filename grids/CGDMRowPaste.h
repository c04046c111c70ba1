/*
 * An undoable paste whose parts pass between two owners: Do hands them to the document, Undo takes
 * them back, and the destructor deletes them only while the command holds them, so no part is
 * freed twice.
 */
#pragma once

#include "commands/CommandBase.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"

#include <vector>

// Inserts the parts pasted into a part list: the first before the given row, numbered from the given
// number on. It owns the parts while they are out of the document.
template <class T>
class CGDMRowPaste : public PartListCommandBase<T>
{
    using Traits = PartKindTraits<T>;

public:
    CGDMRowPaste(std::vector<T*> parts, size_t insertRow, int firstNumber)
        : m_parts(std::move(parts)), m_insertRow(insertRow), m_firstNumber(firstNumber)
    {
        this->TakeParts();
    }
    ~CGDMRowPaste() override
    {
        if (this->OwnsParts())
            for (T* part : m_parts)
                delete part;
    }

    CString GetDescription() const override { return this->Describe(PartListTexts::InsertId); }
    void Do() override
    {
        IPartListDoc& lists = this->Lists();
        for (size_t i = 0; i < m_parts.size(); ++i)
        {
            // With insert row 2, first number 10 and three parts, rows 2, 3 and 4 get numbers 10,
            // 11 and 12. Adding i to the row keeps the pasted order.
            m_parts[i]->GetPartID().SetNumber(m_firstNumber + static_cast<int>(i));
            Traits::Insert(lists, m_parts[i], m_insertRow + i);
        }
        this->HandOverParts();
        auto& grid = this->GetHint().template GetGridHint<T>();
        grid->action = 1;
        grid->SelectRows(typename std::decay_t<decltype(*grid)>::Rows(m_parts.begin(), m_parts.end()));
        m_hasRun = true;
    }
    void Undo() override
    {
        IPartListDoc& lists = this->Lists();
        // Taken out last to first, the exact reverse of Do.
        for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it)
            Traits::Remove(lists, *it);
        this->GetHint().SelectNoPartRows();
        this->TakeParts();
    }

    const std::vector<T*>& GetParts() const { return m_parts; }
    // Stays true after Undo: it tells that Do has run, not that the parts are in the document.
    bool HasRun() const { return m_hasRun; }

private:
    std::vector<T*> m_parts;
    size_t m_insertRow;
    int m_firstNumber;
    bool m_hasRun = false;
};
