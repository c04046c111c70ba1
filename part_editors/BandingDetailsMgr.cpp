/*
 * Keeps the banding choice of the four edges of the edited parts, takes changes from the page and
 * shows the result there again. Reload fills a status and a material record per edge,
 * RecomputeAllEdges condenses the banded edges into one all-edges choice, and Update sends this
 * state to the page. With one part, an edit runs a command on a changed clone at once and loads
 * the part again. With several, it only alters the records, which ApplyEditsToCopy later writes
 * into a part's copy. BeginEdit must come first there, since nothing is written until m_editBegun
 * is set.
 */
#include "part_editors/BandingDetailsMgr.h"

#include "commands/CmdHistory.h"
#include "document/ProjSettings.h"
#include "foundation/ResourceText.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "part_editors/IBandingDetailsPage.h"
#include "part_editors/PartDetailsMgr.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/CPartEdit.h"
#include "project/DefaultMaterials.h"

namespace
{
// Loading, recomputing and applying walk the edges in this order.
constexpr std::array<int, 4> EdgeList = {BandingSide::Back, BandingSide::Front, BandingSide::Left,
                                         BandingSide::Right};

namespace Text
{
constexpr int NoParts = 4031;
constexpr int OnePart = 4038;
constexpr int NotBandable = 4032;
// Reload replaces %1 in this text with the number of edited parts.
constexpr int SeveralParts = 4037;
constexpr int NoneBandable = 4014;
constexpr int SomeNotBandable = 4045;
constexpr int PrimaryNotSpecified = 3052;
constexpr int SecondaryNotSpecified = 3053;
} // namespace Text

// Gives null for an empty description and also while there is no materials database, so callers
// must cope with a choice that has no material.
std::shared_ptr<IBandingMaterial> FindBandingByDescription(const CString& description)
{
    if (description.IsEmpty())
        return nullptr;
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? database->FindBandingByDescription(description) : nullptr;
}

// The material goes along with whatever mode is given, so callers pass one even when the mode is
// not Other.
EdgeBandingChoice MakeChoice(const std::shared_ptr<IBandingMaterial>& material, int mode)
{
    EdgeBandingChoice choice;
    choice.SetRaw(material, mode);
    return choice;
}

CString DescriptionOr(const std::shared_ptr<IBandingMaterial>& material, int fallbackText)
{
    // A deleted material can still be referenced by the settings, so it is shown as not specified,
    // just like a missing one.
    if (!material || material->IsDeleted())
        return GetResourceText(fallbackText);
    return material->GetDescription();
}
} // namespace

BandingDetailsMgr::BandingDetailsMgr(PartDetailsMgr& owner, const ProjSettings* settings)
    : m_owner(owner), m_settings(settings)
{
}

BandingDetailsMgr::~BandingDetailsMgr() = default;

bool BandingDetailsMgr::IsProjectLocked() const
{
    return m_owner.IsProjectLocked();
}

int BandingDetailsMgr::GetEditMode() const
{
    return m_owner.GetEditMode();
}

std::shared_ptr<IBandingMaterial> BandingDetailsMgr::PrimaryBanding() const
{
    return m_settings ? m_settings->GetPrimaryBanding() : nullptr;
}

std::shared_ptr<IBandingMaterial> BandingDetailsMgr::SecondaryBanding() const
{
    return m_settings ? m_settings->GetSecondaryBanding() : nullptr;
}

// Does nothing while m_reloadGuard is set, which is while this class itself begins a group edit or
// executes a part edit. A reload at that moment would reset the records the running edit works
// with.
void BandingDetailsMgr::ReloadAndUpdate()
{
    if (m_reloadGuard)
        return;
    Reload();
    Update(OwnUpdateFlags);
}

