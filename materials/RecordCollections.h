#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <memory>
#include <vector>

// Older files keep a material's records in one of two collections. Deleted records are dropped.
namespace RecordCollections
{
inline constexpr int VectorMarker = 50;

// A stored number of records; a negative one is refused. Nothing is reserved from it: a damaged
// count fails at the end of the file.
inline int ReadCount(ArchiveWrapper& ar)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    return count;
}

// The vector form: marker 50, a count, then for each record its kind code and inline body. Each
// record is made by make() and its body read by readBody(record).
template <class Record, class Make, class ReadBody>
void ReadVectorWith(ArchiveWrapper& ar, std::vector<std::shared_ptr<Record>>& records, Make make,
                    ReadBody readBody)
{
    records.clear();
    int marker = 0;
    ar.ReadInt(marker);
    if (marker != VectorMarker)
        ThrowBadSchema(ar);
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i)
    {
        unsigned kind = 0;
        ar.ReadUnsigned(kind);
        std::shared_ptr<Record> record = make();
        readBody(*record);
        if (!record->IsDeleted())
            records.push_back(std::move(record));
    }
}

template <class Record>
void ReadVector(ArchiveWrapper& ar, std::vector<std::shared_ptr<Record>>& records)
{
    ReadVectorWith(
        ar, records, [] { return std::make_shared<Record>(); },
        [&ar](Record& record) { record.SerializeInline(ar); });
}

template <class Record>
void WriteVector(ArchiveWrapper& ar, const std::vector<std::shared_ptr<Record>>& records)
{
    ar.WriteInt(VectorMarker);
    ar.WriteInt(static_cast<int>(records.size()));
    for (const auto& record : records)
    {
        ar.WriteUnsigned(static_cast<unsigned>(record->GetKindCode()));
        record->SerializeInline(ar);
    }
}

// The list form: the framework's object list, a count and then each record with its class and
// stored schema. A record the list holds twice is one shared record; a record whose class is
// not recordClass (Record's) is refused with the archive's bad-class error before anything of
// it is made. What a failed read created is freed once.
template <class Record>
void ReadList(CArchive& ar, std::vector<std::shared_ptr<Record>>& records, const CRuntimeClass* recordClass)
{
    std::vector<std::shared_ptr<Record>> read;
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        const std::shared_ptr<CObject> object = ar.ReadSharedObject(recordClass);
        if (!object)
            continue;
        auto record = std::dynamic_pointer_cast<Record>(object);
        if (!record)
            AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName.GetString());
        read.push_back(std::move(record));
    }
    for (auto& record : read)
        if (!record->IsDeleted())
            records.push_back(std::move(record));
}
}
