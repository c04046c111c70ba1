/*
 * Implements the arithmetic and bookkeeping of a milled part: sizes, copy counts, material choice,
 * texts and change flags. GetEffectiveMaterial turns the material mode into an actual material or
 * null, and banding, rotation, padding and names branch on that result. Final-cut sizes are
 * computed on each call, whereas rough-cut sizes are stored by UpdateRoughCutSize, which has to
 * run before MayRotate or the rough-size getters give current answers. For edits, GetChangeFlags
 * and GetChangeExtraFlags compare the part with its edited version, and ApplyEdit hands both to
 * the document.
 */
#include "project/CMilledPart.h"

#include "commands/UpdateHint.h"
#include "foundation/CParseField.h"
#include "foundation/IdentityMapper.h"
#include "foundation/ResourceText.h"
#include "materials/CMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DefaultStockSizes.h"
#include "materials/GrainInfo.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialPrefs.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/IPartsDoc.h"
#include "project/MaterialRelink.h"
#include "project/PartTexts.h"
#include "project/ProjectMaterialRoles.h"

IMPLEMENT_SERIAL(CMilledPart, CPartEx, VERSIONABLE_SCHEMA | 15)

namespace
{
const CDimension OneInch = CDimension::FromFixedValue(CDimension::UnitsPerInch);
// The extra-flags bit that says part data shown on the diagrams changed.
constexpr uint64_t DiagramPartData = 0x400;
constexpr uint64_t BandingChangeFlags = HintFlags::PartBanding2 | HintFlags::PartBanding |
                                        HintFlags::PartReports | HintFlags::PartsAndMaterials |
                                        HintFlags::Pricing | HintFlags::BillOfMaterials;
constexpr uint64_t OptimizationChangeFlags =
    HintFlags::PartReports | HintFlags::PartsAndMaterials | HintFlags::Pricing | HintFlags::BillOfMaterials;
// MayRotate tests for these two rules by value; any other rule number falls through to its last
// line, which ignores grain.
constexpr int RotationRuleNoGrain = 0;
constexpr int RotationRuleNoGrainAndAllowed = 1;
const wchar_t* const LongSeparator = L"-------------------";
const wchar_t* const ShortSeparator = L"---";

CString CountText(PartCount count)
{
    // The cast makes the argument match %lld, because a variadic call does not convert it to the
    // type the format expects.
    CString text;
    text.Format(L"%lld", static_cast<long long>(count));
    return text;
}

CString FillAOfB(const CString& pattern, PartCount a, PartCount b)
{
    CString text;
    // FormatMessage uses numbered inserts, so a translated pattern may put the second count before
    // the first.
    text.FormatMessage(pattern.GetString(), CountText(a).GetString(), CountText(b).GetString());
    return text;
}

CString MaterialKindText(int code, bool abbreviated)
{
    int id = 0;
    switch (code)
    {
    case MaterialKindCode::RoughLumber:
        id = PartText::RoughLumber;
        break;
    case MaterialKindCode::DimLumber:
        id = PartText::DimLumber;
        break;
    case MaterialKindCode::SheetGood:
        id = PartText::SheetGood;
        break;
    case MaterialKindCode::PrimaryRole:
        id = PartText::PrimaryMaterial;
        break;
    case MaterialKindCode::SecondaryRole:
        id = PartText::SecondaryMaterial;
        break;
    default:
        // Code 0, which GetMaterialKindCode returns when there is no own material or the mode is
        // unknown, ends here as an empty text.
        return CString();
    }
    return abbreviated ? GetResourceHeaderText(id) : GetResourceText(id);
}
} // namespace

CMilledPart::CMilledPart()
    : m_thickness(GetDefaultThickness()), m_width(OneInch), m_length(OneInch),
      m_material(GetDefaultMilledMaterial())
{
}

CMilledPart::CMilledPart(const CPartID& id)
    : CPartEx(id), m_thickness(GetDefaultThickness()), m_width(OneInch), m_length(OneInch),
      m_material(GetDefaultMilledMaterial())
{
}

CMilledPart::CMilledPart(const CMilledPart& other) : CMilledPart()
{
    CMilledPart::CopyFrom(other);
}