// Clears the flags of the last edit first, then loads by edit mode. Material pointers are not
// cleared here: with parts LoadFromFirstPart replaces those of the edges, and without parts the
// None status makes DescribeChoice return an empty text whatever they hold.
void BandingDetailsMgr::Reload()
{
    for (int edge = 0; edge < BandingSide::Count; ++edge)
    {
        m_edgeStatus[edge].Reset(PSOGroupEditStatus::None);
        m_edgeMaterial[edge].same = true;
        m_edgeMaterial[edge].changed = false;
    }
    m_allStatus.Reset(PSOGroupEditStatus::None);
    m_allMaterial.same = true;
    m_allMaterial.changed = false;

    switch (GetEditMode())
    {
    case MultiPartEditTracker::NoPart:
        m_bandable = false;
        m_statusText = GetResourceText(Text::NoParts);
        break;
    case MultiPartEditTracker::OnePart:
        SetSinglePartStatus();
        LoadFromFirstPart();
        RecomputeAllEdges();
        break;
    default:
    {
        // The first part only gives the statuses and materials a starting value, and
        // AccumulateParts then adds all the parts, the first one included.
        LoadFromFirstPart();
        CString count;
        count.Format(L"%d", static_cast<int>(m_owner.GetEditedParts().size()));
        m_statusText = GetResourceText(Text::SeveralParts);
        m_statusText.Replace(L"%1", count);
        // Has to follow the count text, because it appends its remark about parts that take no
        // banding to m_statusText.
        AccumulateParts();
        RecomputeAllEdges();
        break;
    }
    }
    if (m_page)
        m_page->SetStatusText(m_statusText);
}

// A missing part counts as one that takes no banding.
void BandingDetailsMgr::SetSinglePartStatus()
{
    const CMilledPart* part = m_owner.GetFirstPart();
    m_bandable = part && part->TakesBanding();
    m_statusText = GetResourceText(m_bandable ? Text::OnePart : Text::NotBandable);
}

// Does the one-part branch of Reload again without looking at the edit mode or m_reloadGuard, so
// it is meant for callers that know a single part is edited.
void BandingDetailsMgr::RefreshSinglePart()
{
    SetSinglePartStatus();
    if (m_page)
        m_page->SetStatusText(m_statusText);
    LoadFromFirstPart();
    RecomputeAllEdges();
    Update(OwnUpdateFlags);
}

// Takes over just the mode and the own material of each edge; the same and changed flags stay as
// they are. Without a part the empty banding is loaded, so no stale edge remains.
void BandingDetailsMgr::LoadFromFirstPart()
{
    const CMilledPart* part = m_owner.GetFirstPart();
    const CPartBanding& banding = part ? part->GetBanding() : CPartBanding::Empty();
    for (int edge : EdgeList)
    {
        m_edgeStatus[edge].Reset(banding.GetEdge(edge).GetMode());
        m_edgeMaterial[edge].material = banding.GetEdge(edge).GetOwnMaterial();
    }
}

void BandingDetailsMgr::AccumulateParts()
{
    // Tells for each edge whether a part with mode Other was met yet. The first such part replaces
    // the material loaded from the first part, which may have another mode and so say nothing
    // about the material in use.
    std::array<bool, 4> otherSeen{};
    bool allBandable = true;
    bool noneBandable = true;
    for (const CMilledPart* part : m_owner.GetEditedParts())
    {
        if (part->TakesBanding())
            noneBandable = false;
        else
            allBandable = false;
        const CPartBanding& banding = part->GetBanding();
        for (int edge : EdgeList)
        {
            const EdgeBandingChoice& partEdge = banding.GetEdge(edge);
            m_edgeStatus[edge].Accumulate(partEdge.GetMode());
            // Only the mode Other uses the part's own material; Primary and Secondary take theirs
            // from the project settings and must not make the materials look different.
            if (partEdge.GetMode() != EdgeBandingChoice::Other)
                continue;
            MaterialEdit& record = m_edgeMaterial[edge];
            if (!otherSeen[edge])
            {
                otherSeen[edge] = true;
                record.material = partEdge.GetOwnMaterial();
            }
            else if (record.material != partEdge.GetOwnMaterial())
            {
                // Materials are compared by pointer, not by description. If one part has A on this
                // edge and the next has B, the record ends with same false and no material, and a
                // later part cannot set same to true again.
                record.same = false;
                record.material = nullptr;
            }
        }
    }
    // One bandable part is enough to keep the controls enabled, since ApplyEditsToCopy passes over
    // the parts that take no banding. Only the status text tells that some are left out.
    m_bandable = true;
    if (allBandable)
        return;
    m_statusText += L" ";
    m_statusText += GetResourceText(noneBandable ? Text::NoneBandable : Text::SomeNotBandable);
    if (noneBandable)
        m_bandable = false;
}

