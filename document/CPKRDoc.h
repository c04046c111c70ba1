#pragma once

#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/CustomColumnSet.h"
#include "document/DocumentLifecycle.h"
#include "document/IComponentDoc.h"
#include "document/IOptimizationBlock.h"
#include "document/IPartListDoc.h"
#include "document/ISubAssemblyDoc.h"
#include "document/PartContainer.h"
#include "document/ProjSettings.h"
#include "document/ProjectFile.h"
#include "document/ProjectServices.h"
#include "document/ProposalSettings.h"
#include "project/CComponent.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/CSubAssembly.h"
#include "project/IPartsDoc.h"

#include <functional>
#include <map>
#include <memory>

class CArchive;
class PinnedItemsRegistry;

// What a parts import of a file gives a new project: the main view's import service adds the parts
// to the document and answers whether any were imported, with the captions of the custom columns the
// file named.
class IPartsImport
{
public:
    virtual ~IPartsImport() = default;
    virtual bool Run(const CString& path, std::map<int, CString>& customCaptions) = 0;
};

// The project's three part lists.
using MilledPartContainerWrapper = PartContainer<CMilledPart>;
using NonMilledPartContainerWrapper = PartContainer<CNonMilledPart>;
using LaborPartContainerWrapper = PartContainer<CLaborPart>;

// What a project file holds: settings, sub-assemblies, components, the three part lists, the custom
// column captions, the lock, and the blocks of the optimization manager and the proposal.
struct ProjectContents
{
    explicit ProjectContents(bool detached);

    ProjSettings settings;
    SubAssemblyList subAssemblies;
    std::shared_ptr<CComponent> root;
    ComponentList components;
    MilledPartContainerWrapper milledParts;
    NonMilledPartContainerWrapper otherItems;
    LaborPartContainerWrapper laborParts;
    CustomColumnSet customColumns;
    int locked = 0;
    // The pro-rate choice a locked project was locked with; it stays with the project.
    bool lockedProRate = false;
    std::unique_ptr<IOptimizationBlock> optimization;
    std::unique_ptr<ProposalSettings> proposal;
};

