#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class IdentityMapper;

// The parts of one kind that the project holds, in list order. The container owns them; a part taken
// out is owned by whoever took it (a delete command) until it comes back. Every part's number is its
// 1-based place, so numbers stay dense through every insert and removal.
template <class Part>
class PartContainer
{
public:
    using List = std::vector<Part*>;
    // Makes an empty part for the type code stored before its body.
    using Creator = std::function<std::unique_ptr<Part>(unsigned typeCode)>;
    using Placed = std::pair<Part*, size_t>;

    static constexpr int ContainerVersion = 2;
    static constexpr int ListVersion = 0;

    explicit PartContainer(Creator creator) : m_creator(std::move(creator)) {}
    ~PartContainer() { DeleteAllParts(); }
    PartContainer(const PartContainer&) = delete;
    PartContainer& operator=(const PartContainer&) = delete;

    const List& GetParts() const { return *m_parts; }
    // The same list, shared with the identity mapper that resolves part numbers in a file.
    const std::shared_ptr<List>& GetSharedParts() const { return m_parts; }
    size_t GetCount() const { return m_parts->size(); }
    bool Contains(const Part* part) const
    {
        return std::find(m_parts->begin(), m_parts->end(), part) != m_parts->end();
    }

    // Takes ownership; the part becomes the last.
    void Append(Part* part)
    {
        part->GetPartID().SetNumber(static_cast<int>(m_parts->size()) + 1);
        m_parts->push_back(part);
    }

    // Takes ownership; the part keeps the number it has, and the parts from that number on move up.
    void Insert(Part* part, size_t index)
    {
        if (index > m_parts->size())
            throw std::out_of_range("PartContainer: insert position");
        MakeRoomFor(part->GetPartID().GetNumber());
        m_parts->insert(m_parts->begin() + static_cast<std::ptrdiff_t>(index), part);
    }

    // Takes ownership of every listed part: room is made for each number first, then the parts go in
    // by ascending position.
    void InsertMany(std::vector<Placed> placed)
    {
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.second < b.second; });
        for (size_t k = 0; k < placed.size(); ++k)
            if (placed[k].second > m_parts->size() + k)
                throw std::out_of_range("PartContainer: insert position");
        for (const Placed& p : placed)
            MakeRoomFor(p.first->GetPartID().GetNumber());
        for (const Placed& p : placed)
            m_parts->insert(m_parts->begin() + static_cast<std::ptrdiff_t>(p.second), p.first);
    }

    // Gives up ownership; the parts after it move down. False when the part is not here.
    bool Remove(Part* part)
    {
        const auto it = std::find(m_parts->begin(), m_parts->end(), part);
        if (it == m_parts->end())
            return false;
        m_parts->erase(it);
        const int number = part->GetPartID().GetNumber();
        for (Part* other : *m_parts)
            if (other->GetPartID().GetNumber() > number)
                other->GetPartID().SetNumber(other->GetPartID().GetNumber() - 1);
        return true;
    }

    // Numbers the parts 1 to n in list order.
    void Renumber()
    {
        int number = 1;
        for (Part* part : *m_parts)
            part->GetPartID().SetNumber(number++);
    }

    // Lets go of every part without deleting it: another owner has taken them.
    void Release() { m_parts->clear(); }

    void DeleteAllParts()
    {
        List parts;
        parts.swap(*m_parts);
        for (Part* part : parts)
            delete part;
    }

    void Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
    {
        if (ar.IsStoring())
        {
            ar.WriteInt(ContainerVersion).WriteInt(ListVersion).WriteInt(static_cast<int>(m_parts->size()));
            for (Part* part : *m_parts)
            {
                ar.WriteUnsigned(part->GetTypeCode());
                part->SerializeBody(ar, mapper);
            }
            return;
        }
        int version = 0;
        ar.ReadInt(version);
        if (version < 0 || version > ContainerVersion)
            ThrowBadSchema(ar);
        int listVersion = 0;
        ar.ReadInt(listVersion);
        if (listVersion != ListVersion)
            ThrowBadSchema(ar);
        int count = 0;
        ar.ReadInt(count);
        if (count < 0)
            ThrowBadSchema(ar);
        for (int i = 0; i < count; ++i)
        {
            unsigned typeCode = 0;
            ar.ReadUnsigned(typeCode);
            std::unique_ptr<Part> part = m_creator(typeCode);
            part->SerializeBody(ar, mapper);
            Append(part.get());
            part.release();
        }
    }

private:
    void MakeRoomFor(int number)
    {
        for (Part* other : *m_parts)
            if (other->GetPartID().GetNumber() >= number)
                other->GetPartID().SetNumber(other->GetPartID().GetNumber() + 1);
    }

    std::shared_ptr<List> m_parts = std::make_shared<List>();
    Creator m_creator;
};
