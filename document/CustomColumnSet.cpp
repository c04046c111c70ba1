/*
 * Keeps one caption entry per custom field, keyed by parts list column, while the stored block
 * names entries by kind. The Columns table links the two numberings, and both the constructor and
 * loading go through it.
 */
#include "document/CustomColumnSet.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr int BlockVersion = 1;
constexpr int KindCount = 5;
// The parts list columns of the kinds, kind 0 first.
constexpr int Columns[KindCount] = {63, 64, 65, 62, 66};
} // namespace

CustomColumnSet::CustomColumnSet()
{
    for (unsigned kind = 0; kind < KindCount; ++kind)
        m_entries[ColumnOf(kind)] = Entry{kind, CString(), false};
}

// Kinds and columns do not run in parallel: kind 2 is column 65, but kind 3 is column 62.
int CustomColumnSet::ColumnOf(unsigned kind)
{
    return kind < KindCount ? Columns[kind] : 0;
}

void CustomColumnSet::Clear()
{
    for (auto& [id, entry] : m_entries)
    {
        entry.caption.Empty();
        entry.used = false;
    }
}

// Columns that are not given keep their state; call Clear first to replace the whole set.
void CustomColumnSet::SetCaptions(const std::map<int, CString>& captions)
{
    for (const auto& [id, caption] : captions)
    {
        Entry& entry = m_entries[id];
        entry.used = true;
        entry.caption = caption;
    }
}

void CustomColumnSet::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BlockVersion).WriteInt(static_cast<int>(m_entries.size()));
        // The map is ordered by column, so the five entries go out as kinds 3, 0, 1, 2, 4. Loading
        // does not depend on that order, since each entry carries its kind.
        for (const auto& [id, entry] : m_entries)
            ar.WriteUnsigned(entry.kind).WriteString(entry.caption).WriteBool(entry.used);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != BlockVersion)
        ThrowBadSchema(ar);
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    for (int i = 0; i < count; ++i)
    {
        Entry read;
        ar.ReadUnsigned(read.kind).ReadString(read.caption).ReadBool(read.used);
        // Replaces the entry of that column; a column the block does not mention keeps what it
        // had.
        m_entries[ColumnOf(read.kind)] = read;
    }
}
