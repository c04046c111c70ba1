/*
 * Keeps the banding rows of a project and merges or subtracts lengths as parts come and go.
 * MakeBOMLineItems turns a part into unmerged rows, which AddOrMergeLineItem and SubtractLineItem
 * then apply one by one. The generic add and remove of the base do nothing in this bill, so rows
 * enter through the merge or through loading. The row methods take no lock, and the caller
 * re-totals afterwards.
 */
#include "reports/BandingBOM.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "reports/StoredCounts.h"

#include <algorithm>

void BandingBOM::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    BOMBase::Serialize(ar, mapper);
    if (ar.IsStoring())
    {
        ar.WriteInt(OwnVersion);
        ar.WriteInt(static_cast<int>(m_rows.size()));
        // Rows go out as references through the mapper, not as inline bodies, so loading must read
        // them back the same way.
        for (const auto& row : m_rows)
            IdentityMapper::SerializeRef(ar, mapper, row);
        return;
    }
    ReadSchemaVersion(ar, OwnVersion);
    const int count = ReadBOMCount(ar);
    Rows loaded;
    for (int i = 0; i < count; ++i)
        loaded.push_back(IdentityMapper::CastRef<BandingBOMLineItem>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<BandingBOMLineItem>())));
    m_rows = std::move(loaded);
}

void BandingBOM::SerializeSections(ArchiveWrapper& ar)
{
    // Thrown before the first section begins, so a failed store writes nothing.
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::genericException, ar.GetFilePath());
    ar.BeginSection(L"BandingBOM", SectionVersion);
    if (!ar.SkipBodies())
        ReadSchemaVersion(ar, SectionVersion);
    // The rows' section is nested in the bill's, so the two must end in reverse order. Begin and
    // end run even when bodies are skipped; the rows then stay as they were.
    ar.BeginSection(L"BandingBOMLineItems", RowsSectionVersion);
    if (!ar.SkipBodies())
    {
        // Starts at a value that differs from the expected 0, so a version left unset would not
        // pass the check.
        int version = -1;
        ar.ReadInt(version);
        if (version != RowsSectionVersion)
            ThrowBadSchema(ar);
        unsigned count = 0;
        ar.ReadUnsigned(count);
        // The count is checked before the loop, so a damaged file can't drive it through billions
        // of rows.
        if (count > static_cast<unsigned>(MaxStoredBOMCount))
            ThrowBadSchema(ar);
        Rows loaded;
        for (unsigned i = 0; i < count; ++i)
        {
            auto row = std::make_shared<BandingBOMLineItem>();
            row->SerializeSection(ar);
            loaded.push_back(row);
        }
        m_rows = std::move(loaded);
    }
    ar.EndSection(L"BandingBOMLineItems");
    ar.EndSection(L"BandingBOM");
}

void BandingBOM::Sort()
{
    std::sort(m_rows.begin(), m_rows.end(),
              [](const auto& a, const auto& b) { return MaterialBOMNameLess()(a, b); });
}

std::shared_ptr<BandingBOMLineItem>
BandingBOM::FindRowOfBanding(const std::shared_ptr<IBandingMaterial>& banding) const
{
    // Compares the banding objects by address, unlike FindLineItem, which compares identities.
    for (const auto& row : m_rows)
        if (row->GetBanding() == banding)
            return row;
    return nullptr;
}

void BandingBOM::AddOrMergeLineItem(const std::shared_ptr<BandingBOMLineItem>& row)
{
    if (auto found = FindRowOfBanding(row->GetBanding()))
        found->AddLength(row->GetLength());
    else
        m_rows.push_back(row);
}

void BandingBOM::SubtractLineItem(const std::shared_ptr<BandingBOMLineItem>& row)
{
    auto found = std::find_if(m_rows.begin(), m_rows.end(),
                              [&](const auto& r) { return r->GetBanding() == row->GetBanding(); });
    if (found == m_rows.end())
        return;
    // Taking 4 from 12.5 leaves 8.5 and the row stays; taking 12.5 or more leaves at most 0, below
    // the tolerance, and the row goes. A banding without a row is ignored.
    const double left = (*found)->GetLength() - row->GetLength();
    if (left < BandingBOMLineItem::LengthTolerance)
        m_rows.erase(found);
    else
        (*found)->SetLength(left);
}

BandingBOM::Rows BandingBOM::MakeBOMLineItems(const CMilledPart& part)
{
    Rows rows;
    const CPartBanding& banding = part.GetBanding();
    for (int side = 0; side < BandingSide::Count; ++side)
    {
        const EdgeBandingChoice& edge = banding.GetEdge(side);
        if (!edge.IsBanded())
            continue;
        // Two edges with the same material give two rows here; adding them to a bill merges them
        // if they share the banding object.
        auto row = std::make_shared<BandingBOMLineItem>(CPartBanding::BillMaterial(edge));
        row->SetLength(banding.GetEdgeBandingLengthInUnit(part, side));
        rows.push_back(row);
    }
    return rows;
}
