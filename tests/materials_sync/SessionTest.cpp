/*
 * Runs whole sync sessions against the fake document and the scripted host, checking when the user
 * is asked, which options are offered and what each answer does. A test sets up the project, the
 * database, the shared state and the answers, then calls Run, which builds a session and returns
 * its result code. Locking and un-pinning go through the global command history, which the fixture
 * ties to its own document so that undo and redo act on the fake. Each expected dialog needs an
 * answer queued beforehand, because the host throws when it runs out.
 */
#include "FakeSyncDoc.h"
#include "SyncFixtures.h"

#include "commands/CmdHistory.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_sync/MaterialSyncSession.h"

#include <gtest/gtest.h>

namespace
{
class Session : public ::testing::Test
{
protected:
    Session()
    {
        InstallDefaultMaterials();
        // The history is global, so it has to be tied to this test's document before a session
        // runs a command.
        CreateCmdHistory(&doc);
    }
    // Members are destroyed after this body, so the history is replaced while the document still
    // exists and keeps no pointer to it.
    ~Session() override { CreateCmdHistory(nullptr); }

    int Run(int mode)
    {
        MaterialSyncSession session(host, doc, mode, project.source, database);
        // The session reads the state through this callback, so a test can change the field
        // between runs without touching Run.
        session.SetStateSource([this] { return state; });
        return session.Run();
    }
    // A part whose material the database lacks.
    void AddMissing() { project.AddMilled(Sheet(L"Oak")); }
    // A pinned sheet good whose database material of the same name cuts differently, on a pinned stack.
    std::shared_ptr<IdenticalDiagramStack> AddEdited()
    {
        auto birch = Sheet(L"Birch");
        auto row = SheetRow(birch, nullptr);
        CMilledPart& part = project.AddMilled(birch);
        // Same name but kerf 0.25 and no shared pin ID, so the scan sees an edited material and
        // not a renamed or missing one.
        database.GetSheetGoodList().push_back(Sheet(L"Birch", 0.25));
        auto stack = MakeStack(birch, row, {&part});
        // Listed as well as pinned: the un-pinning finds stacks through this list, and pinning
        // alone does not add to it.
        doc.manager.sheets.push_back(stack);
        doc.manager.PinDiagramStack(stack);
        // The stack was pinned in the manager's registry, so the scan has to read that one and not
        // the project's own.
        project.source->pinnedItems = &doc.manager.registry;
        return stack;
    }

    CMaterials database{true};
    Project project;
    FakeSyncDoc doc;
    // Declared after the document, since the host is built with a reference to it.
    ScriptedHost host{doc};
    int state = SharedState::Current;
};
}

TEST_F(Session, NothingIsScannedOrAskedWhenTheDatabaseCanBeEditedOrTheProjectNeedsNoCheck)
{
    struct Case
    {
        const char* what;
        int mode;
        int state;
        int locked;
        bool holdsProject;
    };
    const Case cases[] = {
        {"sharing off", SyncMode::AfterLoad, SharedState::Off, 0, true},
        {"checked out to this user", SyncMode::AfterLoad, SharedState::CheckedOutToMe, 0, true},
        {"working offline", SyncMode::LoadingComponent, SharedState::WorkingOffline, 0, true},
        {"locked project loaded", SyncMode::AfterLoad, SharedState::Current, 1, true},
        {"locked project after get latest", SyncMode::AfterGetLatest, SharedState::Current, 1, true},
        {"no project after get latest", SyncMode::AfterGetLatest, SharedState::Current, 0, false},
    };
    // Oak is missing in every case, so an ordinary scan would find a conflict. Only the mode,
    // state, lock or absent project can account for the empty result.
    AddMissing();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        state = c.state;
        doc.locked = c.locked;
        doc.holdsProject = c.holdsProject;
        EXPECT_EQ(Run(c.mode), SyncResult::NothingToResolve);
        EXPECT_TRUE(host.shown.empty());
    }
}

