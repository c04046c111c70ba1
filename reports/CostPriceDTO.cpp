/*
 * Adds, clears, stores and compares a money record by walking one array of pointers to its six
 * fields, so each operation covers the same amounts. The array's order is also the stored order,
 * so changing it changes the archive format.
 */
#include "reports/CostPriceDTO.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

#include <array>
#include <type_traits>

namespace
{
// The pointers lead into the given object, const for a const one, and hold only while it lives.
template <class DTO>
auto Amounts(DTO& dto)
{
    using Amount = std::conditional_t<std::is_const_v<DTO>, const CMoney*, CMoney*>;
    return std::array<Amount, 6>{&dto.Cost,  &dto.TaxableCost1,  &dto.TaxableCost2,
                                 &dto.Price, &dto.TaxablePrice1, &dto.TaxablePrice2};
}
}

CostPriceDTO& CostPriceDTO::operator+=(const CostPriceDTO& other)
{
    auto mine = Amounts(*this);
    auto theirs = Amounts(other);
    // Each index is read before it is written, so adding a record to itself doubles it.
    for (size_t i = 0; i < mine.size(); ++i)
        *mine[i] = *mine[i] + *theirs[i];
    return *this;
}

void CostPriceDTO::Reset()
{
    for (CMoney* amount : Amounts(*this))
        *amount = CMoney();
}

void CostPriceDTO::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        for (CMoney* amount : Amounts(*this))
            ar.WriteCurrency(*amount);
        return;
    }
    ReadSchemaVersion(ar, Version);
    for (CMoney* amount : Amounts(*this))
        ar.ReadCurrency(*amount);
}

bool CostPriceDTO::operator==(const CostPriceDTO& other) const
{
    auto mine = Amounts(*this);
    auto theirs = Amounts(other);
    for (size_t i = 0; i < mine.size(); ++i)
        if (!(*mine[i] == *theirs[i]))
            return false;
    return true;
}