CMilledPart::~CMilledPart() = default;

CPartEx* CMilledPart::Clone() const
{
    return Duplicate();
}

CMilledPart* CMilledPart::Duplicate() const
{
    return new CMilledPart(*this);
}

// Copies what the user entered and the copy counters, but not the results of layout work. The
// material pointer is shared, so both parts refer to the same material object afterwards. A new
// field must be added here too, since the copy constructor and Duplicate rely on this method.
void CMilledPart::CopyFrom(const CMilledPart& other)
{
    CPartEx::CopyFrom(other);
    m_thickness = other.m_thickness;
    m_width = other.m_width;
    m_length = other.m_length;
    m_material = other.m_material;
    m_materialMode = other.m_materialMode;
    m_canRotate = other.m_canRotate;
    m_banding = other.m_banding;
    m_placedCopies = other.m_placedCopies;
    m_pinnedCopies = other.m_pinnedCopies;
    m_draggedOffCopies = other.m_draggedOffCopies;
    m_userFields = other.m_userFields;
    m_outline = other.m_outline.Clone();
    // Rough sizes and the skip reason start over in the copy; run UpdateRoughCutSize before
    // reading the rough sizes.
    m_roughCutWidth = CDimension();
    m_roughCutLength = CDimension();
    m_skippedPartInfo.Clear();
}

uint64_t CMilledPart::GetListHintFlag() const
{
    return HintFlags::MilledParts;
}

CString CMilledPart::GetKindNoun() const
{
    return GetResourceText(PartText::KindPart);
}

bool CMilledPart::TakesBanding() const
{
    const auto material = GetEffectiveMaterial();
    return material && material->TakesBanding();
}

// Compares finished areas strictly, so of two parts with equal area neither is larger than the
// other.
bool CMilledPart::IsLargerThan(const CMilledPart& other) const
{
    // Widening the first factor before multiplying keeps the product of two fixed-point values in
    // 64 bits.
    const int64_t area = static_cast<int64_t>(m_width.GetFixedValue()) * m_length.GetFixedValue();
    const int64_t otherArea =
        static_cast<int64_t>(other.m_width.GetFixedValue()) * other.m_length.GetFixedValue();
    return area > otherArea;
}

CDimension CMilledPart::GetFinalCutWidth() const
{
    // The banding works out the cut size from this part; when the effective material takes no
    // banding, stored banding is ignored and the finished width is the cut width.
    return TakesBanding() ? m_banding.GetFinalCutWidth(*this) : m_width;
}

CDimension CMilledPart::GetFinalCutLength() const
{
    return TakesBanding() ? m_banding.GetFinalCutLength(*this) : m_length;
}

double CMilledPart::GetArea() const
{
    return m_width.GetInches() * m_length.GetInches();
}

double CMilledPart::GetPerimeter() const
{
    return 2.0 * m_width.GetInches() + 2.0 * m_length.GetInches();
}

double CMilledPart::GetFinalCutArea() const
{
    return GetFinalCutWidth().GetInches() * GetFinalCutLength().GetInches();
}

// Caches the final-cut size plus saw padding on both sides. With a final cut of 10 by 20 inches
// and padding of 0.25, the rough cut is 10.5 by 20.5. Nothing refreshes these values when size,
// banding or material changes, so this must be called again after such a change. Without an
// effective material the padding is the default dimension.
void CMilledPart::UpdateRoughCutSize()
{
    const auto material = GetEffectiveMaterial();
    const CDimension padding = material ? material->GetSawSetup().GetPadding() : CDimension();
    const CDimension twice = padding.MultiplyBy(2);
    m_roughCutWidth = GetFinalCutWidth();
    m_roughCutWidth += twice;
    m_roughCutLength = GetFinalCutLength();
    m_roughCutLength += twice;
}

CString CMilledPart::FormatRoughWidth() const
{
    return m_roughCutWidth.Format();
}

CString CMilledPart::FormatRoughLength() const
{
    return m_roughCutLength.Format();
}

double CMilledPart::GetRoughCutArea() const
{
    return m_roughCutWidth.GetInches() * m_roughCutLength.GetInches();
}

