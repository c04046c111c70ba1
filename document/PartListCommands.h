#pragma once

#include "commands/CommandBase.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/IPartListDoc.h"
#include "foundation/ResourceText.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// What the insert and delete commands need to know of a part kind: its hint words, its noun and the
// document's list operations for it. Specialised for each kind.
template <class Part>
struct PartKindTraits;

namespace PartListTexts
{
inline constexpr int InsertId = 4121;
inline constexpr int DeleteId = 4106;
} // namespace PartListTexts

// Shared by both commands: the hint of the part kind, the document's part lists, and the parts that
// the command owns while they are out of the document.
template <class Part>
class PartListCommandBase : public CommandBase
{
public:
    using Traits = PartKindTraits<Part>;

    // Made by the document for part of a larger operation: never owns the parts, whose owner the
    // operation keeps.
    void SetEmbedded()
    {
        m_embedded = true;
        m_ownsParts = false;
    }
    bool IsEmbedded() const { return m_embedded; }
    bool OwnsParts() const { return m_ownsParts; }

protected:
    PartListCommandBase()
        : CommandBase(Low(Traits::HintFlags()), High(Traits::HintFlags()), Low(Traits::ExtraHintFlags()),
                      High(Traits::ExtraHintFlags()))
    {
    }

    static uint32_t Low(uint64_t word) { return static_cast<uint32_t>(word); }
    static uint32_t High(uint64_t word) { return static_cast<uint32_t>(word >> 32); }

    IPartListDoc& Lists() const
    {
        auto* lists = dynamic_cast<IPartListDoc*>(GetDoc());
        if (!lists)
            throw std::logic_error("part list command run without a project document");
        return *lists;
    }
    CString Describe(int templateId) const
    {
        CString text;
        text.FormatMessage(GetResourceText(templateId),
                           static_cast<LPCTSTR>(GetResourceText(Traits::NounId)));
        return text;
    }
    // The parts are out of the document: the command holds them unless embedded.
    void TakeParts() { m_ownsParts = !m_embedded; }
    void HandOverParts() { m_ownsParts = false; }

private:
    bool m_ownsParts = false;
    bool m_embedded = false;
};

// Adds parts: a list appended in order, or one part put at a row position.
template <class Part>
class CPartInsert : public PartListCommandBase<Part>
{
    using Base = PartListCommandBase<Part>;
    using Traits = typename Base::Traits;

public:
    // Appends every part. The command holds the parts until it has run.
    explicit CPartInsert(std::vector<Part*> parts) : m_parts(std::move(parts)), m_append(true)
    {
        this->TakeParts();
    }
    CPartInsert(Part* part, size_t position) : m_parts{part}, m_position(position) { this->TakeParts(); }
    // Puts each part at its own number (the parts of a component taken out before).
    struct AtTheirNumbers
    {
    };
    CPartInsert(std::vector<Part*> parts, AtTheirNumbers) : m_parts(std::move(parts)), m_atNumbers(true)
    {
        this->TakeParts();
    }
    // Deletes the parts it holds at that moment (after an undo, or when it never ran).
    ~CPartInsert() override
    {
        if (this->OwnsParts())
            for (Part* part : m_parts)
                delete part;
    }

    CString GetDescription() const override { return this->Describe(PartListTexts::InsertId); }
    void Do() override
    {
        IPartListDoc& lists = this->Lists();
        if (m_atNumbers)
        {
            IPartListDoc::Placed<Part> placed;
            for (Part* part : m_parts)
                placed.emplace_back(part,
                                    static_cast<size_t>(std::max(part->GetPartID().GetNumber(), 1) - 1));
            Traits::InsertMany(lists, placed);
        }
        else if (m_append)
            for (Part* part : m_parts)
                Traits::Append(lists, part);
        else if (!m_parts.empty())
            Traits::Insert(lists, m_parts.front(), m_position);
        this->HandOverParts();
        auto& grid = this->GetHint().template GetGridHint<Part>();
        grid->action = 1;
        grid->SelectRows(typename std::decay_t<decltype(*grid)>::Rows(m_parts.begin(), m_parts.end()));
    }
    void Undo() override
    {
        IPartListDoc& lists = this->Lists();
        for (Part* part : m_parts)
            Traits::Remove(lists, part);
        this->GetHint().SelectNoPartRows();
        this->TakeParts();
    }

    const std::vector<Part*>& GetParts() const { return m_parts; }

private:
    std::vector<Part*> m_parts;
    size_t m_position = 0;
    bool m_append = false;
    bool m_atNumbers = false;
};

// Removes parts; undo puts each back at its row and number.
template <class Part>
class CPartDelete : public PartListCommandBase<Part>
{
    using Base = PartListCommandBase<Part>;
    using Traits = typename Base::Traits;

public:
    using Placed = std::pair<Part*, size_t>;

    explicit CPartDelete(std::vector<Placed> removed) : m_removed(std::move(removed))
    {
        std::stable_sort(m_removed.begin(), m_removed.end(), [](const Placed& a, const Placed& b) {
            return a.first->GetPartID().GetNumber() < b.first->GetPartID().GetNumber();
        });
    }
    // Deletes the parts it holds at that moment (after a do or a redo).
    ~CPartDelete() override
    {
        if (this->OwnsParts())
            for (const Placed& p : m_removed)
                delete p.first;
    }

    CString GetDescription() const override { return this->Describe(PartListTexts::DeleteId); }
    void Do() override
    {
        IPartListDoc& lists = this->Lists();
        for (auto it = m_removed.rbegin(); it != m_removed.rend(); ++it)
            Traits::Remove(lists, it->first);
        this->GetHint().SelectNoPartRows();
        this->TakeParts();
    }
    void Undo() override
    {
        Traits::InsertMany(this->Lists(), m_removed);
        this->HandOverParts();
        auto& grid = this->GetHint().template GetGridHint<Part>();
        grid->rows.clear();
        for (const Placed& p : m_removed)
            grid->rows.push_back(p.first);
        grid->action = 2;
    }

    const std::vector<Placed>& GetRemoved() const { return m_removed; }

private:
    std::vector<Placed> m_removed;
};
