#include "document/EmptyOptimizationBlock.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "platform/core/COleCurrency.h"

namespace
{
constexpr unsigned FullFormat = 1;
constexpr unsigned SheetGoodsOnlyFormat = 2;
constexpr int Version = 1;
constexpr unsigned SingleListCollection = 2;
constexpr int CostPriceAmounts = 6;
// Rough lumber, banding, labor and other items, after the two optimized bills.
constexpr int PlainBills = 4;

// The cost and price totals: version, then six zero amounts.
void Totals(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        for (int i = 0; i < CostPriceAmounts; ++i)
            ar.WriteCurrency(COleCurrency());
        return;
    }
    ReadSchemaVersion(ar, Version);
    COleCurrency amount;
    for (int i = 0; i < CostPriceAmounts; ++i)
        ar.ReadCurrency(amount);
}

void Version1(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);
}

// A count that must be zero: entries need the manager's own reader.
void NoEntries(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
        return;
    }
    int count = 0;
    ar.ReadInt(count);
    if (count != 0)
        ThrowBadSchema(ar);
}

// Sheet goods and dimensioned lumber carry one more version, that of the optimized bills.
void Bill(ArchiveWrapper& ar, bool optimized)
{
    Totals(ar);
    if (optimized)
        Version1(ar);
    Version1(ar);
    NoEntries(ar);
}

void TargetCollection(ArchiveWrapper& ar, bool locked)
{
    // Sheet goods and dimensioned lumber; a locked project also keeps its rough-lumber targets.
    const int lists = locked ? 3 : 2;
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        for (int i = 0; i < lists; ++i)
            NoEntries(ar);
        return;
    }
    const unsigned version = ReadSchemaVersion(ar, SingleListCollection);
    const int read = version == SingleListCollection ? 1 : lists;
    for (int i = 0; i < read; ++i)
        NoEntries(ar);
}
} // namespace

void EmptyOptimizationBlock::Serialize(ArchiveWrapper& ar, bool locked,
                                       const std::shared_ptr<IdentityMapper>&)
{
    unsigned format = FullFormat;
    if (ar.IsStoring())
        ar.WriteInt(static_cast<int>(FullFormat));
    else
        format = ReadSchemaVersion(ar, SheetGoodsOnlyFormat);
    // Sheet goods, dimensioned lumber, rough lumber, banding, labor, other items.
    Bill(ar, true);
    if (format == FullFormat)
    {
        Bill(ar, true);
        for (int i = 0; i < PlainBills; ++i)
            Bill(ar, false);
    }
    TargetCollection(ar, locked);
}
