#pragma once

#include "materials/MaterialSyncConflicts.h"
#include "materials_sync/ConflictResolutionOptions.h"
#include "materials_sync/ConflictScanSource.h"

#include <functional>
#include <memory>

class IDoc;
class IdenticalDiagramStack;
class IMaterialSyncDoc;
class IMaterialSyncHost;
class MaterialsBase;

// When the synchronisation runs, as its caller says.
namespace SyncMode
{
inline constexpr int AfterGetLatest = 0;
inline constexpr int AfterLoad = 1;
inline constexpr int BeforeUnlock = 2;
inline constexpr int LoadingComponent = 3;
} // namespace SyncMode

// What the synchronisation did, for its caller to act on.
namespace SyncResult
{
inline constexpr int NothingToResolve = 0;
inline constexpr int Closed = 1;
inline constexpr int Locked = 2;
inline constexpr int Unpinned = 3;
inline constexpr int CheckedOut = 4;
inline constexpr int WorkingOffline = 5;
} // namespace SyncResult

// One synchronisation of the project with a shared raw-materials database that cannot be edited
// now: compares them once, then asks the user until one of the ways out was taken.
class MaterialSyncSession
{
public:
    using StateSource = std::function<int()>;

    // The document must be an IDiagramDoc for un-pinning; its IMaterialSyncDoc answers come from
    // syncDoc when given, else from the document itself.
    MaterialSyncSession(IMaterialSyncHost& host, IDoc& doc, int mode,
                        std::shared_ptr<ConflictScanSource> references, MaterialsBase& database,
                        IMaterialSyncDoc* syncDoc = nullptr);

    // The shared-file state; the shared master client's by default.
    void SetStateSource(StateSource source) { m_state = std::move(source); }

    int Run();

    ConflictResolutionOptions BuildOptions() const;
    const std::shared_ptr<MaterialSyncConflicts>& GetConflicts() const { return m_conflicts; }

    // A pinned stack that rests on something the database edited or lacks.
    static bool IsDiagramAffected(const IdenticalDiagramStack& stack, const MaterialSyncConflicts& conflicts);

private:
    // Answers whether the loop ends.
    bool CloseProject();
    bool LockProject();
    void UnpinConflicts();
    IMaterialSyncDoc& SyncDoc() const;

    IMaterialSyncHost& m_host;
    IDoc& m_doc;
    int m_mode;
    std::shared_ptr<ConflictScanSource> m_references;
    MaterialsBase& m_database;
    IMaterialSyncDoc* m_syncDoc;
    StateSource m_state;
    std::shared_ptr<MaterialSyncConflicts> m_conflicts;
};
