/*
 * Keeps one open project in a single contents block and carries out the changes that commands make
 * to it. Loading fills a fresh block and swaps it in, so the command history and the
 * current-settings pointer have to move over in step with it. Edits to parts share one pattern:
 * the optimization manager drops the part under its old values, the part changes, the manager
 * takes it back. Changes set the modified flag, and view hints gather in m_pending until
 * FlushUpdateHint sends them. Locking passes parts, settings and manager through one identity
 * mapper; unlocking refreshes the parts and resets the manager. Detached documents stay out of the
 * shared settings pointer and command history.
 */
#include "document/CPKRDoc.h"

#include "foundation/ResourceBase.h"

#include "commands/CmdHistory.h"
#include "commands/DomainUpdateInfo.h"
#include "document/EmptyOptimizationBlock.h"
#include "document/ILegacyProjectReader.h"
#include "document/IProjectFileBody.h"
#include "document/PartKinds.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/IdentityMapper.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "materials/MaterialsBase.h"
#include "materials/PinnedItemsRegistry.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "project/PanelGlueupPart.h"

#include <algorithm>

namespace
{
// The type code picks the concrete class, so the milled list can recreate mixed part types. The
// raw pointer from the factory is owned from here on.
std::unique_ptr<CMilledPart> MakeMilledPart(unsigned typeCode)
{
    return std::unique_ptr<CMilledPart>(CreateMilledPartOfType(typeCode));
}

// The unused code parameter gives this the same signature as MakeMilledPart, which the part
// containers expect of a factory; these kinds have a single class each.
template <class Part>
std::unique_ptr<Part> MakePart(unsigned)
{
    return std::make_unique<Part>();
}

// Matches by the component's address, not its values, so two components with equal fields stay
// apart. The result is a snapshot in list order, which stays valid while the list itself is
// changed, and is empty when nothing is linked.
template <class Part>
std::vector<Part*> LinkedTo(const PartContainer<Part>& list, const CComponent& component)
{
    std::vector<Part*> parts;
    for (Part* part : list.GetParts())
        if (part->GetComponent().get() == &component)
            parts.push_back(part);
    return parts;
}

// Pairs each part with its index in the full list as it stands now, so it must run before any
// removal. For a list A, B, C, D and the parts B and D it gives (B, 1) and (D, 3), not positions
// after B has gone. A part that is not in the list would get the list's size.
template <class Part>
std::vector<std::pair<Part*, size_t>> PlacedIn(const PartContainer<Part>& list,
                                               const std::vector<Part*>& parts)
{
    std::vector<std::pair<Part*, size_t>> placed;
    for (Part* part : parts)
    {
        const auto& all = list.GetParts();
        placed.emplace_back(part, static_cast<size_t>(std::find(all.begin(), all.end(), part) - all.begin()));
    }
    return placed;
}
} // namespace

// Leaves optimization and proposal null; CPKRDoc::MakeContents fills both before the contents are
// used.
ProjectContents::ProjectContents(bool detached)
    : settings(detached), root(std::make_shared<CComponent>()), milledParts(&MakeMilledPart),
      otherItems(&MakePart<CNonMilledPart>), laborParts(&MakePart<CLaborPart>)
{
    root->SetFileName(GetResourceText(CPKRDoc::CurrentProjectTextId));
}

// The document's contents as the project file writes and reads them.
class CPKRDoc::FileBody : public IProjectFileBody
{
public:
    // Keeps a reference to the contents, which must outlive the body. Moving the owning pointer,
    // as Open does, is fine because the object itself stays where it is.
    FileBody(ProjectContents& contents, bool detached) : m_contents(contents), m_detached(detached) {}

