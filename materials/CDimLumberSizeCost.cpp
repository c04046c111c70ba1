/*
 * Creates the stored values of one board size and loads them from archives. A new object takes the
 * pricing scheme of the default unit text, and loading tries the versioned body first, then falls
 * back to two older field-by-field layouts told apart by the object schema.
 */
#include "materials/CDimLumberSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/NumberFormat.h"
#include "materials/CNominalSize.h"
#include "materials/KindBodyVersion.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CDimLumberSizeCost, CMaterialSizeCost, VERSIONABLE_SCHEMA | 15)

CDimLumberSizeCost::CDimLumberSizeCost()
    : PieceSizeCost(CreateDimLumberPricingScheme(MaterialText(TextId::DefaultDimLumberUnit)))
{
    // The lookup gives null for a text it does not know; board feet keep a new object from being
    // without a scheme.
    if (!m_scheme.Get())
        m_scheme.Replace(new CDLPSBoardFoot);
}

CDimLumberSizeCost::CDimLumberSizeCost(const CDimension& size, const CMoney& price) : CDimLumberSizeCost()
{
    SetSize(size);
    SetPrice(price);
}

const CDimension& CDimLumberSizeCost::GetSizeKey() const
{
    // A nominal size takes precedence over the row's own stored size.
    return GetNominalSize() ? GetNominalSize()->GetActualThickness() : GetSize();
}

CString CDimLumberSizeCost::GetInventoryText() const
{
    return IsUnlimited() ? CString(L"*") : FormatInteger(m_count);
}

void CDimLumberSizeCost::SerializeInline(ArchiveWrapper& ar)
{
    CMaterialSizeCost::SerializeInline(ar);
    if (KindBodyVersion::SerializeInline(ar, [&](int version) { SerializeKindBody(ar, version); }))
        return;
    // Setting the top bit makes schema 4 compare equal whether or not the archive reports it with
    // the versionable flag.
    const unsigned schema = ar.GetObjectSchema() | 0x80000000u;
    CDimension width, length;
    width.Serialize(ar);
    length.Serialize(ar);
    m_trimmedSize = TrimmedSize();
    m_trimmedSize.SetSizeA(width);
    m_trimmedSize.SetSizeB(length);
    // Schema 4 holds neither nominal width nor count. The nominal width is derived from the actual
    // one: with the default increment, 5.5 becomes 6.
    if (schema == 0x80000004u)
    {
        m_scheme.Read(ar, RUNTIME_CLASS(CDimLumberPS));
        m_nominalWidth = width + CDimension::FromInches(
                                     MaterialPrefs::GetDouble(MaterialPrefs::NominalWidthIncrement, 0.5));
        return;
    }
    m_nominalWidth.Serialize(ar);
    m_scheme.Read(ar, RUNTIME_CLASS(CDimLumberPS));
    int count = 0;
    ar.GetArchive() >> count;
    m_count = count;
}
