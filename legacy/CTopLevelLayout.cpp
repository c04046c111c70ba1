#include "legacy/CTopLevelLayout.h"

#include "diagrams/StockSpec.h"
#include "foundation/PreferenceIds.h"
#include "foundation/RealArchive.h"
#include "foundation/UserPrefsBase.h"
#include "legacy/CLocalOptimizer.h"
#include "legacy/LayoutReadContext.h"
#include "legacy/LegacyArchive.h"
#include "materials/CSawSetupEx.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

namespace legacy
{
IMPLEMENT_SERIAL(CTopLevelLayout, CLayout, VERSIONABLE_SCHEMA | 15)

namespace
{
// From this schema the layout stores a version, its copies and identities.
constexpr UINT VersionedBodySchema = 6;
constexpr int FlagVersion = 2;
constexpr int TaggedOptimizerVersion = 2;
constexpr int FlagsVersion = 3;
constexpr int ThirdFlagVersion = 4;
// Each padded part adds this many cuts: one on every side.
constexpr int PaddingCutsPerPart = 4;
constexpr int TrimCutsPerSide = 2;
// The strategy for other materials under which a new setting keeps its flag.
constexpr int FlaggedPacking = 1;

int ReadInt(CArchive& ar)
{
    int value = 0;
    ar >> value;
    return value;
}

bool IsPositive(const CDimension& length)
{
    return CDimension().IsLess(length);
}
} // namespace

CTopLevelLayout::CTopLevelLayout()
{
    m_cut.topLevel = true;
}

CTopLevelLayout::~CTopLevelLayout() = default;

void CTopLevelLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    const LayoutDepthGuard depth(ar);
    LoadNode(ar);
    LoadBody(ar);
    const LayoutReadContext* context = LayoutReadContext::Current();
    if (!m_localOptimizer && context)
        m_localOptimizer = CreateDefaultLocalOptimizer(context->GetPackingOther() == FlaggedPacking);
    if (context)
        RebuildLists();
}

void CTopLevelLayout::LoadBody(CArchive& ar)
{
    if (StoredSchema(ar) < VersionedBodySchema)
    {
        unsigned ignored = 0;
        ar >> ignored;
        m_flag = 1;
        return;
    }
    const int version = ReadInt(ar);
    // A later body than any old program wrote would be misread field by field.
    if (version < 0 || version > NewestVersion)
        ThrowBadSchema(ar);
    if (version < FlagsVersion)
        ReadInt(ar);
    m_extraCopies = ReadInt(ar);
    if (m_extraCopies < 0)
        ThrowBadSchema(ar);
    m_duplicateId = ReadInt(ar);
    m_id = ReadInt(ar);
    m_flag = version < FlagVersion ? 1 : ReadInt(ar);
    if (version == TaggedOptimizerVersion)
    {
        m_localOptimizer = ReadLocalOptimizer(ar);
        LoadAlternatives(ar);
    }
    else if (version >= FlagsVersion)
    {
        bool ignored = false;
        ar >> ignored >> ignored;
        if (version >= ThirdFlagVersion)
            ar >> ignored;
        ReadInt(ar);
        auto setting = std::make_shared<CLocalOptimizer>();
        RealArchive wrapper(ar);
        setting->LoadThrough(wrapper);
        m_localOptimizer = setting;
        LoadAlternatives(ar);
    }
}

void CTopLevelLayout::LoadAlternatives(CArchive& ar)
{
    m_selectedStyle = ReadInt(ar);
    ReadInt(ar);
    ReadInt(ar);
    const int count = ReadInt(ar);
    if (count < 0)
        ThrowBadSchema(ar);
    for (int i = 0; i < count; ++i)
    {
        const int key = ReadInt(ar);
        const int present = ReadInt(ar);
        if (present == 0)
        {
            m_alternatives[key].reset();
            continue;
        }
        auto alternative = ReadOwned<CTopLevelLayout>(ar, RUNTIME_CLASS(CTopLevelLayout));
        const int style = alternative->m_localOptimizer ? alternative->m_localOptimizer->GetStyle() : key;
        m_alternatives[style] = std::move(alternative);
    }
}

void CTopLevelLayout::RebuildLists()
{
    m_parts.clear();
    m_placedParts.clear();
    CollectParts(m_parts);
    CollectPlacedParts(m_placedParts);
}

int CTopLevelLayout::GetStyle() const
{
    return m_localOptimizer ? m_localOptimizer->GetStyle() : 0;
}

// A layout stored without alternatives (older bodies have none) stands for its own style: its
// parts would otherwise be lost with the conversion.
bool CTopLevelLayout::HasLayoutForStyle(int style) const
{
    if (m_alternatives.empty())
        return style == GetStyle();
    const auto found = m_alternatives.find(style);
    return found != m_alternatives.end() && found->second;
}

const CTopLevelLayout* CTopLevelLayout::GetLayoutForStyle(int style) const
{
    const CTopLevelLayout* source = this;
    if (m_duplicateOf && style == 0)
        source = m_duplicateOf;
    if (source->m_alternatives.empty())
        return style == source->GetStyle() ? source : nullptr;
    const auto found = source->m_alternatives.find(style);
    return found != source->m_alternatives.end() ? found->second.get() : nullptr;
}

void CTopLevelLayout::SetStock(const std::shared_ptr<IOptimizableSize>& stock)
{
    m_stock = stock;
    for (auto& [style, alternative] : m_alternatives)
        if (alternative)
            alternative->SetStock(stock);
}

void CTopLevelLayout::SetMaterial(const std::shared_ptr<IOptimizableMaterial>& material)
{
    m_material = material;
    for (auto& [style, alternative] : m_alternatives)
        if (alternative)
            alternative->SetMaterial(material);
}

StockSpec CTopLevelLayout::GetStockSpec() const
{
    return StockSpec(m_material, m_stock, m_material && !m_material->IsSheetStock());
}

bool CTopLevelLayout::CountsPadding(bool countPadding, const StockSpec& stock) const
{
    if (!countPadding)
        return false;
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs && prefs->GetBool(PrefId::ReportsCountPadding) &&
           !stock.GetSawSetup().GetPadding().IsEqual(CDimension());
}

int CTopLevelLayout::GetCutCount(bool countPadding) const
{
    const StockSpec stock = GetStockSpec();
    int count = 0;
    if (IsPositive(stock.GetTBTrim()))
        count += TrimCutsPerSide;
    if (IsPositive(stock.GetLRTrim()))
        count += TrimCutsPerSide;
    count += CountCuts();
    if (CountsPadding(countPadding, stock))
        count += PaddingCutsPerPart * static_cast<int>(m_parts.size());
    return count;
}

double CTopLevelLayout::GetCutLength(bool countPadding) const
{
    const StockSpec stock = GetStockSpec();
    double length = 0;
    if (IsPositive(stock.GetTBTrim()))
        length += TrimCutsPerSide * stock.GetStockLength().GetInches();
    if (IsPositive(stock.GetLRTrim()))
        length += TrimCutsPerSide * m_width.GetInches();
    length += SumCutLength();
    if (CountsPadding(countPadding, stock))
        for (const CMilledPart* part : m_parts)
            length += 2 * part->GetFinalCutWidth().GetInches() + 2 * part->GetRoughCutLength().GetInches();
    return length;
}
}