    bool IsDetached() const override { return m_detached; }
    bool IsLocked() const override { return m_contents.locked != 0; }
    void SetLocked(bool locked) override { m_contents.locked = locked ? 1 : 0; }
    bool GetProRateForFile() const override { return m_contents.lockedProRate; }
    void TakeLockedProRate(bool proRate) override { m_contents.lockedProRate = proRate; }
    // Only notes the request. Open passes it to the session after the load has succeeded, so a
    // failed read leaves the session's mode alone.
    void EnterLockedProjectMode() override { m_enterLockedMode = true; }
    std::shared_ptr<IdentityMapper> MakeIdentityMapper(ArchiveWrapper& ar) override
    {
        return std::make_shared<IdentityMapper>(m_contents.milledParts.GetSharedParts(), ar);
    }
    void SerializeRootComponent(ArchiveWrapper& ar) override { m_contents.root->SerializeBody(ar); }
    void SerializeComponents(ArchiveWrapper& ar) override
    {
        SerializeComponentList(ar, m_contents.components);
    }
    void SerializeSettings(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) override
    {
        m_contents.settings.Serialize(ar, mapper);
    }
    void SerializeSubAssemblies(ArchiveWrapper& ar) override
    {
        ::SerializeSubAssemblies(ar, m_contents.subAssemblies);
    }
    void SerializeParts(PartKind kind, ArchiveWrapper& ar,
                        const std::shared_ptr<IdentityMapper>& mapper) override
    {
        // Kinds are read and written one per call, so the order of the lists in the file is the
        // caller's to keep the same in both directions.
        switch (kind)
        {
        case MilledParts:
            m_contents.milledParts.Serialize(ar, mapper);
            break;
        case OtherItems:
            m_contents.otherItems.Serialize(ar, mapper);
            break;
        case LaborParts:
            m_contents.laborParts.Serialize(ar, mapper);
            break;
        }
    }
    void RelinkParts() override { Relink(m_contents); }
    void SerializeOptimization(ArchiveWrapper& ar, bool locked,
                               const std::shared_ptr<IdentityMapper>& mapper) override
    {
        m_contents.optimization->Serialize(ar, locked, mapper);
    }
    void SerializeProposal(ArchiveWrapper& ar) override { m_contents.proposal->Serialize(ar); }
    void SerializeCustomColumns(ArchiveWrapper& ar) override { m_contents.customColumns.Serialize(ar); }
    void ReadLegacy(ArchiveWrapper& ar, DWORD documentVersion) override
    {
        // The reader gets this body as well as the contents, so it can report lock and mode
        // through the same calls as a current file. Without a reader an old file is rejected as a
        // bad schema.
        ILegacyProjectReader* reader = GetLegacyProjectReader();
        if (!reader)
            ThrowBadSchema(ar);
        reader->Read(m_contents, *this, ar, documentVersion);
        // Set after the read returns, so a read that throws does not count as a conversion.
        m_readOlderVersion = true;
    }
    void UseFileNamesForDefaults(bool fileNames) override
    {
        // These defaults are set through free functions and are not part of the contents, so
        // discarding the contents after a failed load does not put them back.
        if (fileNames)
        {
            SetDefaultMilledMaterialFileNames();
            SetDefaultLaborMaterialFileName();
            SetDefaultNonMilledMaterialFileName();
            return;
        }
        ResetDefaultMilledMaterialNames();
        ResetDefaultLaborMaterialName();
        ResetDefaultNonMilledMaterialName();
    }
    void AfterLoad() override
    {
        // The root repeats values kept elsewhere: the project name from the settings and the lock
        // from the contents. Both must have been read by now, or the root would carry the initial
        // values.
        CComponent& root = *m_contents.root;
        root.SetProjectName(m_contents.settings.GetProjectName());
        root.SetSourceLockState(m_contents.locked);
        root.SetFileName(GetResourceText(CPKRDoc::CurrentProjectTextId));
    }

    // Applied once the contents are the document's.
    bool EntersLockedMode() const { return m_enterLockedMode; }
    bool ReadOlderVersion() const { return m_readOlderVersion; }

    // Static so that the document can relink without a load. Sub-assemblies that turn up on the
    // way join the list directly, without a modified flag or hint, since this also runs while a
    // file is being read.
    static void Relink(ProjectContents& contents)
    {
        auto relink = [&](auto& list) {
            for (auto* part : list.GetParts())
                part->RelinkReferences(contents.subAssemblies, contents.components, contents.root,
                                       [&](const std::shared_ptr<CSubAssembly>& added) {
                                           contents.subAssemblies.push_back(added);
                                       });
        };
        relink(contents.milledParts);
        relink(contents.otherItems);
        relink(contents.laborParts);
    }

private:
    ProjectContents& m_contents;
    bool m_detached;
    bool m_enterLockedMode = false;
    bool m_readOlderVersion = false;
};

CPKRDoc::CPKRDoc(bool detached) : m_detached(detached)
{
    // The contents come first because the settings pointer set below is the address of a member
    // inside them.
    m_contents = MakeContents();
    if (!m_detached)
    {
        ProjSettings::SetCurrent(&m_contents->settings);
        CreateCmdHistory(this);
    }
}