// Builds the all-edges choice from the edges that at least one part bands. Unbanded edges are left
// out, as otherwise a part banded on two sides would look mixed.
void BandingDetailsMgr::RecomputeAllEdges()
{
    std::vector<int> banded;
    for (int edge : EdgeList)
        if (m_edgeStatus[edge].GetOnOffState() != PSONGroupEditStatus::OnNone)
            banded.push_back(edge);
    if (banded.empty())
    {
        // With nothing banded, the mode Other and the default banding are set up as the choice
        // that ToggleEdge gives to the first edge switched on.
        m_allStatus.Reset(PSOGroupEditStatus::Other);
        m_allMaterial.material = GetDefaultBanding();
        return;
    }
    // The first banded edge in EdgeList order sets the starting value, so the back edge wins over
    // the front when both are banded.
    m_allStatus.Reset(m_edgeStatus[banded.front()].Get());
    for (int edge : banded)
    {
        // An edge whose own flag is off makes the whole mixed, even if its value equals that of
        // the other edges.
        if (m_edgeStatus[edge].GetFlag())
            m_allStatus.Accumulate(m_edgeStatus[edge].Get());
        else
            m_allStatus.MarkMixed(m_edgeStatus[edge].Get());
    }
    const MaterialEdit& first = m_edgeMaterial[banded.front()];
    m_allMaterial.material = first.material ? first.material : GetDefaultBanding();
    m_allMaterial.same = first.same;
    // The first edge is checked too, because its missing material may just have been replaced by
    // the default. With A on the back and B on the left, A is taken first, then B differs, so the
    // default banding is shown and same is false. Once false it stays so.
    for (int edge : banded)
        if (m_edgeMaterial[edge].material != m_allMaterial.material || !m_edgeMaterial[edge].same)
        {
            m_allMaterial.same = false;
            m_allMaterial.material = GetDefaultBanding();
        }
}

// The flags choose what is sent, but the Apply, Cancel and control states are set on each call.
// The helpers called from here use m_page without a check and rely on the test at the top.
void BandingDetailsMgr::Update(uint64_t flags)
{
    if (!m_page)
        return;
    if (flags & PartDataFlag)
    {
        m_page->RepaintBandingButton();
        RefreshDimensions();
        RefreshEdgeChecks();
    }
    RefreshChoosers(flags);
    // A single part has nothing to apply or cancel here, since each of its changes is already a
    // command of its own.
    m_page->EnableApplyCancel(GetEditMode() == MultiPartEditTracker::SeveralParts && m_editBegun);
    m_page->EnableControls(m_bandable);
}

CString BandingDetailsMgr::GetPrimaryText() const
{
    return DescriptionOr(PrimaryBanding(), Text::PrimaryNotSpecified);
}

CString BandingDetailsMgr::GetSecondaryText() const
{
    return DescriptionOr(SecondaryBanding(), Text::SecondaryNotSpecified);
}

