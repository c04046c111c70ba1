/*
 * Reads one stored layout tree of the old optimizer and answers for its copies in other geometry
 * styles, its parts and its cut totals. Serialize takes the tree first, then a body whose fields
 * depend on schema and version, and fills the part lists last if a LayoutReadContext is in force.
 * Alternatives are whole layouts of the same class in a map by style, and cloning, restyling and
 * look-ups work through that map. Stock and material come from SetStock and SetMaterial instead of
 * the archive; trims and saw setup are taken from them through GetStockSpec.
 */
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

#include <algorithm>
#include <typeinfo>

namespace legacy
{
// The versionable bit lets objects stored under other schemas than 15 reach Serialize; LoadBody
// then branches on the stored number with that bit masked off.
IMPLEMENT_SERIAL(CTopLevelLayout, CLayout, VERSIONABLE_SCHEMA | 15)

namespace
{
// From this schema the layout stores a version, its copies and identities.
constexpr UINT VersionedBodySchema = 6;
// Versions 0 and 1 store neither the flag nor a setting. Version 2 adds both, the setting through
// ReadLocalOptimizer; from version 3 the setting is a plain CLocalOptimizer body behind skipped
// fields, and version 4 skips one more.
constexpr int FlagVersion = 2;
constexpr int TaggedOptimizerVersion = 2;
constexpr int FlagsVersion = 3;
constexpr int ThirdFlagVersion = 4;
// Each padded part adds this many cuts: one on every side.
constexpr int PaddingCutsPerPart = 4;
constexpr int TrimCutsPerSide = 2;
// The strategy for other materials under which a new setting keeps its flag.
constexpr int FlaggedPacking = 1;
constexpr int StandardStyle = 0;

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

// Parts are alike when of one class with the same ID and copies.
bool ArePartsEqual(const CMilledPart* a, const CMilledPart* b)
{
    if (!a || !b)
        return a == b;
    return typeid(*a) == typeid(*b) && a->GetPartID() == b->GetPartID() && a->GetCopies() == b->GetCopies();
}

// One fixed order consistent with that likeness: class, then ID, then copies.
bool PartPrecedes(const CMilledPart* a, const CMilledPart* b)
{
    if (!a || !b)
        return !a && b;
    if (typeid(*a) != typeid(*b))
        return typeid(*a).before(typeid(*b));
    if (a->GetPartID() != b->GetPartID())
        return a->GetPartID().Precedes(b->GetPartID());
    return a->GetCopies() < b->GetCopies();
}

// The vectors come by value because sorting must not disturb the callers' lists. Order is ignored
// but repeats count: A, A, B against A, B, B has equal sizes yet differs at the second sorted
// place.
bool HaveSameParts(std::vector<CMilledPart*> a, std::vector<CMilledPart*> b)
{
    if (a.size() != b.size())
        return false;
    std::sort(a.begin(), a.end(), PartPrecedes);
    std::sort(b.begin(), b.end(), PartPrecedes);
    return std::equal(a.begin(), a.end(), b.begin(), ArePartsEqual);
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
    // Bodies before version 2 leave the setting null. Without a context there is no packing
    // strategy to derive a default from, so it stays null and GetStyle answers 0.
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
        // A layout is filed under the style of its own setting; the stored key serves only an
        // empty entry or a layout without a setting. If two layouts give one style, the later
        // replaces the earlier.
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

bool CTopLevelLayout::HoldsNoAlternative() const
{
    return std::none_of(m_alternatives.begin(), m_alternatives.end(),
                        [](const auto& entry) { return entry.second != nullptr; });
}

// A layout that holds no alternative layout (older bodies store none; look-ups leave empty
// entries) stands for its own style: its parts would otherwise be lost with the conversion.
bool CTopLevelLayout::HasLayoutForStyle(int style) const
{
    if (HoldsNoAlternative())
        return style == GetStyle();
    const auto found = m_alternatives.find(style);
    return found != m_alternatives.end() && found->second;
}

std::unique_ptr<CTopLevelLayout> CTopLevelLayout::GetLayoutForStyle(int style)
{
    if (m_duplicateOf && style == StandardStyle)
    {
        // Only the one link is followed: a damaged file may link layouts in a ring.
        auto repeated = m_duplicateOf->CopyOwnLayoutForStyle(style);
        if (repeated)
            repeated->m_extraCopies = 0;
        return repeated;
    }
    return CopyOwnLayoutForStyle(style);
}

std::unique_ptr<CTopLevelLayout> CTopLevelLayout::CopyOwnLayoutForStyle(int style)
{
    if (HoldsNoAlternative() && style == GetStyle())
        return CloneWithAlternatives(true);
    // The subscript inserts an empty entry for an unknown style, which is why HoldsNoAlternative
    // tests the pointers and not the size of the map.
    const auto& entry = m_alternatives[style];
    return entry ? entry->CloneWithAlternatives(true) : nullptr;
}

std::unique_ptr<CTopLevelLayout> CTopLevelLayout::CloneTree() const
{
    auto copy = std::make_unique<CTopLevelLayout>();
    copy->m_stock = m_stock;
    copy->m_material = m_material;
    copy->m_localOptimizer = m_localOptimizer ? m_localOptimizer->Clone() : nullptr;
    // Without stock attached the net size is not known: the stored size stands for it.
    const StockSpec stock = GetStockSpec();
    copy->m_width = m_stock ? stock.GetNetSizeA() : m_width;
    copy->m_length = m_stock ? stock.GetNetSizeB() : m_length;
    copy->m_cut.firstCut = stock.GetSawSetup().GetFirstCutDirection();
    // Both style calls go through KeepOwnStyle, which acts only on a layout with a part leaf, so
    // they come before CopyChildrenFrom brings the tree over.
    switch (m_cut.styleKind)
    {
    case RipStyleKind:
    case CrossCutStyleKind:
        copy->ApplyRipStyle(m_cut.styleValue == CLayout::OrientationAlongLength,
                            m_cut.styleKind == CrossCutStyleKind, false);
        break;
    case SideOffcutStyleKind:
    case BottomOffcutStyleKind:
        copy->SetOffcutStyle(m_cut.styleKind == BottomOffcutStyleKind);
        // An off-cut layout keeps its own stored size, replacing the net size set above.
        copy->m_width = m_width;
        copy->m_length = m_length;
        break;
    default:
        break;
    }
    // Only pointers are copied: the clone refers to the same milled parts, and neither layout owns
    // them.
    copy->m_parts = m_parts;
    copy->m_extraCopies = m_extraCopies;
    copy->m_duplicateOf = m_duplicateOf;
    copy->m_flag = m_flag;
    copy->m_cut = m_cut;
    copy->CopyChildrenFrom(*this, nullptr);
    // Collected anew from the copied tree, because this layout's list refers to its own placed
    // parts.
    copy->m_placedParts.clear();
    copy->CollectPlacedParts(copy->m_placedParts);
    return copy;
}

std::unique_ptr<CTopLevelLayout> CTopLevelLayout::CloneWithAlternatives(bool withAlternatives) const
{
    auto copy = CloneTree();
    // AddAlternative clones each alternative without alternatives of its own, so the copy is one
    // level deep, and alternatives with equal parts are merged.
    if (withAlternatives)
        for (const auto& [key, alternative] : m_alternatives)
            copy->AddAlternative(key, alternative.get());
    return copy;
}

// Take equal parts under keys 0 and 2, added in that order. Key 0 is stored first. For key 2 the
// search finds 0: if the saw setup prefers style 2, the layout moves there and 0 is left empty;
// otherwise 0 keeps it and 2 becomes an empty entry. A layout with new parts replaces whatever the
// key held.
void CTopLevelLayout::AddAlternative(int key, const CTopLevelLayout* layout)
{
    if (!layout)
    {
        m_alternatives[key].reset();
        return;
    }
    if (HasNoAlternativeWithSameParts(*layout))
    {
        auto copy = layout->CloneTree();
        // CloneTree cloned the setting too, so changing its style here leaves the source layout's
        // setting alone.
        if (key == StandardStyle && copy->m_localOptimizer)
            copy->m_localOptimizer->SetStyle(StandardStyle);
        m_alternatives[key] = std::move(copy);
        return;
    }
    const std::optional<int> same = FindAlternativeWithSameParts(*layout);
    if (key != StandardStyle && key == GetStockSpec().GetSawSetup().GetGeometryStyle())
    {
        // The parts are kept already: they move to the style preferred.
        if (*same != key)
        {
            auto moved = std::move(m_alternatives[*same]);
            m_alternatives[key] = std::move(moved);
        }
        return;
    }
    // Only another entry holds the parts: this key must not drop them where they are.
    if (*same != key)
        m_alternatives[key].reset();
}

std::optional<int> CTopLevelLayout::FindAlternativeWithSameParts(const CTopLevelLayout& layout) const
{
    for (const auto& [key, alternative] : m_alternatives)
        if (alternative && HaveSameParts(alternative->m_parts, layout.m_parts))
            return key;
    return std::nullopt;
}

bool CTopLevelLayout::HasNoAlternativeWithSameParts(const CTopLevelLayout& layout) const
{
    return !FindAlternativeWithSameParts(layout).has_value();
}

// Must run before the caller changes m_cut: both the remembered kind and the clone made by
// AddAlternative take the cut as it stands. A key that exists blocks a new copy even if its entry
// is empty.
void CTopLevelLayout::KeepOwnStyle(bool addAlternative)
{
    const int style = GetStyle();
    if (!m_partLeaf || m_alternatives.count(style) != 0)
        return;
    m_selectedStyle = m_cut.styleKind;
    if (addAlternative)
        AddAlternative(style, this);
}

void CTopLevelLayout::ApplyRipStyle(bool flag, bool crossCut, bool addAlternative)
{
    KeepOwnStyle(addAlternative);
    m_cut.styleKind = crossCut ? CrossCutStyleKind : RipStyleKind;
    const int firstCut = GetStockSpec().GetSawSetup().GetFirstCutDirection();
    const int direction = firstCut != CSawSetupEx::FirstCutAny ? firstCut
                          : flag                               ? CLayout::OrientationAlongLength
                                                               : CLayout::OrientationAcrossWidth;
    // CloneTree compares this value with OrientationAlongLength to pass the same choice on as the
    // flag.
    m_cut.styleValue = direction;
    m_cut.orientation = direction;
}

void CTopLevelLayout::SetOffcutStyle(bool bottom)
{
    KeepOwnStyle(true);
    m_cut.styleKind = bottom ? BottomOffcutStyleKind : SideOffcutStyleKind;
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

// Built afresh from the attached pointers on each call, so a change by SetStock or SetMaterial
// shows in the next count. Without a material the last argument is false.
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

// With both trims, 5 cuts in the tree and 3 padded parts the total is 2 + 2 + 5 + 12 = 21.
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

// Top and bottom trims run the stock's length, left and right trims the layout's own width: 96
// inches of length and 48 of width give 192 + 96 = 288 before the tree's cuts. Counted padding
// adds each part's perimeter, so a part of 10 by 20 adds 60.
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