CPKRDoc::CPKRDoc(ProjectServices services, IProjectViews* views)
    : m_detached(false), m_services(std::move(services)), m_views(views)
{
    m_contents = MakeContents();
    ProjSettings::SetCurrent(&m_contents->settings);
    CreateCmdHistory(this);
}

CPKRDoc::CPKRDoc(bool detached, ProjectServices services)
    : m_detached(detached), m_services(std::move(services))
{
    // A detached read belongs to no session: it runs no optimization and no locked mode.
    if (m_detached)
        m_services.session = nullptr;
    // Follows the clearing of the session but still uses the factories in m_services, so a
    // detached document gets the same kinds of blocks as the session's.
    m_contents = MakeContents();
    if (!m_detached)
    {
        ProjSettings::SetCurrent(&m_contents->settings);
        CreateCmdHistory(this);
    }
}

CPKRDoc::~CPKRDoc()
{
    if (!m_detached)
    {
        // The history's commands refer to this document's parts: they go first.
        if (GetCmdHistory().GetDoc() == this)
            CreateCmdHistory(nullptr);
        // Another document may have become current in the meantime; the comparison keeps this
        // destructor from clearing that document's settings pointer.
        if (ProjSettings::GetCurrent() == &m_contents->settings)
            ProjSettings::SetCurrent(nullptr);
    }
    m_contents->components.clear();
    if (!m_detached)
        m_contents->root->Reset();
}

// A missing factory falls back to a working default, so both blocks are set and GetOptMgr can
// dereference without a test. The proposal is tied to the document, not to these contents, so it
// can be made before they are installed.
std::unique_ptr<ProjectContents> CPKRDoc::MakeContents() const
{
    auto contents = std::make_unique<ProjectContents>(m_detached);
    contents->optimization = m_services.makeOptimization ? m_services.makeOptimization()
                                                         : std::make_unique<EmptyOptimizationBlock>();
    contents->proposal =
        m_services.makeProposal ? m_services.makeProposal() : std::make_unique<ProposalSettings>();
    contents->proposal->SetDocument(const_cast<CPKRDoc*>(this)); // amounts read this document's bills
    return contents;
}

// After the swap the parameter owns the old contents. They are destroyed last, when neither the
// history nor the current-settings pointer refers to them any more; freeing them earlier would
// leave the pointer dangling.
void CPKRDoc::InstallContents(std::unique_ptr<ProjectContents> contents)
{
    if (!m_detached)
        GetCmdHistory().Clear(); // its commands hold parts of the contents that go
    std::swap(m_contents, contents);
    if (!m_detached)
        ProjSettings::SetCurrent(&m_contents->settings);
    contents.reset();
}

// New contents start unlocked, so the session has to leave locked mode too. All hints are set and
// sent at once, as views may still show the old project.
void CPKRDoc::ClearProject()
{
    InstallContents(MakeContents());
    m_contents->optimization->Reset(m_detached ? 1 : 0);
    if (!m_detached && m_services.session)
        m_services.session->SetLockedProjectMode(false);
    m_modified = false;
    m_convertedFromOlderFile = false;
    m_pending.SetAll();
    FlushUpdateHint();
}

// Reads into separate contents that are dropped on failure or on an exception, before the document
// has been touched. The views are not told here: the hint stays pending until the caller flushes
// it.
ProjectFile::LoadError CPKRDoc::Open(const CString& path)
{
    auto contents = MakeContents();
    FileBody body(*contents, m_detached);
    const ProjectFile::LoadError error = ProjectFile::LoadFromFile(path, body);
    if (error.failed)
        return error;
    InstallContents(std::move(contents));
    if (body.EntersLockedMode() && !m_detached && m_services.session)
        m_services.session->SetLockedProjectMode(true);
    // This is the document's own step, which needs the installed contents and services; it is not
    // the body's AfterLoad. The modified flag is cleared after it, so work done on opening does
    // not count as an edit.
    AfterLoad();
    m_modified = false;
    m_convertedFromOlderFile = body.ReadOlderVersion();
    return error;
}

void CPKRDoc::AfterLoad()
{
    // A locked project keeps its stored bills; their costs and the banding statistics are made
    // again. An open project is rebuilt from its parts by the unlock that opening runs.
    if (!m_detached && m_contents->locked)
    {
        RefreshBOMs();
        GetOptMgr().ReAddBanding(*this);
    }
    if (!m_detached)
        LoadProposalLanguage();
    m_pending.AddFlags(OpenedHint);
}