// CPKR: Plankora's project document. The open project: it owns the project's contents and is the
// document that commands, editors and managers change through IDoc and the list interfaces. This is
// the document's domain side; the window framework's document wraps it. A detached document is one
// read from a file without views, to take parts from it.
class CPKRDoc : public IDoc,
                public IPartsDoc,
                public IPartListDoc,
                public ISubAssemblyDoc,
                public IComponentDoc
{
public:
    static constexpr int CurrentProjectTextId = 4138;
    static constexpr uint64_t OpenedHint = HintFlags::WholeProject;

    // A detached document, or one without a session (its blocks are the working defaults).
    explicit CPKRDoc(bool detached = false);
    // The session's project document; the views hear every hint it sends.
    explicit CPKRDoc(ProjectServices services, IProjectViews* views = nullptr);
    // A detached document whose blocks are made as the session's are; the session itself is not used.
    CPKRDoc(bool detached, ProjectServices services);
    ~CPKRDoc() override;
    CPKRDoc(const CPKRDoc&) = delete;
    CPKRDoc& operator=(const CPKRDoc&) = delete;

    bool IsDetached() const { return m_detached; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }

    // A new, empty project.
    void ClearProject();
    // Fills the new project that the framework's document started (after asking to save the old one)
    // from a parts import of the file. When parts were imported the project is modified and named as
    // the ".pkd" beside the file; the answer says so (its path stays empty when that file exists, so the
    // first save asks for a name). The command history starts empty either way.
    DocumentLifecycle::TakeOver NewProjectFromImport(const CString& path, IPartsImport& import);
    // After the raw-materials folder setting changed: a database in the new folder is read (false when
    // it cannot be, the caller then restores the old folder); without one the current database is
    // saved there (false when it cannot be).
    bool ChangeMaterialsFolder();
    // Reads the file; on failure the project that was open stays as it was and the reason is answered.
    // Errors of the file itself pass as CFileException.
    ProjectFile::LoadError Open(const CString& path);
    // Writes the project; a failed save leaves the old file whole. False with the system's error when
    // the file could not be written.
    bool Save(const CString& path, int* errorOut = nullptr);
    // From opening a file of an older version until the project is saved: the file on disk still
    // holds the older format, which a plain save must not replace unasked.
    bool IsConvertedFromOlderFile() const { return m_convertedFromOlderFile; }
    void Store(CArchive& ar);

    ProjSettings& GetProjSettings() { return m_contents->settings; }
    const ProjSettings& GetProjSettings() const { return m_contents->settings; }
    void SetProjSettings(const ProjSettings& settings);
    void SetOptimizationOptions(const OptimizationOptions& options);
    CString& GetProjectName() { return m_contents->settings.GetProjectName(); }
    CString GetProjectComponentId() const { return m_contents->root->GetComponentId(); }
    void SetProjectComponentId(const CString& id);
    bool IsCombinedProject() const;
    int CountProjectParts() const;
    const CustomColumnSet& GetCustomColumns() const { return m_contents->customColumns; }
    void SetCustomColumnCaptions(const std::map<int, CString>& captions);
    bool GetLockedProRate() const { return m_contents->lockedProRate; }

    MilledPartContainerWrapper& GetMilledParts() { return m_contents->milledParts; }
    NonMilledPartContainerWrapper& GetOtherItems() { return m_contents->otherItems; }
    LaborPartContainerWrapper& GetLaborParts() { return m_contents->laborParts; }
    const MilledPartContainerWrapper& GetMilledParts() const { return m_contents->milledParts; }
    const NonMilledPartContainerWrapper& GetOtherItems() const { return m_contents->otherItems; }
    const LaborPartContainerWrapper& GetLaborParts() const { return m_contents->laborParts; }
    IOptimizationBlock& GetOptMgr() { return *m_contents->optimization; }
    const IOptimizationBlock& GetOptMgr() const { return *m_contents->optimization; }
    // What the document was made with; a project read beside it is made the same way.
    const ProjectServices& GetServices() const { return m_services; }
    const UpdateHint& GetPendingHint() const { return m_pending; }
    void RefreshAllViews();
    // The parts take their sub-assembly and component from the document's lists.
    void RelinkParts();

    // IDoc
    bool CanEditMaterials() override { return m_views == nullptr || m_views->CanEditMaterials(); }
    int IsLocked() const override { return m_contents->locked; }
    bool Lock() override;
    bool OptimizeAsNeeded(int kindMask) override;
    void Unlock() override;
    void SetModified() override { m_modified = true; }
    void FlushUpdateHint() override;
    void MergeUpdateHint(const UpdateHint& hint) override { m_pending.Merge(hint); }
    void UpdateOptimizationTargets(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void UpdateMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void RebuildMaterialBOMs(const std::shared_ptr<DomainUpdateInfo>& info) override;
    void RebuildOtherItemsBOM() override;
    void RebuildBandingBOM() override;
    void RebuildLaborBOM() override;
    void RebuildRoughLumberTargets() override;
    void RefreshBOMs() override;
    void RebuildTargetsForNominalSizes() override;
    std::shared_ptr<BOM> GetBOM() override { return GetOptMgr().GetBOM(); }
    const ProposalSettings* GetProposalSettings() override { return m_contents->proposal.get(); }
    void SetProposalSettings(const ProposalSettings& settings) override;

    // IPartsDoc
    void EditMilledPart(CMilledPart& part, const CMilledPart& edited) override;
    void EditOtherItem(CNonMilledPart& part, const CNonMilledPart& edited) override;
    void EditLaborPart(CLaborPart& part, const CLaborPart& edited) override;
    void SetDraggedOffCopies(CMilledPart& part, int count) override;
    std::vector<CMilledPart*> GetMilledPartList() override { return GetMilledParts().GetParts(); }
    std::shared_ptr<CComponent> GetRootComponent() override { return m_contents->root; }
    bool IsProjectLocked() const override { return m_contents->locked != 0; }

    // IPartListDoc
    void AppendMilledPart(CMilledPart* part) override;
    void InsertMilledPart(CMilledPart* part, size_t index) override;
    void RemoveMilledPart(CMilledPart* part) override;
    void InsertMilledParts(const Placed<CMilledPart>& parts) override;
    void AppendOtherItem(CNonMilledPart* part) override;
    void InsertOtherItem(CNonMilledPart* part, size_t index) override;
    void RemoveOtherItem(CNonMilledPart* part) override;
    void InsertOtherItems(const Placed<CNonMilledPart>& parts) override;
    void AppendLaborPart(CLaborPart* part) override;
    void InsertLaborPart(CLaborPart* part, size_t index) override;
    void RemoveLaborPart(CLaborPart* part) override;
    void InsertLaborParts(const Placed<CLaborPart>& parts) override;

    // ISubAssemblyDoc
    const SubAssemblyList& GetSubAssemblies() const override { return m_contents->subAssemblies; }
    void AddSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) override;
    void RemoveSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) override;
    void RestoreSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly) override;
    void RenameSubAssembly(const std::shared_ptr<CSubAssembly>& subAssembly,
                           const CSubAssembly& value) override;

    // IComponentDoc
    std::shared_ptr<CComponent> GetRootComponent() const override { return m_contents->root; }
    const ComponentList& GetComponents() const override { return m_contents->components; }
    std::vector<CMilledPart*> CollectMilledParts(const CComponent& component) const override;
    std::vector<CNonMilledPart*> CollectOtherItems(const CComponent& component) const override;
    std::vector<CLaborPart*> CollectLaborParts(const CComponent& component) const override;
    void RemoveComponent(const std::shared_ptr<CComponent>& component) override;
    void UpdateComponent(const std::shared_ptr<CComponent>& component, const CComponent& values) override;
    void UpdateProjectComponent(const CComponent& values, DraggedOffCounts& counts, bool reset) override;
    void AddComponent(const std::shared_ptr<CComponent>& component) override;
    void RestoreComponent(const std::shared_ptr<CComponent>& component, size_t listIndex) override;

private:
    class FileBody;

    std::unique_ptr<ProjectContents> MakeContents() const;
    void InstallContents(std::unique_ptr<ProjectContents> contents);
    void AfterLoad();
    // Loads the printed texts of the proposal's language.
    void LoadProposalLanguage() const;
    void ApplyComponentValues(CComponent& component, const CComponent& values, DraggedOffCounts& counts,
                              bool reset);
    void TakeOverParts(CComponent& component, bool atTheirNumbers);
    template <class Part>
    void AddParts(const std::vector<Part*>& parts, bool atTheirNumbers);

    bool m_detached;
    bool m_modified = false;
    bool m_convertedFromOlderFile = false;
    std::unique_ptr<ProjectContents> m_contents;
    UpdateHint m_pending;
    ProjectServices m_services;
    IProjectViews* m_views = nullptr;
};
