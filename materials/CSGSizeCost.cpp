/*
 * Supplies the sheet-good side of a stock size record: default sizes, the inventory text and the
 * loading of older files. Construction settles on a pricing scheme first and then fills in the
 * sizes. Loading tries the versioned body and falls back to the older field order only when that
 * declines.
 */
#include "materials/CSGSizeCost.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/DefaultStockSizes.h"
#include "materials/KindBodyVersion.h"
#include "materials/MaterialTexts.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CSGSizeCost, CMaterialSizeCost, VERSIONABLE_SCHEMA | 15)

CSGSizeCost::CSGSizeCost()
    : PieceSizeCost(CreateSheetGoodPricingScheme(MaterialText(TextId::DefaultSheetGoodUnit)))
{
    if (!m_scheme.Get())
        m_scheme.Replace(new CSGPSSheet);
    // The constructor with a size runs this one first and then replaces the default thickness.
    SetSize(GetDefaultThickness());
}

CSGSizeCost::CSGSizeCost(const CDimension& size, const CMoney& price) : CSGSizeCost()
{
    SetSize(size);
    SetPrice(price);
    m_trimmedSize.SetSizeA(GetDefaultSheetWidth());
    m_trimmedSize.SetSizeB(GetDefaultSheetLength());
}

CString CSGSizeCost::GetNominalSizeText() const
{
    return MaterialText(TextId::NotApplicable);
}

CString CSGSizeCost::GetInventoryText() const
{
    if (IsUnlimited())
        return L"*";
    CString text;
    text.Format(L"%d", m_count);
    return text;
}

void CSGSizeCost::SerializeInline(ArchiveWrapper& ar)
{
    CMaterialSizeCost::SerializeInline(ar);
    if (KindBodyVersion::SerializeInline(ar, [&](int version) { SerializeKindBody(ar, version); }))
        return;
    const unsigned schema = ar.GetObjectSchema() | 0x80000000u;
    CDimension width, length;
    width.Serialize(ar);
    length.Serialize(ar);
    // Starting from a fresh value drops any trim settings the record held before the load.
    m_trimmedSize = TrimmedSize();
    m_trimmedSize.SetSizeA(width);
    m_trimmedSize.SetSizeB(length);
    m_scheme.Read(ar, RUNTIME_CLASS(CSheetGoodPS));
    // Schema 4 ends after the scheme; the count then keeps its present value.
    if (schema == 0x80000004u)
        return;
    int count = 0;
    ar.GetArchive() >> count;
    m_count = count;
}