void CPKRDoc::LoadProposalLanguage() const
{
    // Without a resource provider the texts loaded before stay in use.
    if (ResourceBase* resources = GetResourceProvider())
        resources->LoadProposalTexts(m_contents->proposal->GetLanguage());
}

bool CPKRDoc::Save(const CString& path, int* errorOut)
{
    FileBody body(*m_contents, m_detached);
    // The flags change only after a successful write, so a failed save still leaves the project
    // marked as modified and as converted.
    if (!ProjectFile::SaveToFile(path, body, errorOut))
        return false;
    m_modified = false;
    m_convertedFromOlderFile = false;
    return true;
}

// Writes to an archive the caller owns. It leaves the modified and converted flags alone, unlike
// Save.
void CPKRDoc::Store(CArchive& ar)
{
    FileBody body(*m_contents, m_detached);
    ProjectFile::Store(ar, body);
}

void CPKRDoc::RelinkParts()
{
    FileBody::Relink(*m_contents);
}

// Affected parts are found while old and new settings can still be compared. They leave the
// manager under the old settings and come back under the new ones; assigning first would make the
// manager take them off by values they were not added with. If the materials are the same, no part
// is touched. The assignment writes into the existing object, so the current-settings pointer
// stays valid.
void CPKRDoc::SetProjSettings(const ProjSettings& settings)
{
    ProjSettings& current = m_contents->settings;
    std::vector<CMilledPart*> affected;
    if (ProjSettings::MaterialsDiffer(current, settings))
        for (CMilledPart* part : GetMilledParts().GetParts())
            if (ProjSettings::ChangeAffectsPart(current, settings, *part))
                affected.push_back(part);
    for (CMilledPart* part : affected)
        GetOptMgr().OnMilledPartRemoved(*part);
    current = settings;
    for (CMilledPart* part : affected)
        GetOptMgr().OnMilledPartAdded(*part);
    m_contents->root->SetProjectName(current.GetProjectName());
    SetModified();
}

// Stores the options and starts no optimization run; existing results stay until something asks
// for one.
void CPKRDoc::SetOptimizationOptions(const OptimizationOptions& options)
{
    m_contents->settings.SetOptimizationOptions(options);
    SetModified();
}

void CPKRDoc::SetProjectComponentId(const CString& id)
{
    m_contents->root->SetComponentId(id);
    SetModified();
    m_pending.AddFlags(HintFlags::AllPartLists);
}

bool CPKRDoc::IsCombinedProject() const
{
    // Either condition is enough: a project without added components but with a root quantity of 3
    // is combined, while one with quantity 1 and no components is not.
    return !m_contents->components.empty() || m_contents->root->GetQuantity() != 1;
}

// Counts milled list entries linked to the root. Copies per part, other items, labor and the parts
// of added components do not enter the number.
int CPKRDoc::CountProjectParts() const
{
    return static_cast<int>(LinkedTo(m_contents->milledParts, *m_contents->root).size());
}

// Does not mark the project as modified; NewProjectFromImport does that itself.
void CPKRDoc::SetCustomColumnCaptions(const std::map<int, CString>& captions)
{
    m_contents->customColumns.SetCaptions(captions);
}

void CPKRDoc::RefreshAllViews()
{
    m_pending.AddFlags(HintFlags::FullRefresh);
    FlushUpdateHint();
}

bool CPKRDoc::OptimizeAsNeeded(int kindMask)
{
    // A document outside a session (a detached read) has no run to make and nothing to wait for.
    return !m_services.session || m_services.session->OptimizeAsNeeded(*this, kindMask);
}

// The results must be up to date before they are frozen, so a run that does not complete returns
// false with nothing changed. A project that is already locked answers true at once and is not
// remapped a second time.
bool CPKRDoc::Lock()
{
    if (m_contents->locked)
        return true;
    if (!OptimizeAsNeeded(AllTargetKinds))
        return false;
    // One mapper serves parts, settings and manager, so a reference to the same item is mapped
    // alike in all of them. Separate mappers could break those links.
    auto mapper = std::make_shared<IdentityMapper>(GetMilledParts().GetSharedParts());
    for (CMilledPart* part : GetMilledParts().GetParts())
        part->RemapForLock(mapper);
    for (CNonMilledPart* part : GetOtherItems().GetParts())
        part->RemapForLock(mapper);
    for (CLaborPart* part : GetLaborParts().GetParts())
        part->RemapForLock(mapper);
    m_contents->settings.RemapForLock(mapper);
    GetOptMgr().RemapForLock(mapper);
    m_contents->locked = 1;
    // Without preferences the earlier pro-rate choice stands.
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        m_contents->lockedProRate = prefs->GetBool(PrefId::PickListProRateCosts);
    SetModified();
    if (m_services.session)
        m_services.session->SetLockedProjectMode(true);
    return true;
}