double CMilledPart::GetRoughCutAreaWithKerf(const CDimension& kerf) const
{
    return (m_roughCutWidth.GetInches() + kerf.GetInches()) *
           (m_roughCutLength.GetInches() + kerf.GetInches());
}

double CMilledPart::GetRoughCutPerimeter() const
{
    return 2.0 * m_roughCutWidth.GetInches() + 2.0 * m_roughCutLength.GetInches();
}

double CMilledPart::GetPaddingStripLength() const
{
    return 2.0 * GetFinalCutWidth().GetInches() + 2.0 * m_roughCutLength.GetInches();
}

CString CMilledPart::FormatSizeText() const
{
    if (MaterialPrefs::GetBool(PartPref::DisplayWidthFirst, true))
        return m_width.Format() + L" x " + m_length.Format();
    return m_length.Format() + L" x " + m_width.Format();
}

// Both counters move by the same amount in opposite directions, so GetPlacedOrPinnedCopies is
// unchanged: 5 placed and 1 pinned become 3 and 3 for n = 2.
void CMilledPart::PinCopies(int n)
{
    m_pinnedCopies += n;
    m_placedCopies -= n;
}

// Pinned and dragged-off counts survive, so GetCopiesToOptimize gives the same number before and
// after.
void CMilledPart::ResetPlacement()
{
    m_placedCopies = 0;
    m_skippedPartInfo.Clear();
}

PartCount CMilledPart::GetPlacedOrPinnedCopies() const
{
    // The cast comes before the addition so that the sum is formed as a PartCount, not as an int.
    return static_cast<PartCount>(m_placedCopies) + m_pinnedCopies;
}

// Dragged-off copies still count as unplaced here, while GetCopiesToOptimize leaves them out. With
// 10 copies, 2 pinned, 1 dragged off and 7 placed, 1 copy is unplaced although all 7 copies to
// optimize are placed.
PartCount CMilledPart::GetUnplacedCopies() const
{
    return GetTotalCopies() - m_pinnedCopies - m_placedCopies;
}

PartCount CMilledPart::GetCopiesToOptimize() const
{
    return GetTotalCopies() - m_draggedOffCopies - m_pinnedCopies;
}

// Can be true together with HasUnplacedCopies: in that example 7 equals the 7 to optimize, but
// differs from the 8 that are not pinned.
bool CMilledPart::AreAllCopiesPlaced() const
{
    return m_placedCopies == GetCopiesToOptimize();
}

bool CMilledPart::HasUnplacedCopies() const
{
    return m_placedCopies != GetTotalCopies() - m_pinnedCopies;
}

bool CMilledPart::IsEntirelyUnplaced() const
{
    const PartCount total = GetTotalCopies();
    // A part with no copies has nothing left to place, so it must not be reported as unplaced even
    // though its placed count is 0.
    if (total - m_pinnedCopies == m_placedCopies || total == 0)
        return false;
    return GetPlacedOrPinnedCopies() == 0;
}

CString CMilledPart::FormatUnplacedOfTotal() const
{
    return FillAOfB(GetResourceText(PartText::AOfB), GetUnplacedCopies(), GetTotalCopies());
}

CString CMilledPart::FormatPlacedOfTotal() const
{
    return FillAOfB(GetResourceHeaderText(PartText::AOfB), GetPlacedOrPinnedCopies(), GetTotalCopies());
}

CSkippedPartInfo CMilledPart::GetSkippedPartInfo() const
{
    // Manual removal is derived from the counter and hides the stored reason, which shows again
    // once the dragged-off count returns to 0.
    if (m_draggedOffCopies != 0)
        return CSkippedPartInfo(CSkippedPartInfo::ManualEdit);
    return m_skippedPartInfo;
}

void CMilledPart::SetSkipReason(int reason)
{
    // ManualEdit is not stored because GetSkippedPartInfo derives it; storing it would leave it
    // behind after the dragged-off copies are cleared.
    if (reason == CSkippedPartInfo::ManualEdit || GetTotalCopies() == 0)
        return;
    m_skippedPartInfo.SetReason(reason);
}

