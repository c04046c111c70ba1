#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/CObList.h"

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
    ReadVectorWith(ar, records, [] { return std::make_shared<Record>(); },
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

// The list form: the framework's object list, each record with its class and stored schema.
template <class Record>
void ReadList(CArchive& ar, std::vector<std::shared_ptr<Record>>& records)
{
    CObList list;
    auto deleteAll = [&list] {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete list.GetNext(pos);
        list.RemoveAll();
    };
    try
    {
        list.Serialize(ar);
    }
    catch (...)
    {
        deleteAll();
        throw;
    }
    std::vector<std::shared_ptr<Record>> read;
    bool wrongClass = false;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CObject* object = list.GetNext(pos);
        auto* record = dynamic_cast<Record*>(object);
        if (!record)
        {
            wrongClass = wrongClass || object != nullptr;
            delete object;
            continue;
        }
        read.emplace_back(record);
    }
    list.RemoveAll();
    if (wrongClass)
        AfxThrowArchiveException(CArchiveException::badClass, ar.GetFile() ? ar.GetFile()->GetFilePath().GetString()
                                                                              : nullptr);
    for (auto& record : read)
        if (!record->IsDeleted())
            records.push_back(std::move(record));
}
}
