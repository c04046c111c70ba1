/*
 * A nominal size ties two thicknesses to several spellings of its name and picks the spelling by
 * display format. It is stored in two forms that share WriteFields and ReadFields: the plain body
 * and the identity-mapped body, which differ in the number written ahead of the fields. The
 * unitless metric name is derived on loading, not stored.
 */
#include "materials/CNominalSize.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/RealArchive.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CNominalSize, CObject, VERSIONABLE_SCHEMA | 15)

CNominalSize::CNominalSize(const CNominalSize& other)
    : IManagedIdentity(), CObject(),
      ManagedIdentityRemappedOnLockProject(other), std::enable_shared_from_this<CNominalSize>(),
      m_deleted(other.m_deleted), m_actual(other.m_actual), m_nominal(other.m_nominal),
      m_pureFraction(other.m_pureFraction), m_mixedFraction(other.m_mixedFraction), m_metric(other.m_metric),
      m_unitlessMetric(other.m_unitlessMetric)
{
}

// Edits and their undo go through here, so a new value member must be added here and in the copy
// constructor, or it would be lost.
void CNominalSize::Assign(const CNominalSize& other)
{
    if (&other == this)
        return;
    m_deleted = other.m_deleted;
    m_actual = other.m_actual;
    m_nominal = other.m_nominal;
    m_pureFraction = other.m_pureFraction;
    m_mixedFraction = other.m_mixedFraction;
    m_metric = other.m_metric;
    m_unitlessMetric = other.m_unitlessMetric;
}

// The mapper goes unused because a size holds no references to other identity objects.
std::shared_ptr<IManagedIdentity> CNominalSize::CloneForLock(std::shared_ptr<IdentityMapper>)
{
    return std::make_shared<CNominalSize>(*this);
}

CString CNominalSize::GetName(int format) const
{
    // The deleted mark outranks the format, so rows holding a deleted size show the deleted text
    // in every format.
    if (IsDeleted())
        return MaterialText(TextId::Deleted);
    if (format == 0)
        format = DimensionDisplayFormat::GetNominalSizeFormat();
    switch (format)
    {
    case 1:
        // A size without a pure fraction name falls back to its mixed one.
        return m_pureFraction.IsEmpty() ? m_mixedFraction : m_pureFraction;
    case 3:
        return DimensionDisplayFormat::GetHideUnits() ? m_unitlessMetric : m_metric;
    default:
        return m_mixedFraction;
    }
}

CString CNominalSize::GetNameWithActual() const
{
    return GetName(0) + L" (" + m_actual.Format() + L")";
}

void CNominalSize::SetMetricName(const CString& unitless)
{
    m_unitlessMetric = unitless;
    // "32" gives the metric name "32mm"; ReadFields relies on this two-letter ending.
    m_metric = unitless + L"mm";
}

bool CNominalSize::HasSameActualThickness(const CNominalSize& a, const CNominalSize& b)
{
    return a.m_actual.IsEqual(b.m_actual);
}

bool CNominalSize::IsThinnerThan(const CNominalSize& a, const CNominalSize& b)
{
    return a.m_actual.IsLess(b.m_actual);
}

void CNominalSize::WriteFields(ArchiveWrapper& ar) const
{
    // This method is const while the dimensions' Serialize may change its object, so local copies
    // are written.
    CDimension actual = m_actual;
    CDimension nominal = m_nominal;
    actual.Serialize(ar);
    nominal.Serialize(ar);
    ar.WriteUnsigned(static_cast<unsigned>(m_deleted));
    ar.WriteString(m_pureFraction);
    ar.WriteString(m_mixedFraction);
    ar.WriteString(m_metric);
}

// The order must mirror WriteFields exactly, as nothing in the stream marks the fields.
void CNominalSize::ReadFields(ArchiveWrapper& ar)
{
    m_actual.Serialize(ar);
    m_nominal.Serialize(ar);
    unsigned deleted = 0;
    ar.ReadUnsigned(deleted);
    m_deleted = deleted != 0 ? 1 : 0;
    ar.ReadString(m_pureFraction);
    ar.ReadString(m_mixedFraction);
    // "32mm" yields the unitless "32"; a name of two characters or fewer leaves m_unitlessMetric
    // as it was.
    ar.ReadString(m_metric);
    // The unit-less name is not stored: it is the metric name less its unit.
    if (m_metric.GetLength() > 2)
        m_unitlessMetric = m_metric.Left(m_metric.GetLength() - 2);
}

void CNominalSize::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(1);
        WriteFields(ar);
        return;
    }
    ReadSchemaVersion(ar, 1);
    ReadFields(ar);
}

void CNominalSize::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
        WriteFields(ar);
        return;
    }
    // Setting the top bit on both sides makes the test "schema 11 or later", whether or not the
    // schema carries that bit. Schema 10 becomes 0x8000000A and has no flag to read; schema 15
    // becomes 0x8000000F and must be followed by a zero.
    if ((ar.GetObjectSchema() | 0x80000000u) >= 0x8000000Bu)
    {
        int flag = 0;
        ar.ReadInt(flag);
        if (flag != 0)
            ThrowBadSchema(ar);
    }
    ReadFields(ar);
}

void CNominalSize::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    Serialize(static_cast<ArchiveWrapper&>(wrapper));
}

std::shared_ptr<CNominalSize> NewNominalSize()
{
    return std::make_shared<CNominalSize>();
}