// In the two role modes the material comes from the current project's roles, so the result can
// change without this part being touched. It is null for an unknown mode or when no roles are
// current, and callers have to check for that.
std::shared_ptr<CMilledMaterial> CMilledPart::GetEffectiveMaterial() const
{
    if (m_materialMode == MaterialMode::Own)
        return m_material;
    if (m_materialMode != MaterialMode::Primary && m_materialMode != MaterialMode::Secondary)
        return nullptr;
    const IProjectMaterialRoles* roles = GetCurrentProjectMaterialRoles();
    if (!roles)
        return nullptr;
    return m_materialMode == MaterialMode::Primary ? roles->GetPrimaryMaterial()
                                                   : roles->GetSecondaryMaterial();
}

void CMilledPart::SetOwnMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    m_material = material ? material : GetDefaultMilledMaterial();
}

// A role mode reports the role itself, not the kind of material behind it; AddPartStatistics uses
// the resolved material's kind instead.
int CMilledPart::GetMaterialKindCode() const
{
    switch (m_materialMode)
    {
    case MaterialMode::Own:
        return m_material ? m_material->GetTypeCode() : 0;
    case MaterialMode::Primary:
        return MaterialKindCode::PrimaryRole;
    case MaterialMode::Secondary:
        return MaterialKindCode::SecondaryRole;
    default:
        return 0;
    }
}

CString CMilledPart::GetMaterialTypeText() const
{
    return MaterialKindText(GetMaterialKindCode(), true);
}

CString CMilledPart::GetMaterialTypeFullText() const
{
    return MaterialKindText(GetMaterialKindCode(), false);
}

// Builds a newline-terminated list of three kinds, a separator and two roles. The separator takes
// up index 3, so a kind sits at its code minus 1 (SheetGood, code 3, at index 2), while a role
// sits at its code (PrimaryRole at 4).
CString CMilledPart::GetMaterialTypeChoices()
{
    CString choices;
    for (int code : {MaterialKindCode::RoughLumber, MaterialKindCode::DimLumber, MaterialKindCode::SheetGood})
        choices += MaterialKindText(code, true) + L"\n";
    choices += MaterialPrefs::GetBool(PartPref::AbbreviatedHeaders, false) ? ShortSeparator : LongSeparator;
    choices += L"\n";
    for (int code : {MaterialKindCode::PrimaryRole, MaterialKindCode::SecondaryRole})
        choices += MaterialKindText(code, true) + L"\n";
    return choices;
}

CString CMilledPart::GetMaterialChoices() const
{
    return m_material ? m_material->GetNameChoiceList() : CString();
}

CString CMilledPart::GetMaterialName() const
{
    const auto material = GetEffectiveMaterial();
    // A missing or deleted material is shown under the default sheet good's name; the part's own
    // reference is left as it is.
    if (!material || material->IsDeleted())
        return GetDefaultSheetGood()->GetName();
    return material->GetName();
}

bool CMilledPart::CanRotate() const
{
    const auto material = GetEffectiveMaterial();
    return material && material->AllowsPartRotation() != 0 && m_canRotate == 1;
}

bool CMilledPart::ForcesRotation() const
{
    const auto material = GetEffectiveMaterial();
    return material && material->GetGrainInfo().GetForceRotation();
}

// Tells whether turning the part is a free choice under the given rule. Rule 0 asks only for a
// material without grain, rule 1 also needs a nonzero rotation setting, and any other rule needs
// the setting to be exactly 1 whatever the grain.
bool CMilledPart::MayRotate(int rule) const
{
    // A forced turn is not a choice, and turning a square changes nothing. The test uses cached
    // rough sizes, which are also equal after CopyFrom resets them, so UpdateRoughCutSize has to
    // come first.
    if (ForcesRotation() || m_roughCutWidth.IsEqual(m_roughCutLength))
        return false;
    const auto material = GetEffectiveMaterial();
    if (!material || material->AllowsPartRotation() == 0)
        return false;
    const bool hasGrain = material->GetGrainInfo().HasGrain();
    if (rule == RotationRuleNoGrain)
        return !hasGrain;
    if (rule == RotationRuleNoGrainAndAllowed)
        return !hasGrain && m_canRotate != 0;
    return m_canRotate == 1;
}