void BandingDetailsMgr::RefreshChoosers(uint64_t flags)
{
    // The database list may hold null entries, which are left out.
    if (flags & ChooserListsFlag)
    {
        std::vector<CString> materials;
        if (MaterialsBase* database = GetMaterialsDatabase())
            for (const auto& banding : database->GetBandingList())
                if (banding)
                    materials.push_back(banding->GetDescription());
        m_page->SetChooserTexts(GetPrimaryText(), GetSecondaryText(), materials);
    }
    // The lists flag brings the states with it, and these go out after the texts. OwnUpdateFlags
    // is 0x8000 plus 0x10000, so an edit made here sends the states but does not fill the lists
    // again.
    if (flags & (ChooserListsFlag | ChooserStatesFlag))
    {
        m_page->SetAllEdgesChooser(GetAllEdgesState());
        for (int edge = 0; edge < BandingSide::Count; ++edge)
            m_page->SetEdgeChooser(edge, GetEdgeState(edge));
    }
}

// Sizes are shown for exactly one part, since several parts have no common size; otherwise the
// texts are cleared.
void BandingDetailsMgr::RefreshDimensions()
{
    const CMilledPart* part = m_owner.GetFirstPart();
    if (GetEditMode() != MultiPartEditTracker::OnePart || !part)
    {
        m_page->SetDimensionTexts(CString(), CString(), false);
        return;
    }
    const CPartBanding& banding = part->GetBanding();
    m_page->SetDimensionTexts(banding.FormatPartSize(*part), banding.FormatFinalCutSize(*part), true);
}

// The last argument is true only together with the indeterminate mark, that is, when some of
// several parts band the edge and others do not. Without parts or bandable parts every edge is
// shown unchecked.
void BandingDetailsMgr::RefreshEdgeChecks()
{
    const int mode = GetEditMode();
    for (int edge = 0; edge < BandingSide::Count; ++edge)
    {
        if (mode == MultiPartEditTracker::NoPart || !m_bandable)
            m_page->SetEdgeCheck(edge, IBandingDetailsPage::Unchecked, false);
        else if (mode == MultiPartEditTracker::OnePart)
            m_page->SetEdgeCheck(edge,
                                 m_edgeStatus[edge].GetMode() != PSOGroupEditStatus::None
                                     ? IBandingDetailsPage::Checked
                                     : IBandingDetailsPage::Unchecked,
                                 false);
        else if (m_edgeStatus[edge].IsNotMixed())
            m_page->SetEdgeCheck(edge,
                                 m_edgeStatus[edge].Get() != PSOGroupEditStatus::None
                                     ? IBandingDetailsPage::Checked
                                     : IBandingDetailsPage::Unchecked,
                                 false);
        else
            m_page->SetEdgeCheck(edge, IBandingDetailsPage::Indeterminate, true);
    }
}

// Primary and Secondary are looked up in the settings at the time of the call, so the text follows
// a change of the project's banding. The material argument counts only for Other, and None gives
// an empty text.
CString BandingDetailsMgr::DescribeChoice(int mode, const std::shared_ptr<IBandingMaterial>& material) const
{
    std::shared_ptr<IBandingMaterial> shown;
    if (mode == PSOGroupEditStatus::Other)
        shown = material;
    else if (mode == PSOGroupEditStatus::Primary)
        shown = PrimaryBanding();
    else if (mode == PSOGroupEditStatus::Secondary)
        shown = SecondaryBanding();
    return shown ? shown->GetDescription() : CString();
}

PSOChooserState BandingDetailsMgr::GetAllEdgesState() const
{
    PSOChooserState state;
    // The all-edges state is made from banded edges alone, so on and off cannot be mixed in it.
    state.onOffUniform = true;
    state.same = m_allStatus.GetFlag();
    state.mode = m_allStatus.Get();
    state.text = DescribeChoice(state.mode, m_allMaterial.material);
    return state;
}