TEST_F(Session, NoConflictsNoDialog)
{
    auto birch = Sheet(L"Birch");
    birch->EnsurePinnableID();
    auto row = SheetRow(birch, nullptr);
    project.AddMilled(birch);
    // Renamed in the database with the same content: not a conflict.
    auto renamed = Sheet(L"Baltic birch");
    renamed->SetValue(birch->GetPinnableID());
    database.GetSheetGoodList().push_back(renamed);
    // Registers the material but not its stock row, so it does not matter that the renamed
    // database material has no rows.
    doc.manager.registry.AddMaterialUse(birch, 1);
    project.source->pinnedItems = &doc.manager.registry;
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::NothingToResolve);
    EXPECT_TRUE(host.shown.empty());
}

// Each case shows the dialog once and compares what was offered. Check-out depends on mode and
// state together: a master that is not current rules it out after loading but not after getting
// the latest. The last case has neither flag for missing items nor for pinned conflicts set, yet
// the dialog still appears for the component.
TEST_F(Session, OptionsFollowTheModeTheStateAndTheConflicts)
{
    struct Case
    {
        const char* what;
        int mode;
        int state;
        bool missing;
        bool edited;
        bool complete;
        ConflictResolutionOptions expected;
    };
    // has missing, has pinned, lock, close, unpin, check out, keep locked, component
    const Case cases[] = {
        {"loaded, missing",
         SyncMode::AfterLoad,
         SharedState::Current,
         true,
         false,
         true,
         {true, false, true, true, false, true, false, false}},
        {"loaded, edited only",
         SyncMode::AfterLoad,
         SharedState::Current,
         false,
         true,
         false,
         {false, true, false, true, true, true, false, false}},
        {"loaded, both, master not current",
         SyncMode::AfterLoad,
         SharedState::NotCurrent,
         true,
         true,
         true,
         {true, true, true, true, false, false, false, false}},
        {"after get latest, master not current yet",
         SyncMode::AfterGetLatest,
         SharedState::NotCurrent,
         true,
         false,
         true,
         {true, false, true, true, false, true, false, false}},
        {"unlocking",
         SyncMode::BeforeUnlock,
         SharedState::Current,
         true,
         false,
         true,
         {true, false, true, false, false, true, true, false}},
        {"component",
         SyncMode::LoadingComponent,
         SharedState::Current,
         true,
         true,
         true,
         {true, false, false, true, false, true, false, true}},
        {"component, edited only, held by another",
         SyncMode::LoadingComponent,
         SharedState::CheckedOutToOther,
         false,
         true,
         true,
         {false, false, false, true, false, false, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMaterials db(true);
        database.GetSheetGoodList().clear();
        // Replaces parts and source together, so neither Oak nor the pinned items of an earlier
        // case can add a conflict to this one.
        project = Project();
        doc.manager.sheets.clear();
        doc.manager.registry.Clear();
        host.shown.clear();
        if (c.missing)
            AddMissing();
        if (c.edited)
            AddEdited();
        state = c.state;
        doc.complete = c.complete;
        // Unlocking is the one mode here that starts from a locked project; the others would find
        // nothing to resolve if it were locked.
        doc.locked = c.mode == SyncMode::BeforeUnlock ? 1 : 0;
        // Working offline ends the session at once, so each case records exactly one set of
        // options.
        host.choices = {ConflictChoice::WorkOffline};
        EXPECT_EQ(Run(c.mode), SyncResult::WorkingOffline);
        ASSERT_EQ(host.shown.size(), 1u);
        const ConflictResolutionOptions& o = host.shown[0];
        const ConflictResolutionOptions& e = c.expected;
        // Compared field by field, so a failure names the option that is wrong.
        EXPECT_EQ(o.hasMissingItems, e.hasMissingItems);
        EXPECT_EQ(o.hasPinnedConflicts, e.hasPinnedConflicts);
        EXPECT_EQ(o.offerLock, e.offerLock);
        EXPECT_EQ(o.offerClose, e.offerClose);
        EXPECT_EQ(o.offerUnpin, e.offerUnpin);
        EXPECT_EQ(o.offerCheckOut, e.offerCheckOut);
        EXPECT_EQ(o.keepLocked, e.keepLocked);
        EXPECT_EQ(o.loadingComponent, e.loadingComponent);
    }
    // The host's counter is not reset between cases, so it adds up to one for each.
    EXPECT_EQ(host.offline, static_cast<int>(std::size(cases)));
}

TEST_F(Session, TheDialogReturnsUntilAWayOutSucceeds)
{
    AddMissing();
    host.closeSucceeds = false;
    // The first check-out fails and the second succeeds, which makes the fourth answer the one
    // that ends the session.
    host.checkOutResults = {false, true};
    // Unknown code, close cancelled, failed check-out, then the check-out works.
    host.choices = {0, ConflictChoice::Close, ConflictChoice::CheckOut, ConflictChoice::CheckOut};
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::CheckedOut);
    EXPECT_EQ(host.shown.size(), 4u);
    // The close was tried once but the project stayed, so the session had to ask again.
    EXPECT_EQ(host.newProjects, 1);
    EXPECT_EQ(host.checkOuts, 2);
    EXPECT_EQ(host.offline, 0);
}

// The same answer gives the same result code in both modes, but for a component the open project
// must be left alone.
TEST_F(Session, ClosingEndsWithResultOneAndAComponentIsNeverClosed)
{
    AddMissing();
    host.choices = {ConflictChoice::Close};
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::Closed);
    EXPECT_EQ(host.newProjects, 1);

    // The first run took the project away; it is put back so that the second can show it survives.
    doc.holdsProject = true;
    host.choices = {ConflictChoice::Close};
    EXPECT_EQ(Run(SyncMode::LoadingComponent), SyncResult::Closed);
    EXPECT_EQ(host.newProjects, 1);
    EXPECT_TRUE(doc.holdsProject);
}