// A part with forced rotation gives false both here and in MayRotate, so callers must treat it as
// a third case through ForcesRotation.
bool CMilledPart::KeepsOrientation(int rule) const
{
    return !MayRotate(rule) && !ForcesRotation();
}

void CMilledPart::SwapWidthAndLength()
{
    // Both values are saved first because the first setter overwrites one of them. The setters are
    // virtual, so a derived class can react to the change.
    const CDimension oldWidth = m_width;
    const CDimension oldLength = m_length;
    SetLength(oldWidth);
    SetWidth(oldLength);
    // The banding turns along with the size so that each band stays on its physical edge.
    m_banding.RotateQuarter();
}

// The choice depends on IsGluedUpPanel, not on TakesBanding: a part whose material takes no
// banding still returns its stored banding here, although its final-cut size ignores it.
const CPartBanding& CMilledPart::GetBanding() const
{
    return IsGluedUpPanel() ? CPartBanding::Empty() : m_banding;
}

std::vector<BandingLengthEntry> CMilledPart::GetBandingEdgeLengths() const
{
    return GetBanding().GetEdgeLengths(*this);
}

bool CMilledPart::BandingConsumesPart() const
{
    return GetBanding().ConsumesPart(*this);
}

CString CMilledPart::GetCustomText(unsigned fieldId) const
{
    // Looks up with find because indexing would insert an empty entry for an unknown field;
    // GetCustomDimension does the same.
    const auto found = m_userFields.texts.find(fieldId);
    return found == m_userFields.texts.end() ? CString() : found->second;
}

CDimension CMilledPart::GetCustomDimension(unsigned fieldId) const
{
    const auto found = m_userFields.lengths.find(fieldId);
    return found == m_userFields.lengths.end() ? CDimension() : found->second;
}

void CMilledPart::SetCustomText(unsigned fieldId, const CString& text)
{
    m_userFields.texts[fieldId] = text;
}

void CMilledPart::SetCustomDimension(unsigned fieldId, const CDimension& value)
{
    m_userFields.lengths[fieldId] = value;
}

void CMilledPart::SetDxfOutline(const DxfDrawing& drawing)
{
    m_outline = drawing;
    // Records the final-cut size of this moment in the outline, which lets DxfMatchesFinalCutSize
    // detect later changes to size, banding or material.
    m_outline.SetPartSize(GetFinalCutWidth(), GetFinalCutLength());
}

bool CMilledPart::DxfMatchesFinalCutSize() const
{
    // Without an outline there is nothing that could disagree with the part, so this counts as a
    // match.
    if (m_outline.IsEmpty())
        return true;
    return m_outline.GetPartLength().IsEqual(GetFinalCutLength()) &&
           m_outline.GetPartWidth().IsEqual(GetFinalCutWidth());
}

void CMilledPart::WriteExtraFields(std::vector<CParseField>& fields) const
{
    m_outline.StoreValues(fields);
}

// Reading starts at position, which is passed by reference, and must follow the order in which
// WriteExtraFields stored the values.
bool CMilledPart::ReadExtraFields(const std::vector<CParseField>& fields, size_t& position)
{
    return m_outline.LoadValues(fields, position);
}

CString CMilledPart::GetFullPartIdText(bool withComponent) const
{
    CString text;
    const auto component = GetComponent();
    // The component id comes first when wanted and present: component A and part 12 give A-12,
    // otherwise just 12.
    if (withComponent && component && !component->GetComponentId().IsEmpty())
        text = component->GetComponentId() + L"-";
    return text + GetPartID().Format(PartIDMode::Current);
}

