#pragma once

#include "reports/BOMBase.h"
#include "reports/BandingBOMLineItem.h"

#include <memory>
#include <vector>

class CMilledPart;

// BandingBOM: the bill of the project's edge banding, one row of length per banding material.
class BandingBOM : public BOMBase
{
public:
    static constexpr int OwnVersion = 1;
    static constexpr int SectionVersion = 1;
    static constexpr int RowsSectionVersion = 0;
    using Rows = std::vector<std::shared_ptr<BandingBOMLineItem>>;

    void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void Clear() override { m_rows.clear(); }
    size_t GetCount() const override { return m_rows.size(); }
    std::shared_ptr<MaterialBOMBase> GetLineItemAt(size_t index) const override { return m_rows.at(index); }
    void RemoveLineItem(const std::shared_ptr<MaterialBOMBase>&) override {}
    std::shared_ptr<MaterialBOMBase> AddLineItem(const std::shared_ptr<MaterialBOMBase>&) override
    {
        return nullptr;
    }
    void Sort() override;
    // The sectioned form of older project files, which only their converter reads: the bill's
    // section, then the rows' section with a count and a section per row. There is no writer, as
    // the banding materials have none for their older body; storing fails.
    virtual void SerializeSections(ArchiveWrapper& ar);

    // The rows of a part's banding, one per banded edge in the order front, back, left, right: the
    // edge's material (the default banding when it names none) and the edge's banding length in
    // that material's unit. Rows are not merged here; empty when no edge is banded.
    static Rows MakeBOMLineItems(const CMilledPart& part);

    // The row of the very same banding object grows by the given row's length; without one the
    // given row is appended.
    void AddOrMergeLineItem(const std::shared_ptr<BandingBOMLineItem>& row);
    // The row of the same banding object shrinks by the given row's length; it goes when nothing
    // (or less than nothing) would be left, so no negative or residual length stays.
    void SubtractLineItem(const std::shared_ptr<BandingBOMLineItem>& row);
    std::shared_ptr<BandingBOMLineItem>
    FindRowOfBanding(const std::shared_ptr<IBandingMaterial>& banding) const;
    // The bill's totals stay as they are; the caller re-totals.
    void ClearLineItems() { m_rows.clear(); }
    const Rows& GetLineItems() const { return m_rows; }

private:
    Rows m_rows;
};