TEST_F(Session, LockingRunsOneUndoableLockAndACancelledLockAsksAgain)
{
    AddMissing();
    doc.lockSucceeds = false;
    host.choices = {ConflictChoice::Lock, ConflictChoice::WorkOffline};
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::WorkingOffline);
    EXPECT_EQ(host.shown.size(), 2u);
    // The refused lock must not leave an entry behind that would undo nothing.
    EXPECT_FALSE(GetCmdHistory().CanUndo());

    doc.lockSucceeds = true;
    host.shown.clear();
    host.choices = {ConflictChoice::Lock};
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::Locked);
    EXPECT_EQ(doc.locked, 1);
    ASSERT_TRUE(GetCmdHistory().CanUndo());
    // Undoing the lock command unlocks the document again.
    GetCmdHistory().Undo();
    EXPECT_EQ(doc.locked, 0);

    // A project being unlocked stays locked without another lock.
    doc.locked = 1;
    // The earlier runs have already raised the counter, so the check is for no change and not for
    // zero.
    const int requests = doc.lockRequests;
    host.choices = {ConflictChoice::Lock};
    EXPECT_EQ(Run(SyncMode::BeforeUnlock), SyncResult::Locked);
    EXPECT_EQ(doc.lockRequests, requests);
}

// Three stacks are pinned: Birch, which the database has edited; Maple, unchanged; and Ash, only
// renamed. Un-pinning must release the first, leave the other two pinned and rename Ash, all as
// one command.
TEST_F(Session, UnpinningUnpinsTheAffectedStacksOnlyAndRenamesInOneUndoStep)
{
    const auto edited = AddEdited();
    // Pinned on a material the database has unchanged: stays pinned.
    auto maple = Sheet(L"Maple");
    auto mapleRow = SheetRow(maple, nullptr);
    mapleRow->EnsurePinnableID();
    project.AddMilled(maple);
    auto databaseMaple = Sheet(L"Maple");
    // The database's row takes the pinned row's ID. Without it the row would count as gone and the
    // Maple stack would be unpinned too.
    SheetRow(databaseMaple, nullptr)->SetValue(mapleRow->GetPinnableID());
    database.GetSheetGoodList().push_back(databaseMaple);
    auto kept = MakeStack(maple, mapleRow);
    doc.manager.sheets.push_back(kept);
    doc.manager.PinDiagramStack(kept);
    // Pinned and renamed in the database with the same content: takes the database's name.
    auto ash = Sheet(L"Ash");
    ash->EnsurePinnableID();
    auto ashRow = SheetRow(ash, nullptr);
    ashRow->EnsurePinnableID();
    project.AddMilled(ash);
    auto renamed = Sheet(L"White ash");
    // The names differ, so the shared pin ID is the only link between Ash and White ash.
    renamed->SetValue(ash->GetPinnableID());
    SheetRow(renamed, nullptr)->SetValue(ashRow->GetPinnableID());
    database.GetSheetGoodList().push_back(renamed);
    auto ashStack = MakeStack(ash, ashRow);
    doc.manager.sheets.push_back(ashStack);
    doc.manager.PinDiagramStack(ashStack);

    host.choices = {ConflictChoice::Unpin};
    EXPECT_EQ(Run(SyncMode::AfterLoad), SyncResult::Unpinned);
    EXPECT_FALSE(edited->IsPinned());
    EXPECT_TRUE(kept->IsPinned());
    EXPECT_TRUE(ashStack->IsPinned());
    EXPECT_EQ(ash->GetName(), CString(L"White ash"));
    // Un-pinning and renaming together mark the document as modified once.
    EXPECT_EQ(doc.modified, 1);

    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    // One undo has to bring back both the pin and the old name, and one redo has to apply both
    // again.
    GetCmdHistory().Undo();
    EXPECT_TRUE(edited->IsPinned());
    EXPECT_EQ(ash->GetName(), CString(L"Ash"));
    GetCmdHistory().Redo();
    EXPECT_FALSE(edited->IsPinned());
    EXPECT_EQ(ash->GetName(), CString(L"White ash"));
}