// Builds the label from the id plus the optional blocks in a fixed order. Most blocks begin with a
// line break, but the copy count stays on the id's line and the subassembly follows the preceding
// text after a bar.
CString CMilledPart::GetLabelText(const PartLabelOptions& options, int copyNumber,
                                  const CString& prefix) const
{
    CString id = GetFullPartIdText(true);
    // The prefix applies only to parts that come from a component, so prefix C1 turns A-12 into
    // C1-A-12.
    if (IsFromComponent() && !prefix.IsEmpty())
        id = prefix + L"-" + id;
    CString text = GetResourceText(PartText::LabelPart) + L" " + id;
    if (options.showCopies)
    {
        CString copies;
        copies.FormatMessage(GetResourceText(PartText::LabelAOfB).GetString(),
                             CountText(copyNumber).GetString(), CountText(GetTotalCopies()).GetString());
        text += L"  " + copies;
    }
    if (options.showDimensions)
    {
        // Only width and length switch to final-cut values; the thickness shown is the part's own
        // in both cases.
        const CDimension width = options.dimensionsAsCut ? GetFinalCutWidth() : m_width;
        const CDimension length = options.dimensionsAsCut ? GetFinalCutLength() : m_length;
        const bool widthFirst = MaterialPrefs::GetBool(PartPref::DisplayWidthFirst, true);
        CString sizes = m_thickness.Format() + L" x " + (widthFirst ? width : length).Format() + L" x " +
                        (widthFirst ? length : width).Format();
        if (GetBanding().HasBandedEdge())
            sizes +=
                L"\n(" +
                GetBanding().FormatSummary(*this, MaterialPrefs::GetBool(PartPref::UseBandingCodes, true)) +
                L")";
        text += L"\n" + sizes;
    }
    if (options.showDescription)
        text += L"\n" + GetDescription() + L"  ";
    if (options.showSubAssembly)
        text += L"| " + GetResourceText(PartText::LabelSubAssembly) + L" " +
                (GetSubAssemblyRef() ? GetSubAssemblyRef()->GetName() : CString());
    if (options.showMaterialInfo)
    {
        const auto material = GetEffectiveMaterial();
        text += L"\n" + (material ? material->GetName() : CString());
    }
    if (options.showNotes && !GetNotesText().IsEmpty())
        text += L"\n" + GetNotesText();
    return text;
}

// Area and perimeter use the finished size and cover all copies, placed or not: 3 copies of 10 by
// 20 inches give 600 square inches and a perimeter total of 180.
PartStatistics CMilledPart::GetStatistics() const
{
    PartStatistics statistics;
    statistics.totalCopies = GetTotalCopies();
    statistics.unplacedCopies = GetUnplacedCopies();
    const auto total = static_cast<double>(statistics.totalCopies);
    statistics.totalArea = total * m_width.GetInches() * m_length.GetInches();
    statistics.totalPerimeter = total * GetPerimeter();
    return statistics;
}

PartStatistics& PartStatistics::operator+=(const PartStatistics& other)
{
    totalCopies += other.totalCopies;
    unplacedCopies += other.unplacedCopies;
    totalArea += other.totalArea;
    totalPerimeter += other.totalPerimeter;
    return *this;
}

// Takes and returns the totals by value, which suits a fold over a list of parts.
MaterialKindStatistics AddPartStatistics(MaterialKindStatistics totals, const CMilledPart& part)
{
    const auto material = part.GetEffectiveMaterial();
    const int kind = material ? material->GetTypeCode() : 0;
    // Kinds 1 to 3 map to slots 0 to 2, so a sheet good lands in slot 2. The range check keeps the
    // index valid and drops parts without a material, whose kind is 0.
    if (kind >= MaterialKindCode::RoughLumber && kind <= MaterialKindCode::SheetGood)
        totals[static_cast<size_t>(kind - MaterialKindCode::RoughLumber)] += part.GetStatistics();
    return totals;
}

// Materials are compared by pointer, so two separate objects with equal content count as
// different. Banding matters here only through the thickness it takes off the cut size.
bool CMilledPart::DiffersForOptimization(const CMilledPart& other) const
{
    return GetTotalCopies() != other.GetTotalCopies() || !m_thickness.IsEqual(other.m_thickness) ||
           !m_width.IsEqual(other.m_width) || !m_length.IsEqual(other.m_length) ||
           GetEffectiveMaterial() != other.GetEffectiveMaterial() || m_canRotate != other.m_canRotate ||
           m_banding.ThicknessDecrementsDiffer(other.m_banding);
}