// Settings are remapped first, then the parts refresh what they derive, and the manager is reset
// last, when both are ready. Nothing is flushed; the whole-project hint stays pending.
void CPKRDoc::Unlock()
{
    if (!m_contents->locked)
        return;
    // The settings need a registry reference even when the manager has none, so an empty one
    // stands in. It is static and so is built once.
    static const PinnedItemsRegistry noPinnedItems;
    const PinnedItemsRegistry* registry = GetOptMgr().GetPinnedItemsRegistry();
    GetProjSettings().RemapForUnlock(registry ? *registry : noPinnedItems);
    for (CMilledPart* part : GetMilledParts().GetParts())
        part->RefreshDerived();
    for (CNonMilledPart* part : GetOtherItems().GetParts())
        part->RefreshDerived();
    for (CLaborPart* part : GetLaborParts().GetParts())
        part->RefreshDerived();
    // Cleared before the manager resets, because RebuildOtherItemsBOM returns without doing
    // anything while the flag is set.
    m_contents->locked = 0;
    SetModified();
    GetOptMgr().ResetAfterUnlock(*this);
    if (m_services.session)
        m_services.session->SetLockedProjectMode(false);
    m_pending.AddFlags(HintFlags::WholeProject);
}

// The hint is reset even without views, so a document that has none does not pile up flags.
void CPKRDoc::FlushUpdateHint()
{
    if (m_views)
        m_views->UpdateViews(m_pending);
    m_pending.Reset();
}

void CPKRDoc::UpdateOptimizationTargets(const std::shared_ptr<DomainUpdateInfo>& info)
{
    if (info && info->DiscardsResults())
    {
        // Unlock returns early on an unlocked project. Setting the flag first makes it run in
        // full, which refreshes the parts and discards the results whether or not the project was
        // locked.
        m_contents->locked = 1;
        Unlock();
        return;
    }
    GetOptMgr().UpdateTargets(info);
}

void CPKRDoc::UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info)
{
    GetOptMgr().UpdateMaterialBOMs(info);
}

void CPKRDoc::RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info)
{
    GetOptMgr().RebuildMaterialBOMs(info);
}

void CPKRDoc::RebuildOtherItemsBOM()
{
    // A locked project keeps its stored bill of other items, so this neither rebuilds nor marks a
    // change.
    if (m_contents->locked)
        return;
    GetOptMgr().RebuildOtherItemsBOM(*this);
    SetModified();
}

void CPKRDoc::RebuildBandingBOM()
{
    GetOptMgr().RebuildBandingBOM(*this);
    SetModified();
}

void CPKRDoc::RebuildLaborBOM()
{
    GetOptMgr().RebuildLaborBOM(*this);
    SetModified();
}

void CPKRDoc::RebuildRoughLumberTargets()
{
    GetOptMgr().RebuildRoughLumberTargets();
}

void CPKRDoc::RefreshBOMs()
{
    GetOptMgr().RefreshBOMs();
}

void CPKRDoc::RebuildTargetsForNominalSizes()
{
    GetOptMgr().RebuildTargetsForNominalSizes();
}

// The languages are compared before the assignment overwrites the old one. The assignment goes
// into the existing object, so pointers from GetProposalSettings stay valid.
void CPKRDoc::SetProposalSettings(const ProposalSettings& settings)
{
    // The printed texts follow the language, an undo's included.
    const bool otherLanguage = settings.GetLanguage() != m_contents->proposal->GetLanguage();
    *m_contents->proposal = settings;
    if (otherLanguage && !m_detached)
        LoadProposalLanguage();
    // Whatever document the assigned settings were tied to, amounts must come from this one.
    m_contents->proposal->SetDocument(this);
    UpdateHint hint;
    hint.AddFlags(HintFlags::Pricing);
    MergeUpdateHint(hint);
    SetModified();
}

// The order matters: the manager has to see the old values when it takes the part off and the new
// ones when it adds it. Copying into the same object keeps pointers held by commands valid. The
// other two edit methods work the same way.
void CPKRDoc::EditMilledPart(CMilledPart& part, const CMilledPart& edited)
{
    GetOptMgr().OnMilledPartRemoved(part);
    part.CopyFrom(edited);
    GetOptMgr().OnMilledPartAdded(part);
    SetModified();
}

