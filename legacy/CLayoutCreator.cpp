/*
 * Reads, writes and copies layout creators. Each class in the chain stores its own version number
 * ahead of its own fields, so a derived body is the complete base body followed by the derived
 * part, and both directions keep that order.
 */
#include "legacy/CLayoutCreator.h"

#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CLayoutCreator, CObject, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CLargestStockFirstCreator, CLayoutCreator, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CEaseOfCutCreator, CLayoutCreator, VERSIONABLE_SCHEMA | 15)

namespace
{
void SerializeVersion(CArchive& ar)
{
    if (ar.IsStoring())
        ar << 0;
    else
        ReadZeroVersion(ar);
}
} // namespace

void CLayoutCreator::Serialize(CArchive& ar)
{
    SerializeVersion(ar);
    if (ar.IsStoring())
        ar << m_ratio;
    else
        ar >> m_ratio;
}

void CLargestStockFirstCreator::Serialize(CArchive& ar)
{
    CLayoutCreator::Serialize(ar);
    SerializeVersion(ar);
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

std::unique_ptr<CLayoutCreator> CLargestStockFirstCreator::Clone() const
{
    auto copy = std::make_unique<CLargestStockFirstCreator>();
    // The ratio is private to the base class, so the copy gets it through the accessors.
    copy->SetRatio(GetRatio());
    copy->m_value = m_value;
    return copy;
}

void CEaseOfCutCreator::Serialize(CArchive& ar)
{
    CLayoutCreator::Serialize(ar);
    // No field follows this version, but it still takes up space in the archive and has to be
    // passed.
    SerializeVersion(ar);
}

std::unique_ptr<CLayoutCreator> CEaseOfCutCreator::Clone() const
{
    auto copy = std::make_unique<CEaseOfCutCreator>();
    copy->SetRatio(GetRatio());
    return copy;
}
}