// The edited part must be a milled part, since the cast is not checked. The result is 0 when none
// of the comparisons finds a difference.
uint64_t CMilledPart::GetChangeFlags(const CPartEx& editedPart) const
{
    const auto& edited = static_cast<const CMilledPart&>(editedPart);
    uint64_t flags = 0;
    if (BaseDiffersForLists(edited))
        flags |= HintFlags::PartReports;
    if (GetInfo() != edited.GetInfo())
        flags |= HintFlags::MilledParts;
    if (m_banding.Differs(edited.m_banding))
        flags |= BandingChangeFlags;
    // Band lengths follow the edges, so a new size affects the banding lists even if the banding
    // itself is unchanged.
    if (!m_width.IsEqual(edited.m_width) || !m_length.IsEqual(edited.m_length))
        flags |= HintFlags::PartBanding;
    if (DiffersForOptimization(edited))
        flags |= OptimizationChangeFlags;
    // Whatever else changed, the list of milled parts has to be refreshed as well.
    if (flags != 0)
        flags |= HintFlags::MilledParts;
    return flags;
}

// Collects the hints for diagrams. Changes in texts or banding only mark the displayed part data,
// while a difference that affects optimization adds the request to rebuild layouts. The edited
// part must be a milled part here too.
uint64_t CMilledPart::GetChangeExtraFlags(const CPartEx& editedPart) const
{
    const auto& edited = static_cast<const CMilledPart&>(editedPart);
    uint64_t flags = 0;
    if (BaseDiffersForLists(edited) || GetInfo() != edited.GetInfo() || m_banding.Differs(edited.m_banding))
        flags |= DiagramPartData;
    if (DiffersForOptimization(edited))
        return flags | ExtraHintFlags::RebuildLayouts;
    if (!m_width.IsEqual(edited.m_width) || !m_length.IsEqual(edited.m_length))
        flags |= DiagramPartData;
    return flags;
}

bool CMilledPart::IsSame(const CPartEx& otherPart) const
{
    if (!CPartEx::IsSame(otherPart))
        return false;
    const auto& other = static_cast<const CMilledPart&>(otherPart);
    // Outlines are not compared; a part that has one is never the same as another, so it is kept
    // apart even when all other data match.
    return m_outline.IsEmpty() && other.m_outline.IsEmpty() && m_thickness.IsEqual(other.m_thickness) &&
           m_width.IsEqual(other.m_width) && m_length.IsEqual(other.m_length) &&
           m_material == other.m_material && m_materialMode == other.m_materialMode &&
           m_canRotate == other.m_canRotate && GetInfo() == other.GetInfo() &&
           m_banding.Matches(other.m_banding);
}

void CMilledPart::ApplyEdit(IPartsDoc& doc, const CPartEx& edited)
{
    doc.EditMilledPart(*this, static_cast<const CMilledPart&>(edited));
}

void CMilledPart::RemapMaterials(const std::shared_ptr<IdentityMapper>& mapper)
{
    // The shared default prototype is kept as it is. If the mapper yields nothing, or something
    // that is not a milled material, the current reference stays.
    if (m_material && !m_material->IsDefaultPrototype())
        if (auto remapped =
                std::dynamic_pointer_cast<CMilledMaterial>(IdentityMapper::RemapRef(mapper, m_material)))
            m_material = remapped;
    m_banding.RemapMaterials(mapper);
}

// Replaces material references, banding first. Pinned copies select a separate lookup for both the
// banding and the own material.
void CMilledPart::RelinkMaterials()
{
    m_banding.RelinkMaterials(HasPinnedCopies());
    if (m_materialMode == MaterialMode::Primary || m_materialMode == MaterialMode::Secondary)
        m_material = GetDefaultMilledMaterial();
    else if (m_materialMode == MaterialMode::Own)
        m_material = HasPinnedCopies() ? RelinkPinnedMilledMaterial(m_material, true)
                                       : RelinkMilledMaterial(m_material);
}

CString GetEdgeBandingCode(const EdgeBandingChoice& edge)
{
    if (!edge.IsBanded())
        return CString();
    // A banded edge can still resolve to no material, which gives an empty code, just like an
    // unbanded edge.
    const auto material = edge.Resolve();
    return material ? material->GetBandingInfo().GetCode() : CString();
}
