/*
 * Loads one stock item with its layouts and parts. The base class fixes the order of the stored
 * fields and lets the derived classes read the stock row and the trailing fields through two
 * virtual calls, both given the version read first. The item owns its layouts, while parts are
 * plain pointers resolved through the current read context. Storing throws.
 */
#include "legacy/CLayoutPLI.h"

#include "legacy/LayoutReadContext.h"
#include "legacy/LegacyArchive.h"
#include "legacy/ReadLegacyStockRow.h"
#include "materials/CDimLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IDLSC.h"
#include "materials/ISGSC.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

namespace legacy
{
IMPLEMENT_SERIAL(CLayoutPLI, CObject, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDimLumberPLI, CLayoutPLI, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPLI, CLayoutPLI, VERSIONABLE_SCHEMA | 15)

namespace
{
// From this schema the item stores its version.
constexpr UINT VersionedSchema = 9;
} // namespace

void LoadPartNumbers(CArchive& ar, std::vector<CMilledPart*>& parts)
{
    int count = 0;
    ar >> count;
    // A negative count would skip the loop and pass for an empty list, so it is refused.
    if (count < 0)
        ThrowBadSchema(ar);
    const LayoutReadContext* context = LayoutReadContext::Current();
    for (int i = 0; i < count; ++i)
    {
        int number = 0;
        // Each number is read even without a context, because the fields behind the list can only
        // be reached by reading past it.
        ar >> number;
        if (context)
            parts.push_back(context->ResolvePart(ar, number));
    }
}

void SkipText(CArchive& ar)
{
    CString ignored;
    ar >> ignored;
}

CLayoutPLI::CLayoutPLI() = default;
CLayoutPLI::~CLayoutPLI() = default;

void CLayoutPLI::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    m_read = 1;
    const int version = ReadVersionFromSchema(ar, VersionedSchema, NewestVersion);
    LoadStockRow(ar, version);
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        m_layouts.push_back(ReadOwned<CTopLevelLayout>(ar, RUNTIME_CLASS(CTopLevelLayout)));
    LoadPartNumbers(ar, m_parts);
    ResolveDuplicates();
    LoadTrailingFields(ar, version);
}

// Runs after the whole list is read, since a layout may name one stored behind it. Duplicate id 0
// means none. If the third layout has duplicate id 1, it is pointed at the layout whose id is 1;
// an id found nowhere gives null.
void CLayoutPLI::ResolveDuplicates()
{
    for (const auto& layout : m_layouts)
        if (layout->GetDuplicateId() != 0)
            layout->SetDuplicateOf(FindLayoutById(layout->GetDuplicateId()));
}

CTopLevelLayout* CLayoutPLI::FindLayoutById(int id) const
{
    // If an id occurs twice, the first layout in stored order wins.
    for (const auto& layout : m_layouts)
        if (layout->GetId() == id)
            return layout.get();
    return nullptr;
}

CDimLumberPLI::CDimLumberPLI() = default;
CDimLumberPLI::~CDimLumberPLI() = default;

std::shared_ptr<IOptimizableSize> CDimLumberPLI::GetStockRow() const
{
    return m_stockRow;
}

std::shared_ptr<IOptimizableMaterial> CDimLumberPLI::GetMaterial() const
{
    return m_material;
}

void CDimLumberPLI::LoadStockRow(CArchive& ar, int version)
{
    m_stockRow = ReadLegacyStockRow<IDLSC>(ar, version, &CreateDefaultDLSC, &ReadDLSC);
}

void CDimLumberPLI::LoadTrailingFields(CArchive& ar, int version)
{
    ar >> m_amount;
    // Version 0 has no second amount, so m_amount2 stays 0 and the text follows directly.
    if (version != 0)
        ar >> m_amount2;
    SkipText(ar);
}

CSGPLI::CSGPLI() = default;
CSGPLI::~CSGPLI() = default;

std::shared_ptr<IOptimizableSize> CSGPLI::GetStockRow() const
{
    return m_stockRow;
}

std::shared_ptr<IOptimizableMaterial> CSGPLI::GetMaterial() const
{
    return m_material;
}

void CSGPLI::LoadStockRow(CArchive& ar, int version)
{
    m_stockRow = ReadLegacyStockRow<ISGSC>(ar, version, &CreateDefaultSGSC, &ReadSGSC);
}

void CSGPLI::LoadTrailingFields(CArchive& ar, int /*version*/)
{
    ar >> m_amount;
    SkipText(ar);
}
}