// The edge must be from 0 to 3; it is used as an index unchecked. For one part the choice is read
// from the part itself rather than from m_edgeStatus, and the two uniformity fields keep their
// defaults.
PSOChooserState BandingDetailsMgr::GetEdgeState(int edge) const
{
    PSOChooserState state;
    if (GetEditMode() == MultiPartEditTracker::OnePart)
    {
        const CMilledPart* part = m_owner.GetFirstPart();
        const EdgeBandingChoice& partEdge = (part ? part->GetBanding() : CPartBanding::Empty()).GetEdge(edge);
        state.mode = partEdge.GetMode();
        state.text = DescribeChoice(state.mode, partEdge.GetOwnMaterial());
        return state;
    }
    const PSONGroupEditStatus& status = m_edgeStatus[edge];
    state.onOffUniform = status.IsNotMixed();
    state.same = status.GetFlag();
    state.mode = status.Get();
    state.text = DescribeChoice(state.mode, m_edgeMaterial[edge].material);
    return state;
}

// As in GetEdgeState, a single part is read directly, while several parts answer with a copy of
// the group records, including changes not yet applied.
std::array<PSONGroupEditStatus, 4> BandingDetailsMgr::GetEdgeStatuses() const
{
    if (GetEditMode() != MultiPartEditTracker::OnePart)
        return m_edgeStatus;
    std::array<PSONGroupEditStatus, 4> statuses;
    const CMilledPart* part = m_owner.GetFirstPart();
    const CPartBanding& banding = part ? part->GetBanding() : CPartBanding::Empty();
    for (int edge = 0; edge < BandingSide::Count; ++edge)
        statuses[edge].Reset(banding.GetEdge(edge).GetMode());
    return statuses;
}

// With several parts, an edge whose flag is off has no single code and its entry is left as passed
// in, so the caller should hand over empty strings.
void BandingDetailsMgr::GetEdgeCodes(std::array<CString, 4>& codes) const
{
    if (GetEditMode() == MultiPartEditTracker::OnePart)
    {
        const CMilledPart* part = m_owner.GetFirstPart();
        const CPartBanding& banding = part ? part->GetBanding() : CPartBanding::Empty();
        for (int edge = 0; edge < BandingSide::Count; ++edge)
            codes[edge] = GetEdgeBandingCode(banding.GetEdge(edge));
        return;
    }
    for (int edge = 0; edge < BandingSide::Count; ++edge)
        if (m_edgeStatus[edge].GetFlag())
            codes[edge] =
                GetEdgeBandingCode(MakeChoice(m_edgeMaterial[edge].material, m_edgeStatus[edge].Get()));
}

bool BandingDetailsMgr::CanEdit()
{
    return m_owner.CanEditParts();
}

// Can be called before each change: the owner's group edit is begun only the first time, and with
// a single part nothing happens.
void BandingDetailsMgr::BeginEdit()
{
    if (GetEditMode() != MultiPartEditTracker::SeveralParts)
        return;
    if (!m_editBegun)
    {
        // The guard holds back a reload that the owner may trigger while it begins the group edit.
        m_reloadGuard = true;
        m_owner.BeginGroupEdit();
        m_reloadGuard = false;
    }
    if (m_page)
        m_page->EnableApplyCancel(true);
    m_editBegun = true;
}

// The change is made on a clone, and the command receives the old part and the clone, so the part
// itself is untouched until the command runs. Without a part, nothing is recorded.
template <class Change>
void BandingDetailsMgr::EditSinglePart(Change change)
{
    CMilledPart* part = m_owner.GetFirstPart();
    if (!part)
        return;
    auto* copy = dynamic_cast<CMilledPart*>(part->Clone());
    if (!copy)
        return;
    CPartBanding banding = copy->GetBanding();
    change(banding);
    copy->SetBanding(banding);
    // The panel's own step: the tracker reloads the panel when the views hear of it.
    m_reloadGuard = true;
    GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, copy));
    m_reloadGuard = false;
    // The reload was held back during the command, so the records are brought up to date here,
    // from whatever the owner now gives as first part.
    LoadFromFirstPart();
    RecomputeAllEdges();
}

