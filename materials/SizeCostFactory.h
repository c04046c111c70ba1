/*
 * Defines the factory interface for stock rows and a template that implements it for a pair of row
 * and record classes. Reading goes in two steps: stored records are loaded first, then each is
 * wrapped in a new row through SetRecord. Callers receive the rows as interface pointers.
 */
#pragma once

#include "foundation/CDimension.h"
#include "materials/RecordCollections.h"

#include <memory>
#include <vector>

class ArchiveWrapper;
class CArchive;

// Makes the stock rows of one kind and reads them from stored record collections.
template <class I>
class ISizeCostFactory
{
public:
    using Rows = std::vector<std::shared_ptr<I>>;

    virtual ~ISizeCostFactory() = default;

    virtual std::shared_ptr<I> CreateRow(const CDimension& size) = 0;
    virtual std::shared_ptr<I> CreateDefaultRow() = 0;
    virtual void ReadRowVector(ArchiveWrapper& ar, Rows& rows) = 0;
    virtual void ReadRowList(CArchive& ar, Rows& rows) = 0;
    // Replaces the target by a row over the record read from the archive.
    virtual void ReadRow(ArchiveWrapper& ar, std::shared_ptr<I>& row) = 0;
};

// Row must name its Interface and be constructible both from a size and from nothing; Record needs
// a default constructor and SerializeInline.
template <class Row, class Record>
class SizeCostFactory : public ISizeCostFactory<typename Row::Interface>
{
public:
    using I = typename Row::Interface;
    using Rows = typename ISizeCostFactory<I>::Rows;

    // recordClass is Record's runtime class, which stored record lists must hold.
    explicit SizeCostFactory(const CRuntimeClass* recordClass) : m_recordClass(recordClass) {}

    std::shared_ptr<I> CreateRow(const CDimension& size) override { return std::make_shared<Row>(size); }
    std::shared_ptr<I> CreateDefaultRow() override { return std::make_shared<Row>(); }

    void ReadRowVector(ArchiveWrapper& ar, Rows& rows) override
    {
        // Records are read into a local vector first, so a read that throws leaves the caller's
        // rows as they were.
        std::vector<std::shared_ptr<Record>> records;
        RecordCollections::ReadVector(ar, records);
        Append(records, rows);
    }

    void ReadRowList(CArchive& ar, Rows& rows) override
    {
        std::vector<std::shared_ptr<Record>> records;
        RecordCollections::ReadList(ar, records, m_recordClass);
        Append(records, rows);
    }

    void ReadRow(ArchiveWrapper& ar, std::shared_ptr<I>& row) override
    {
        auto record = std::make_shared<Record>();
        record->SerializeInline(ar);
        auto made = std::make_shared<Row>();
        made->SetRecord(record);
        // Assigned last, so the caller keeps its old row if reading throws.
        row = made;
    }

private:
    // Not owned; it must outlive the factory, as the static object given by RUNTIME_CLASS does.
    const CRuntimeClass* m_recordClass;

    // Adds behind the existing rows in stored order and never clears them.
    static void Append(const std::vector<std::shared_ptr<Record>>& records, Rows& rows)
    {
        for (const auto& record : records)
        {
            auto made = std::make_shared<Row>();
            made->SetRecord(record);
            rows.push_back(made);
        }
    }
};
