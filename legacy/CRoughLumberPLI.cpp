/*
 * Loads one rough-lumber stock item and totals the area and perimeter of the parts placed on it.
 * The parts are plain pointers that the item does not own, and both totals are worked out from
 * them on each call. Storing throws.
 */
#include "legacy/CRoughLumberPLI.h"

#include "legacy/CLayoutPLI.h"
#include "legacy/LegacyArchive.h"
#include "legacy/ReadLegacyStockRow.h"
#include "materials/CRoughLumber.h"
#include "materials/IRLSC.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

namespace legacy
{
IMPLEMENT_SERIAL(CRoughLumberPLI, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr UINT VersionedSchema = 9;
constexpr int PartsVersion = 3;
} // namespace

CRoughLumberPLI::CRoughLumberPLI() = default;
CRoughLumberPLI::~CRoughLumberPLI() = default;

void CRoughLumberPLI::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    m_read = 1;
    const int version = ReadVersionFromSchema(ar, VersionedSchema, NewestVersion);
    m_stockRow = ReadLegacyStockRow<IRLSC>(ar, version, &CreateDefaultRLSC, &ReadRLSC);
    ar >> m_amount;
    SkipText(ar);
    // Only version 3 stores parts; for older items the list stays empty and both totals are 0.
    if (version == PartsVersion)
        LoadPartNumbers(ar, m_parts);
}

double CRoughLumberPLI::GetPlacedArea() const
{
    double area = 0;
    // A part of 10 by 20 inches with 3 placed copies adds 600 square inches.
    for (const CMilledPart* part : m_parts)
        area += part->GetFinalCutWidth().GetInches() * part->GetFinalCutLength().GetInches() *
                part->GetPlacedCopies();
    return area;
}

double CRoughLumberPLI::GetPlacedPerimeter() const
{
    double perimeter = 0;
    // The same part adds (20 + 40) * 3 = 180 inches; a part with no placed copies adds nothing.
    for (const CMilledPart* part : m_parts)
        perimeter += (2 * part->GetFinalCutWidth().GetInches() + 2 * part->GetFinalCutLength().GetInches()) *
                     part->GetPlacedCopies();
    return perimeter;
}
}