void BandingDetailsMgr::ApplyToBandedEdges(const EdgeBandingChoice& choice)
{
    if (GetEditMode() == MultiPartEditTracker::OnePart)
    {
        EditSinglePart([&choice](CPartBanding& banding) { banding.ApplyToBandedEdges(choice); });
        return;
    }
    for (int edge : EdgeList)
        if (m_edgeStatus[edge].GetOnOffState() != PSONGroupEditStatus::OnNone)
            SetGroupEdge(choice, edge);
}

// Setting changed makes ApplyEditsToCopy write this material instead of each part's own; setting
// the status does the same for the mode.
void BandingDetailsMgr::SetGroupEdge(const EdgeBandingChoice& choice, int edge)
{
    m_edgeStatus[edge].Set(choice.GetMode());
    m_edgeMaterial[edge].material = choice.GetOwnMaterial();
    m_edgeMaterial[edge].same = true;
    m_edgeMaterial[edge].changed = true;
}

void BandingDetailsMgr::SetAllEdgesMode(int mode)
{
    if (!CanEdit())
    {
        // The page may already show the refused selection, so the kept state is sent back to it.
        if (m_page)
            m_page->SetAllEdgesChooser(GetAllEdgesState());
        return;
    }
    BeginEdit();
    // With several parts this value stands, as nothing recomputes the all-edges choice afterwards.
    // With one part EditSinglePart derives it anew from the part.
    m_allStatus.Set(mode);
    ApplyToBandedEdges(MakeChoice(m_allMaterial.material, mode));
    Update(OwnUpdateFlags);
}

// Picking a material by its description implies the mode Other, since the other banded modes take
// their material from the settings.
void BandingDetailsMgr::SetAllEdgesMaterial(const CString& description)
{
    if (!CanEdit())
    {
        if (m_page)
            m_page->SetAllEdgesChooser(GetAllEdgesState());
        return;
    }
    BeginEdit();
    m_allMaterial.material = FindBandingByDescription(description);
    m_allMaterial.same = true;
    m_allMaterial.changed = true;
    ApplyToBandedEdges(MakeChoice(m_allMaterial.material, EdgeBandingChoice::Other));
    Update(OwnUpdateFlags);
}

// For one part the all-edges material goes along, so that a switch to Other has a material to use.
// For several parts only the mode is marked as changed, and each part keeps its own material when
// the edit is applied.
void BandingDetailsMgr::SetEdgeMode(int edge, int mode)
{
    if (edge < 0 || edge >= BandingSide::Count || !CanEdit())
        return;
    BeginEdit();
    if (GetEditMode() == MultiPartEditTracker::OnePart)
        EditSinglePart(
            [&](CPartBanding& banding) { banding.SetEdge(edge, MakeChoice(m_allMaterial.material, mode)); });
    else
        m_edgeStatus[edge].Set(mode);
    Update(OwnUpdateFlags);
}

void BandingDetailsMgr::SetEdgeMaterial(int edge, const CString& description)
{
    if (edge >= 0 && edge < BandingSide::Count && CanEdit())
    {
        BeginEdit();
        const auto material = FindBandingByDescription(description);
        if (GetEditMode() == MultiPartEditTracker::OnePart)
            EditSinglePart([&](CPartBanding& banding) {
                banding.SetEdge(edge, MakeChoice(material, EdgeBandingChoice::Other));
            });
        else
        {
            // Only the material is recorded. On applying, each part keeps the mode it has on this
            // edge unless the mode was changed as well.
            m_edgeMaterial[edge].material = material;
            m_edgeMaterial[edge].same = true;
            m_edgeMaterial[edge].changed = true;
        }
    }
    // Also when refused: the chooser shows the edge as it is again.
    Update(OwnUpdateFlags);
}

