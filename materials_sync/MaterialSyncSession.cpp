/*
 * Runs one synchronisation: decides whether it applies, scans the project once, then shows the
 * host's dialog until a choice takes effect. Run fills m_conflicts, which BuildOptions and
 * UnpinConflicts read, so un-pinning depends on the scan having come first. The shared-file state
 * is asked for anew through m_state, while the conflicts stay as first found. Closing, locking and
 * checking out can fail and bring the dialog back; un-pinning and working offline end the run at
 * once.
 */
#include "materials_sync/MaterialSyncSession.h"

#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "diagrams/Diagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "document/LockProjectCmd.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_sync/IMaterialSyncDoc.h"
#include "materials_sync/IMaterialSyncHost.h"
#include "materials_sync/MaterialSyncScanner.h"
#include "materials_sync/UnpinConflictsCmd.h"
#include "project/CMilledPart.h"

#include <stdexcept>

// The host, document and database are kept by reference and must outlive the session. The default
// state source asks the manager at each call, so a check-out made during the dialog loop is
// noticed.
MaterialSyncSession::MaterialSyncSession(IMaterialSyncHost& host, IDoc& doc, int mode,
                                         std::shared_ptr<ConflictScanSource> references,
                                         MaterialsBase& database, IMaterialSyncDoc* syncDoc)
    : m_host(host), m_doc(doc), m_mode(mode), m_references(std::move(references)), m_database(database),
      m_syncDoc(syncDoc), m_state([] { return SharedMaterialsMgr::GetInstance().GetState(); })
{
}

// An explicit syncDoc wins over the document's own interface. With neither, the call throws, as no
// answer could be assumed.
IMaterialSyncDoc& MaterialSyncSession::SyncDoc() const
{
    auto* doc = m_syncDoc != nullptr ? m_syncDoc : dynamic_cast<IMaterialSyncDoc*>(&m_doc);
    if (!doc)
        throw std::logic_error("the materials synchronisation ran on a document that cannot answer it");
    return *doc;
}

int MaterialSyncSession::Run()
{
    if (m_mode == SyncMode::AfterGetLatest && !SyncDoc().HoldsProject())
        return SyncResult::NothingToResolve;
    // A locked project is left alone, except when it is about to be unlocked and would meet the
    // database again.
    if (m_mode != SyncMode::BeforeUnlock && m_doc.IsLocked())
        return SyncResult::NothingToResolve;
    // In these states there is no question to put to the user, so the scan is skipped as well.
    const int state = m_state();
    if (state == SharedState::Off || state == SharedState::CheckedOutToMe ||
        state == SharedState::WorkingOffline)
        return SyncResult::NothingToResolve;

    // The scanner is local, but the shared conflicts object outlives it for the dialog, the un-pin
    // command and the caller.
    MaterialSyncScanner scanner(m_references, m_database);
    scanner.Scan();
    m_conflicts = scanner.GetConflicts();
    if (m_conflicts->IsEmpty())
        return SyncResult::NothingToResolve;

    // The options are rebuilt on each pass because a failed attempt may still have changed the
    // document or the state. An unknown answer just shows the dialog again.
    for (;;)
    {
        switch (m_host.ResolveMaterialConflicts(BuildOptions()))
        {
        case ConflictChoice::Close:
            if (CloseProject())
                return SyncResult::Closed;
            break;
        case ConflictChoice::Lock:
            if (LockProject())
                return SyncResult::Locked;
            break;
        case ConflictChoice::Unpin:
            UnpinConflicts();
            return SyncResult::Unpinned;
        case ConflictChoice::CheckOut:
            if (m_host.CheckOutMaterials())
                return SyncResult::CheckedOut;
            break;
        case ConflictChoice::WorkOffline:
            m_host.WorkOfflineMaterials();
            return SyncResult::WorkingOffline;
        default:
            break;
        }
    }
}

// Before Run there are no conflicts, and both conflict flags are then false. SyncDoc is asked in
// each mode, so loading a component needs a document that can answer too.
ConflictResolutionOptions MaterialSyncSession::BuildOptions() const
{
    const bool component = m_mode == SyncMode::LoadingComponent;
    const int state = m_state();
    ConflictResolutionOptions options;
    options.hasMissingItems = m_conflicts && m_conflicts->HasMissing();
    options.hasPinnedConflicts = m_conflicts && m_conflicts->HasDiffering() && !component;
    options.offerLock = SyncDoc().AreOptimizedEntriesComplete() && !component;
    options.offerClose = m_mode != SyncMode::BeforeUnlock;
    // Un-pinning is withheld while anything is missing, since removing pins adds nothing to the
    // database.
    options.offerUnpin = !options.hasMissingItems && !component;
    // A copy that is not current can be checked out only right after getting the latest:
    // NotCurrent with AfterGetLatest offers it, NotCurrent with AfterLoad does not.
    options.offerCheckOut = state == SharedState::Current ||
                            (state == SharedState::NotCurrent && m_mode == SyncMode::AfterGetLatest);
    options.keepLocked = m_mode == SyncMode::BeforeUnlock;
    options.loadingComponent = component;
    return options;
}

// For a component, closing means only giving up the load, so the open project is not touched.
// Otherwise the user may cancel at the save question, which shows in the project still being held.
bool MaterialSyncSession::CloseProject()
{
    if (m_mode == SyncMode::LoadingComponent)
        return true;
    m_host.NewProject();
    return !SyncDoc().HoldsProject();
}

bool MaterialSyncSession::LockProject()
{
    // Before an unlock the project is still locked, so no command runs and the choice succeeds by
    // leaving it as it is.
    if (!m_doc.IsLocked())
        GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    // A lock whose optimization was cancelled did not happen: the conflicts are still open.
    return m_doc.IsLocked() != 0;
}

void MaterialSyncSession::UnpinConflicts()
{
    GetCmdHistory().Execute(std::make_shared<UnpinConflictsCmd>(m_conflicts));
}

// The tests run from the stock's material and row to the vendor and the parts' banding, and the
// first hit decides. It uses no session state, so it can be called with any conflicts object.
bool MaterialSyncSession::IsDiagramAffected(const IdenticalDiagramStack& stack,
                                            const MaterialSyncConflicts& conflicts)
{
    const StockSpec& stock = stack.GetStockSpec();
    const auto& material = stock.GetMaterial();
    const auto& row = stock.GetStockSize();
    if (material && conflicts.HasDifferingMaterial(material))
        return true;
    if (row && conflicts.HasPinnedStockRow(row))
        return true;
    // Sheet stock is left out, in line with the scanner, which does not check nominal sizes for
    // sheet rows.
    if (material && !material->IsSheetStock() && row && row->GetNominalSize() &&
        conflicts.HasDifferingNominalSize(row->GetNominalSize()))
        return true;
    if (row && row->GetVendor() && conflicts.HasDifferingVendor(row->GetVendor()))
        return true;
    // One part with one differing banding is enough to affect the whole stack.
    if (const auto& diagram = stack.GetDiagram())
        for (const CMilledPart* part : diagram->GetParts())
            if (part)
                for (const auto& banding : part->GetBanding().GetUsedMaterials())
                    if (banding && conflicts.HasDifferingBanding(banding))
                        return true;
    return false;
}