// Calls the static check directly with conflicts built by hand, so neither a database nor a scan
// is involved. Every case is tried on both stacks, which also shows that a conflict leaves the
// unrelated stack alone.
TEST_F(Session, AStackIsAffectedByAnyItemItRestsOn)
{
    auto birch = Sheet(L"Birch");
    auto row = SheetRow(birch, std::make_shared<CVendor>(CString(L"Gone Lumber")));
    row->EnsurePinnableID();
    auto pine = std::make_shared<CDimLumber>(CString(L"Pine"));
    auto pineRow = std::make_shared<DimLumberSizeCost>(Inches(1.5));
    pineRow->SetNominalSize(Nominal(2.0, 1.5));
    pine->GetStockRows().push_back(pineRow);
    // The stack is given this part's address, so the part has to live as long as the stack is
    // used.
    CMilledPart part{CPartID(1)};
    part.SetOwnMaterial(birch);
    const auto tape = Banding(L"Oak tape", 0.02);
    // The tape is on the part's edge and not on the sheet, so the stack can only be affected by it
    // through the part placed there.
    BandEdge(part, BandingSide::Front, tape);

    const auto sheetStack = MakeStack(birch, row, {&part});
    const auto lumberStack = MakeStack(pine, pineRow);
    struct Case
    {
        const char* what;
        std::function<void(MaterialSyncConflicts&)> add;
        bool sheetAffected;
        bool lumberAffected;
    };
    // The last case uses Birch, the very material of the sheet stack, but as a missing item: that
    // alone does not make a stack affected.
    const Case cases[] = {
        {"nothing", [](MaterialSyncConflicts&) {}, false, false},
        {"edited material", [&](MaterialSyncConflicts& c) { c.AddDifferingMaterial(birch); }, true, false},
        {"pinned row gone", [&](MaterialSyncConflicts& c) { c.AddPinnedStockRow(row); }, true, false},
        {"nominal size",
         [&](MaterialSyncConflicts& c) { c.AddDifferingNominalSize(pineRow->GetNominalSize()); }, false,
         true},
        {"vendor", [&](MaterialSyncConflicts& c) { c.AddDifferingVendor(row->GetVendor()); }, true, false},
        {"banding of a placed part", [&](MaterialSyncConflicts& c) { c.AddDifferingBanding(tape); }, true,
         false},
        {"missing items only", [&](MaterialSyncConflicts& c) { c.AddMissingMilledMaterial(birch); }, false,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Empty at the start of each case, so only the one item added can decide the result.
        MaterialSyncConflicts conflicts;
        c.add(conflicts);
        EXPECT_EQ(MaterialSyncSession::IsDiagramAffected(*sheetStack, conflicts), c.sheetAffected);
        EXPECT_EQ(MaterialSyncSession::IsDiagramAffected(*lumberStack, conflicts), c.lumberAffected);
    }
}