void CPKRDoc::EditOtherItem(CNonMilledPart& part, const CNonMilledPart& edited)
{
    GetOptMgr().OnOtherItemRemoved(part);
    part.CopyFrom(edited);
    GetOptMgr().OnOtherItemAdded(part);
    SetModified();
}

void CPKRDoc::EditLaborPart(CLaborPart& part, const CLaborPart& edited)
{
    GetOptMgr().OnLaborPartRemoved(part);
    part.CopyFrom(edited);
    GetOptMgr().OnLaborPartAdded(part);
    SetModified();
}

// The number of copies to place changes but not the part's other values, so the manager retargets
// it instead of removing and adding it.
void CPKRDoc::SetDraggedOffCopies(CMilledPart& part, int count)
{
    part.SetDraggedOffCopies(count);
    GetOptMgr().RetargetPart(part);
    SetModified();
}

// The list takes the part before the manager hears of it. The pointer must not be null, as it is
// dereferenced here; this holds for the other append and insert methods too.
void CPKRDoc::AppendMilledPart(CMilledPart* part)
{
    GetMilledParts().Append(part);
    GetOptMgr().OnMilledPartAdded(*part);
    SetModified();
}

void CPKRDoc::InsertMilledPart(CMilledPart* part, size_t index)
{
    GetMilledParts().Insert(part, index);
    GetOptMgr().OnMilledPartAdded(*part);
    SetModified();
}

void CPKRDoc::RemoveMilledPart(CMilledPart* part)
{
    // The manager is told only if the list held the part, so removing it twice does not take it
    // off twice. The part is still used after leaving the list and must therefore still be alive.
    if (GetMilledParts().Remove(part))
        GetOptMgr().OnMilledPartRemoved(*part);
    SetModified();
}

void CPKRDoc::InsertMilledParts(const Placed<CMilledPart>& parts)
{
    // All parts are in the list before the manager hears of the first one, so it never works on a
    // half-restored list.
    GetMilledParts().InsertMany(parts);
    for (const auto& [part, index] : parts)
        GetOptMgr().OnMilledPartAdded(*part);
    SetModified();
}

void CPKRDoc::AppendOtherItem(CNonMilledPart* part)
{
    GetOtherItems().Append(part);
    GetOptMgr().OnOtherItemAdded(*part);
    SetModified();
}

void CPKRDoc::InsertOtherItem(CNonMilledPart* part, size_t index)
{
    GetOtherItems().Insert(part, index);
    GetOptMgr().OnOtherItemAdded(*part);
    SetModified();
}

void CPKRDoc::RemoveOtherItem(CNonMilledPart* part)
{
    if (GetOtherItems().Remove(part))
        GetOptMgr().OnOtherItemRemoved(*part);
    SetModified();
}

void CPKRDoc::InsertOtherItems(const Placed<CNonMilledPart>& parts)
{
    GetOtherItems().InsertMany(parts);
    for (const auto& [part, index] : parts)
        GetOptMgr().OnOtherItemAdded(*part);
    SetModified();
}

void CPKRDoc::AppendLaborPart(CLaborPart* part)
{
    GetLaborParts().Append(part);
    GetOptMgr().OnLaborPartAdded(*part);
    SetModified();
}

void CPKRDoc::InsertLaborPart(CLaborPart* part, size_t index)
{
    GetLaborParts().Insert(part, index);
    GetOptMgr().OnLaborPartAdded(*part);
    SetModified();
}

void CPKRDoc::RemoveLaborPart(CLaborPart* part)
{
    if (GetLaborParts().Remove(part))
        GetOptMgr().OnLaborPartRemoved(*part);
    SetModified();
}

void CPKRDoc::InsertLaborParts(const Placed<CLaborPart>& parts)
{
    GetLaborParts().InsertMany(parts);
    for (const auto& [part, index] : parts)
        GetOptMgr().OnLaborPartAdded(*part);
    SetModified();
}

// Makes no test for duplicates; adding the same sub-assembly twice lists it twice.
void CPKRDoc::AddSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly)
{
    m_contents->subAssemblies.push_back(subAssembly);
    SetModified();
    m_pending.AddFlags(HintFlags::SubAssemblies);
}