// Switches an edge between unbanded and banded. A default-made EdgeBandingChoice serves as the
// unbanded one, and an edge switched on takes the all-edges mode and material.
void BandingDetailsMgr::ToggleEdge(int edge)
{
    if (edge < 0 || edge >= BandingSide::Count)
        return;
    BeginEdit();
    const int allMode = m_allStatus.Get();
    if (GetEditMode() == MultiPartEditTracker::OnePart)
    {
        EditSinglePart([&](CPartBanding& banding) {
            banding.SetEdge(edge, banding.GetEdge(edge).IsBanded()
                                      ? EdgeBandingChoice()
                                      : MakeChoice(m_allMaterial.material, allMode));
        });
        Update(OwnUpdateFlags);
        return;
    }
    const PSONGroupEditStatus& status = m_edgeStatus[edge];
    EdgeBandingChoice target;
    // The tabs differ for an edge that only some parts band. If two of three parts band it, the
    // basic tab gives all of them the all-edges choice, while the other tab extends the edge's own
    // material and mode. An edge banded in all parts is switched off on both. Without a page the
    // basic way is used.
    const bool basic = !m_page || m_page->IsBasicTabShown();
    if (basic)
    {
        if (status.GetOnOffState() != PSONGroupEditStatus::OnAll)
            target = MakeChoice(m_allMaterial.material, allMode);
    }
    else if (status.GetOnOffState() == PSONGroupEditStatus::OnNone)
        target = MakeChoice(m_allMaterial.material, allMode);
    else if (status.GetOnOffState() == PSONGroupEditStatus::OnSome)
        target = MakeChoice(m_edgeMaterial[edge].material, status.Get());
    SetGroupEdge(target, edge);
    Update(OwnUpdateFlags);
}

// The reload comes after the commit, so that the records and changed flags start afresh from the
// parts as they then are.
void BandingDetailsMgr::Apply()
{
    m_owner.CommitGroupEdit();
    ReloadAndUpdate();
}

void BandingDetailsMgr::Cancel()
{
    m_owner.CancelGroupEdit();
    // Must come before the update, which would otherwise enable Apply and Cancel again.
    EndEdit();
    ReloadAndUpdate();
}

// With several parts this is the width of the first one; without a part a default dimension is
// returned.
CDimension BandingDetailsMgr::GetPartWidth() const
{
    const CMilledPart* part = m_owner.GetFirstPart();
    return part ? part->GetWidth() : CDimension();
}

CDimension BandingDetailsMgr::GetPartLength() const
{
    const CMilledPart* part = m_owner.GetFirstPart();
    return part ? part->GetLength() : CDimension();
}

// Starts from the part's present banding and replaces only what the user changed. The copy is left
// alone when no group edit has begun, when either object is not a milled part or when the part
// takes no banding.
void BandingDetailsMgr::ApplyEditsToCopy(const CPartEx& part, CPartEx& copy) const
{
    const auto* milled = dynamic_cast<const CMilledPart*>(&part);
    auto* milledCopy = dynamic_cast<CMilledPart*>(&copy);
    if (!m_editBegun || !milled || !milledCopy || !milled->TakesBanding())
        return;
    CPartBanding banding = milled->GetBanding();
    for (int edge : EdgeList)
    {
        const EdgeBandingChoice& partEdge = banding.GetEdge(edge);
        const PSONGroupEditStatus& status = m_edgeStatus[edge];
        const MaterialEdit& record = m_edgeMaterial[edge];
        // While an edge is still mixed, a change concerns only the parts that band it, so it does
        // not add banding to the others.
        if (!status.IsNotMixed() && !partEdge.IsBanded())
            continue;
        if (!record.changed && !status.IsAnyChanged())
            continue;
        // Material and mode are decided separately. If only the material was changed to M, a part
        // with Other and K gets Other and M; if only the mode was set to Primary, it gets Primary
        // and keeps K. Both are read before SetEdge, because partEdge refers into the banding
        // being changed.
        const auto material = record.changed ? record.material : partEdge.GetOwnMaterial();
        const int mode = status.IsChanged() ? status.Get() : partEdge.GetMode();
        banding.SetEdge(edge, MakeChoice(material, mode));
    }
    milledCopy->SetBanding(banding);
}
