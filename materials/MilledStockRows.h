#pragma once

#include "commands/CmdHistory.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/PinnableID.h"
#include "materials/RecordCollections.h"
#include "platform/core/CString.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// What the sheet-good and lumber kinds do alike with their list of stock rows; Row is the kind's
// row interface.
namespace MilledStockRows
{
template <class Row>
using Rows = std::vector<std::shared_ptr<Row>>;

// Detached copies of the rows, appended to the copy's list.
template <class Row>
void AppendDetachedCopies(const Rows<Row>& rows, Rows<Row>& copy)
{
    for (const auto& row : rows)
        copy.push_back(std::shared_ptr<Row>(row->CloneDetached()));
}

// The row a locked project keeps in place of a database row.
template <class Row>
std::shared_ptr<Row> RemapRow(const std::shared_ptr<IdentityMapper>& mapper, const std::shared_ptr<Row>& row)
{
    if (!row || row->IsDefaultPrototype())
        return row;
    if (row->IsRemappedOnLockProject())
    {
        auto copy = std::dynamic_pointer_cast<Row>(IdentityMapper::RemapRef(mapper, row));
        return copy ? copy : row;
    }
    row->KeepRef(mapper);
    return row;
}

template <class Row>
void AppendRemapped(const std::shared_ptr<IdentityMapper>& mapper, const Rows<Row>& rows, Rows<Row>& copy)
{
    for (const auto& row : rows)
        copy.push_back(RemapRow(mapper, row));
}

// The rows of a material body: its version, a count, then each row's kind code and reference.
// MakePrototype gives the default row a reference is read into.
template <class Row, class MakePrototype>
void SerializeRowRefs(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper, Rows<Row>& rows,
                      int bodyVersion, MakePrototype makePrototype)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(bodyVersion);
        ar.WriteInt(static_cast<int>(rows.size()));
        for (const auto& row : rows)
        {
            ar.WriteUnsigned(static_cast<unsigned>(row->GetTypeCode()));
            IdentityMapper::SerializeRef(ar, mapper, row);
        }
        return;
    }
    ReadSchemaVersion(ar, bodyVersion);
    rows.clear();
    const int count = RecordCollections::ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        unsigned kind = 0;
        ar.ReadUnsigned(kind);
        const auto read = IdentityMapper::SerializeRef(ar, mapper, makePrototype());
        rows.push_back(IdentityMapper::CastRef<Row>(ar, read));
    }
}

// The rows of an older file's material body. From schema 11 on a flag tells the form: 0 the object
// list, 1 the row vector, 2 rows stored inline (read only when readInlineForm). Gives the flag,
// 0 for files older than the flag.
template <class Row, class ReadList, class ReadVector, class MakeRow>
int ReadLegacyRows(ArchiveWrapper& ar, Rows<Row>& rows, bool readInlineForm, ReadList readList,
                   ReadVector readVector, MakeRow makeRow)
{
    int flag = 0;
    if ((ar.GetObjectSchema() | 0x80000000u) >= 0x8000000Bu)
    {
        ar.ReadInt(flag);
        if (flag < 0 || flag > 2)
            ThrowBadSchema(ar);
    }
    if (flag == 0)
        readList();
    else if (flag == 1)
        readVector();
    else if (readInlineForm)
        RecordCollections::ReadVectorWith(ar, rows, makeRow,
                                          [&ar](Row& row) { row.SerializeLegacyBody(ar); });
    return flag;
}

// Marks the row deleted and takes every entry of it out of the list.
template <class Row>
void Remove(Rows<Row>& rows, const std::shared_ptr<Row>& row)
{
    row->SetDeleted(true);
    rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
}

// Clears the row's deleted mark and appends it.
template <class Row>
void Restore(Rows<Row>& rows, const std::shared_ptr<Row>& row)
{
    row->SetDeleted(false);
    rows.push_back(row);
}

template <class Row, class Out, class Accept>
void Collect(const Rows<Row>& rows, Out& out, const Accept& accept)
{
    for (const auto& row : rows)
        if (!accept || accept(*row))
            out.push_back(row);
}

// The list's own entry for the row object, or none.
template <class Base, class Row>
std::shared_ptr<Base> FindByAddress(const Rows<Row>& rows, const Base* row)
{
    for (const auto& own : rows)
        if (static_cast<const Base*>(own.get()) == row)
            return own;
    return nullptr;
}

// The list's row that is the same row as the given one (of this kind), or none.
template <class Row, class Base>
std::shared_ptr<Base> FindSame(const Rows<Row>& rows, const std::shared_ptr<Base>& row)
{
    const auto same = std::dynamic_pointer_cast<Row>(row);
    if (!same)
        return nullptr;
    for (const auto& own : rows)
        if (own->IsSameRow(*same))
            return own;
    return nullptr;
}

// Adds a row taken from elsewhere, when it is of the kind: attached to the database, through the
// row command, which is no undo step of its own.
template <class Command, class Row, class Material, class Base>
void AddRecorded(Material& material, const std::shared_ptr<Base>& row)
{
    auto own = std::dynamic_pointer_cast<Row>(row);
    if (!own)
        return;
    own->AttachToDatabase();
    auto command = std::make_shared<Command>(material.shared_from_this(), own);
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}

template <class Row>
std::shared_ptr<Row> FindByPinId(const Rows<Row>& rows, const PinId& pinId)
{
    if (!pinId.IsSet())
        return nullptr;
    for (const auto& own : rows)
        if (own->GetPinnableID() == pinId)
            return own;
    return nullptr;
}
} // namespace MilledStockRows

// The list's material whose display name is the name, ignoring case; or none.
template <class List>
typename List::value_type FindMaterialByNameIn(const List& materials, const CString& name)
{
    for (const auto& material : materials)
        if (material && material->GetDisplayName().CompareNoCase(name) == 0)
            return material;
    return nullptr;
}

// The list's material bearing the pin identity; none when the identity is not set.
template <class List>
typename List::value_type FindMaterialByPinIdIn(const List& materials, const PinId& pin)
{
    if (!pin.IsSet())
        return nullptr;
    for (const auto& material : materials)
        if (material && material->GetPinnableID() == pin)
            return material;
    return nullptr;
}

// The kind's command for the material, when the material is of the kind.
template <class Command, class Kind, class Material, class... Args>
std::shared_ptr<Command> MakeKindCommand(const std::shared_ptr<Material>& material, Args&&... args)
{
    auto kind = std::dynamic_pointer_cast<Kind>(material);
    return kind ? std::make_shared<Command>(kind, std::forward<Args>(args)...) : nullptr;
}