void CPKRDoc::RemoveSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly)
{
    // The object lives on for whoever still shares it, and the flag tells them that it is off the
    // list. RestoreSubAssembly takes the flag back.
    subAssembly->SetRemoved(true);
    std::erase(m_contents->subAssemblies, subAssembly);
    SetModified();
    m_pending.AddFlags(HintFlags::SubAssemblies);
}

void CPKRDoc::RestoreSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly)
{
    subAssembly->SetRemoved(false);
    // Goes to the end, not to its old place: removing A from A, B, C and restoring it gives B, C,
    // A.
    m_contents->subAssemblies.push_back(subAssembly);
    SetModified();
    m_pending.AddFlags(HintFlags::SubAssemblies);
}

// Changes the shared object in place, so every holder of the pointer sees the new values without
// relinking.
void CPKRDoc::RenameSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly, const CSubAssembly& value)
{
    subAssembly->Assign(value);
    SetModified();
    m_pending.AddFlags(HintFlags::SubAssemblies);
}

std::vector<CMilledPart*> CPKRDoc::CollectMilledParts(const CComponent& component) const
{
    return LinkedTo(m_contents->milledParts, component);
}

std::vector<CNonMilledPart*> CPKRDoc::CollectOtherItems(const CComponent& component) const
{
    return LinkedTo(m_contents->otherItems, component);
}

std::vector<CLaborPart*> CPKRDoc::CollectLaborParts(const CComponent& component) const
{
    return LinkedTo(m_contents->laborParts, component);
}

void CPKRDoc::RemoveComponent(const std::shared_ptr<CComponent>& component)
{
    // The null pointer passed as tag only carries the part type into the generic lambda. A kind
    // without linked parts makes no command.
    auto removeAll = [&](auto& list, auto tag) {
        using Part = std::remove_pointer_t<decltype(tag)>;
        const std::vector<Part*> parts = LinkedTo(list, *component);
        if (parts.empty())
            return;
        // The positions are taken before the command removes anything, so they describe the
        // complete list.
        auto command = std::make_shared<CPartDelete<Part>>(PlacedIn(list, parts));
        command->SetEmbedded();
        command->MarkRecorded();
        GetCmdHistory().Execute(command);
    };
    removeAll(m_contents->milledParts, static_cast<CMilledPart*>(nullptr));
    removeAll(m_contents->otherItems, static_cast<CNonMilledPart*>(nullptr));
    removeAll(m_contents->laborParts, static_cast<CLaborPart*>(nullptr));
    // The component goes last, because finding its parts relies on their links to it.
    std::erase(m_contents->components, component);
    SetModified();
}

void CPKRDoc::ApplyComponentValues(CComponent& component, const CComponent& values, DraggedOffCounts& counts,
                                   bool reset)
{
    // With the same quantity the manager's counts do not change, so the values are copied without
    // touching the parts, and neither reset nor counts is used.
    if (values.GetQuantity() == component.GetQuantity())
    {
        component.CopyFrom(values);
        SetModified();
        return;
    }
    // Collected once, so the same parts are taken off and put back. The manager drops them while
    // the component still has its old quantity; after CopyFrom it would reckon with the new one.
    const auto milled = LinkedTo(m_contents->milledParts, component);
    const auto other = LinkedTo(m_contents->otherItems, component);
    const auto labor = LinkedTo(m_contents->laborParts, component);
    for (CMilledPart* part : milled)
        GetOptMgr().OnMilledPartRemoved(*part);
    for (CNonMilledPart* part : other)
        GetOptMgr().OnOtherItemRemoved(*part);
    for (CLaborPart* part : labor)
        GetOptMgr().OnLaborPartRemoved(*part);
    for (CMilledPart* part : milled)
    {
        // With reset, nonzero dragged-off counts move into the map and the part goes to 0; without
        // it, counts found in the map are put back. A part with 2 copies gives counts[part] = 2
        // and holds 0, and a later call with the same map and no reset sets it to 2 again. Parts
        // missing from the map keep their count.
        if (reset && part->GetDraggedOffCopies() != 0)
        {
            counts[part] = part->GetDraggedOffCopies();
            part->SetDraggedOffCopies(0);
        }
        else if (!reset)
            if (const auto found = counts.find(part); found != counts.end())
                part->SetDraggedOffCopies(found->second);
    }
    component.CopyFrom(values);
    for (CMilledPart* part : milled)
        GetOptMgr().OnMilledPartAdded(*part);
    for (CNonMilledPart* part : other)
        GetOptMgr().OnOtherItemAdded(*part);
    for (CLaborPart* part : labor)
        GetOptMgr().OnLaborPartAdded(*part);
    SetModified();
}

void CPKRDoc::UpdateComponent(const std::shared_ptr<CComponent>& component, const CComponent& values)
{
    // An empty map without reset means that the parts keep their dragged-off copies as they are.
    DraggedOffCounts none;
    ApplyComponentValues(*component, values, none, false);
}

void CPKRDoc::UpdateProjectComponent(const CComponent& values, DraggedOffCounts& counts, bool reset)
{
    ApplyComponentValues(*m_contents->root, values, counts, reset);
    // Here the name goes from the root to the settings; SetProjSettings carries it the other way.
    // Both copies must agree, because AfterLoad overwrites the root's with the one in the
    // settings.
    m_contents->settings.SetProjectName(m_contents->root->GetProjectName());
}

// The tag argument selects the constructor that puts parts back at their own numbers, for a
// restored component; otherwise they are inserted as new ones. An empty list runs no command.
template <class Part>
void CPKRDoc::AddParts(const std::vector<Part*>& parts, bool atTheirNumbers)
{
    if (parts.empty())
        return;
    auto command =
        atTheirNumbers
            ? std::make_shared<CPartInsert<Part>>(parts, typename CPartInsert<Part>::AtTheirNumbers{})
            : std::make_shared<CPartInsert<Part>>(parts);
    command->SetEmbedded();
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
}

void CPKRDoc::AddComponent(const std::shared_ptr<CComponent>& component)
{
    // Joins the list first, because relinking the parts is handed the document's component list
    // and has to find this component there.
    m_contents->components.push_back(component);
    TakeOverParts(*component, false);
}

void CPKRDoc::RestoreComponent(const std::shared_ptr<CComponent>& component, size_t listIndex)
{
    auto& list = m_contents->components;
    // The index is capped at the list's size: index 5 in a list of 3 inserts at 3, the end,
    // instead of going past it.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(listIndex, list.size())), component);
    TakeOverParts(*component, true);
}

// Relinking precedes the insertion, so the manager meets parts that already point to the
// document's sub-assemblies and components. New sub-assemblies pass through AddSubAssembly, which
// also marks the change and sets the hint.
void CPKRDoc::TakeOverParts(CComponent& component, bool atTheirNumbers)
{
    auto relink = [&](const auto& parts) {
        for (auto* part : parts)
            part->RelinkReferences(
                m_contents->subAssemblies, m_contents->components, m_contents->root,
                [&](const std::shared_ptr<CSubAssembly>& added) { AddSubAssembly(added); });
    };
    relink(component.GetMilledParts());
    relink(component.GetNonMilledParts());
    relink(component.GetLaborParts());
    AddParts(component.GetMilledParts(), atTheirNumbers);
    AddParts(component.GetNonMilledParts(), atTheirNumbers);
    AddParts(component.GetLaborParts(), atTheirNumbers);
    // Comes last, since the calls above still read the component's own lists; after it the parts
    // are held by the document alone.
    component.DetachParts();
    SetModified();
}

DocumentLifecycle::TakeOver CPKRDoc::NewProjectFromImport(const CString& path, IPartsImport& import)
{
    DocumentLifecycle::TakeOver named;
    std::map<int, CString> captions;
    // When nothing was imported the captions are dropped, the modified flag is left alone and the
    // answer stays at its default.
    if (import.Run(path, captions))
    {
        named = DocumentLifecycle::ProjectFileBeside(path);
        SetModified();
        SetCustomColumnCaptions(captions);
    }
    GetCmdHistory().Clear();
    return named;
}

bool CPKRDoc::ChangeMaterialsFolder()
{
    MaterialsBase* database = GetMaterialsDatabase();
    // There are three outcomes: no database at all is a failure, a folder without a database file
    // gets the current one stored in it, and an existing file is read in place of the current one.
    if (!database)
        return false;
    if (!database->HasDatabaseFile())
        return database->Store();
    // Edits are closed before the reload replaces the materials they work on. They stay closed if
    // the reload then fails.
    if (m_services.session)
        m_services.session->CloseMaterialEdits();
    if (!database->ReloadWithFallbacks())
        return false;
    // The hints are only set here; the caller has to flush them. The saved copy is discarded after
    // a successful reload, so a failed one leaves it in place.
    m_pending.SetAll();
    m_pending.AddExtraFlags(ExtraHintFlags::DatabaseReplaced);
    database->DiscardSavedCopy();
    return true;
}
