/*
 * Drives a whole project document through commands, undo, locking, saving and reopening, and
 * compares part lists, update hints and file bytes. Edits mostly go through the global command
 * history, which works on the fixture's document; the hints that reach the views are collected in
 * sent, and the calls made on the session in session.calls. The file tests save that document,
 * then open the file either in a second document or in the same one, and several save again to
 * compare the two files byte for byte. The preferences must be installed before a document is made
 * and stay until it is gone.
 */
#include "document/CPKRDoc.h"

#include "commands/CmdHistory.h"
#include "commands/DefaultUpdateInfo.h"
#include "document/CComponentEdit.h"
#include "document/CProposalEdit.h"
#include "document/LockProjectCmd.h"
#include "document/PartKinds.h"
#include "document/ProjSettingsEditCmd.h"
#include "document/SubAssemblyCommands.h"
#include "materials/CMaterials.h"
#include "materials/CSheetGoodEx.h"
#include "platform/core/CException.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/RecordingProjectSession.h"
#include "tests/common/TranslatedTexts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty vector, so
// two missing files would compare equal; the tests therefore assert each save before they read its
// result.
std::vector<char> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Gives the texts in list order, so comparing two results checks both the contents and the order
// of the parts.
template <class Part>
std::vector<CString> Descriptions(const PartContainer<Part>& list)
{
    std::vector<CString> texts;
    for (const Part* part : list.GetParts())
        texts.push_back(part->GetOwnDescription());
    return texts;
}

// Tells whether the parts are numbered 1, 2, 3 and so on in list order. Numbers 1, 2, 4 fail at
// the third part, where 3 is expected; an empty list passes.
template <class Part>
bool Dense(const PartContainer<Part>& list)
{
    int expected = 1;
    for (const Part* part : list.GetParts())
        if (part->GetPartID().GetNumber() != expected++)
            return false;
    return true;
}

class CPKRDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<CPKRDoc>(session.Services(), &views);
        folder = std::filesystem::temp_directory_path() / ("pk_cpkrdoc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, which would take away the session
        // and the views before the document that was given them. Resetting here ends the document
        // first, while the preferences are still installed.
        doc.reset();
        UserPrefsBase::SetInstance(nullptr);
        std::filesystem::remove_all(folder);
    }
    CString File(const char* name) const { return CString((folder / name).wstring()); }

    // Inserts the part through the command history, so each call leaves a step that can be undone.
    // Without a component the part goes to the root component. The returned pointer is not the
    // caller's to delete.
    template <class Part>
    Part* Add(const wchar_t* description, const std::shared_ptr<CComponent>& component = nullptr)
    {
        auto* part = new Part();
        part->SetDescription(description);
        part->SetComponent(component ? component : doc->GetRootComponent());
        auto insert = std::make_shared<CPartInsert<Part>>(std::vector<Part*>{part});
        GetCmdHistory().Execute(insert);
        return part;
    }

    // A project with parts of every kind, a glued-up panel, two sub-assemblies and two components.
    void FillProject()
    {
        auto drawers = std::make_shared<CSubAssembly>(L"Drawers");
        auto carcass = std::make_shared<CSubAssembly>(L"Carcass");
        GetCmdHistory().Execute(std::make_shared<CSANew>(drawers));
        GetCmdHistory().Execute(std::make_shared<CSANew>(carcass));
        ProjSettings settings = doc->GetProjSettings();
        settings.SetProjectName(L"Kitchen");
        doc->SetProjSettings(settings);
        // With the two components added below, the milled parts stand as Side, Front, Top, C1
        // shelf, C2 shelf. Tests rely on these positions, for example on the glued-up panel at
        // index 2 and on C1's part at index 3.
        Add<CMilledPart>(L"Side")->SetSubAssembly(carcass);
        Add<CMilledPart>(L"Front")->SetSubAssembly(drawers);
        auto* panel = CreateMilledPartOfType(PartType::GluedUpPanel);
        panel->SetDescription(L"Top");
        panel->SetComponent(doc->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{panel}));
        Add<CNonMilledPart>(L"Hinge");
        Add<CLaborPart>(L"Assembly");
        for (const wchar_t* id : {L"C1", L"C2"})
        {
            auto component = std::make_shared<CComponent>(id);
            // The second character of the id picks the quantity: C1 gets 2 and C2 gets 3.
            component->SetQuantity(id[1] == L'1' ? 2 : 3);
            // No file is created at this path; the component's part comes from the list set below.
            component->SetFilePath(CString(L"/jobs/") + id + L".pkd");
            auto* part = new CMilledPart();
            part->SetDescription(CString(id) + L" shelf");
            part->SetComponent(component);
            part->SetFromComponent(true);
            component->SetMilledParts({part});
            doc->AddComponent(component);
        }
        // A caption that differs from a new document's makes the later comparison of custom
        // columns meaningful.
        doc->SetCustomColumnCaptions({{62, L"Grain"}});
    }

    FakePrefs* prefs = nullptr;
    std::unique_ptr<CPKRDoc> doc;
    // Has to be declared before views, which is initialised from it and keeps a reference to it.
    std::vector<UpdateHint> sent;
    struct RecordingViews : IProjectViews
    {
        explicit RecordingViews(std::vector<UpdateHint>& hints) : heard(hints) {}
        void UpdateViews(const UpdateHint& hint) override { heard.push_back(hint); }
        std::vector<UpdateHint>& heard;
    } views{sent};
    RecordingProjectSession session;
    std::filesystem::path folder;
};
} // namespace

TEST_F(CPKRDocTest, NewDocumentIsEmptyAndNotModified)
{
    EXPECT_EQ(doc->GetCustomColumns().GetEntries().size(), 5u);
    EXPECT_TRUE(doc->GetComponents().empty());
    EXPECT_EQ(doc->GetRootComponent()->GetFileName(), CString(L"(Current Project)"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->IsCombinedProject());
    // Two copies of the project itself are enough to make it combined, although no component has
    // been added.
    doc->GetRootComponent()->SetQuantity(2);
    EXPECT_TRUE(doc->IsCombinedProject());
    // Constructing the document has made its settings the current ones and tied the global command
    // history to it.
    EXPECT_EQ(ProjSettings::GetCurrent(), &doc->GetProjSettings());
    EXPECT_EQ(GetCmdHistory().GetDoc(), doc.get());
}

TEST_F(CPKRDocTest, DeletedSubAssemblyHidesItsNameUntilUndoPutsItLast)
{
    auto first = std::make_shared<CSubAssembly>(L"Drawers");
    auto second = std::make_shared<CSubAssembly>(L"Doors");
    GetCmdHistory().Execute(std::make_shared<CSANew>(first));
    GetCmdHistory().Execute(std::make_shared<CSANew>(second));
    std::vector<CMilledPart*> parts;
    for (const wchar_t* name : {L"a", L"b", L"c"})
    {
        parts.push_back(Add<CMilledPart>(name));
        parts.back()->SetSubAssembly(first);
    }
    GetCmdHistory().Execute(std::make_shared<CSADelete>(first));
    // The parts can still be asked for a sub-assembly after the deletion; it is the name that
    // comes back empty, not the pointer.
    for (CMilledPart* part : parts)
        EXPECT_TRUE(part->GetSubAssemblyRef()->GetName().IsEmpty());
    // The mask checks that the bits 0x80, 0x04, 0x02 and 0x01 are all set and lets further bits
    // pass.
    EXPECT_EQ(sent.back().GetFlags() & 0x87u, 0x87u);
    GetCmdHistory().Undo();
    EXPECT_EQ(parts[0]->GetSubAssemblyRef()->GetName(), CString(L"Drawers"));
    ASSERT_EQ(doc->GetSubAssemblies().size(), 2u);
    // Undo appends instead of restoring the old index: the list goes from Drawers, Doors to Doors,
    // and then to Doors, Drawers.
    EXPECT_EQ(doc->GetSubAssemblies().back(), first);

    CSubAssembly renamed(L"Boxes");
    // The local object only carries the new values. The command changes the shared sub-assembly
    // itself, so the parts that refer to it show the new name without being touched.
    GetCmdHistory().Execute(std::make_shared<CSAEdit>(first, renamed));
    EXPECT_EQ(parts[2]->GetSubAssemblyRef()->GetName(), CString(L"Boxes"));
    GetCmdHistory().Undo();
    EXPECT_EQ(parts[2]->GetSubAssemblyRef()->GetName(), CString(L"Drawers"));

    // New, undo, redo: the same object, back at the end and not removed.
    auto third = std::make_shared<CSubAssembly>(L"Trim");
    GetCmdHistory().Execute(std::make_shared<CSANew>(third));
    GetCmdHistory().Undo();
    EXPECT_TRUE(third->IsRemoved());
    GetCmdHistory().Redo();
    EXPECT_FALSE(third->IsRemoved());
    EXPECT_EQ(doc->GetSubAssemblies().back(), third);
}

TEST_F(CPKRDocTest, UndoOfAComponentRemovalPutsEveryPartBackAtItsNumber)
{
    auto component = std::make_shared<CComponent>(L"C1");
    std::vector<CMilledPart*> held;
    for (const wchar_t* name : {L"x", L"y"})
    {
        held.push_back(new CMilledPart());
        held.back()->SetDescription(name);
        held.back()->SetComponent(component);
        held.back()->SetFromComponent(true);
    }
    component->SetMilledParts(held);
    Add<CMilledPart>(L"a");
    // AddComponent puts the component's parts at the end of the project's list, so x and y land
    // after a, and b, inserted next, follows them.
    doc->AddComponent(component);
    Add<CMilledPart>(L"b");
    // Move one component part between the project's own.
    ASSERT_EQ(Descriptions(doc->GetMilledParts()), (std::vector<CString>{L"a", L"x", L"y", L"b"}));
    // Drops the inserts of a and b, so the undo and redo below concern the component edit alone.
    GetCmdHistory().Clear();

    auto rootValues = doc->GetRootComponent()->Clone();
    // The first list pairs edited copies with their components and is empty here; the second names
    // the components to remove. The root values are an unchanged clone.
    auto edit = std::make_shared<CComponentEdit>(CComponentEdit::Edited{}, ComponentList{component},
                                                 ComponentList{}, rootValues, *doc);
    GetCmdHistory().Execute(edit);
    EXPECT_EQ(Descriptions(doc->GetMilledParts()), (std::vector<CString>{L"a", L"b"}));
    EXPECT_TRUE(doc->GetComponents().empty());
    EXPECT_EQ(component->GetMilledParts(), held); // the very parts, kept by the command
    EXPECT_TRUE(Dense(doc->GetMilledParts()));

    GetCmdHistory().Undo();
    EXPECT_EQ(Descriptions(doc->GetMilledParts()), (std::vector<CString>{L"a", L"x", L"y", L"b"}));
    // The numbers close up on removal and open again on undo: b goes from 4 to 2 and back to 4,
    // with x and y at 2 and 3 once more.
    EXPECT_TRUE(Dense(doc->GetMilledParts()));
    EXPECT_EQ(doc->GetMilledParts().GetParts()[1], held[0]);
    ASSERT_EQ(doc->GetComponents().size(), 1u);
    // The parts are held in one place at a time: by the component while it is removed, by the
    // project once it is back.
    EXPECT_FALSE(component->HoldsParts());

    GetCmdHistory().Redo();
    EXPECT_EQ(Descriptions(doc->GetMilledParts()), (std::vector<CString>{L"a", L"b"}));
    // This pointer shares ownership of the command, so clearing the history would not destroy the
    // command while it is still set.
    edit.reset();
    GetCmdHistory().Clear(); // the command goes with the parts it holds (the sanitizers see them go once)
    EXPECT_FALSE(component->HoldsParts());
}

TEST_F(CPKRDocTest, ComponentAndRootQuantityChanges)
{
    FillProject();
    auto c1 = doc->GetComponents().front();
    auto copy = c1->Clone();
    copy->SetQuantity(5);
    CMilledPart* own = doc->GetMilledParts().GetParts().front();
    // Set directly on the part to show that the quantity change clears the count and that undo
    // brings back the 2.
    own->SetDraggedOffCopies(2);
    auto rootValues = doc->GetRootComponent()->Clone();
    rootValues->SetQuantity(4);
    rootValues->SetProjectName(L"Kitchen x4");
    // The pair holds the changed copy and the live component. The command carries the values
    // across, so c1 stays the same object and can be checked through the pointer taken before.
    auto edit = std::make_shared<CComponentEdit>(CComponentEdit::Edited{{copy, c1}}, ComponentList{},
                                                 ComponentList{}, rootValues, *doc);
    // The union is 0xC1A01F. The part 0x18007 is what the edit of the id alone gives at the end of
    // this test; the rest comes with the quantity and project name changes.
    EXPECT_EQ(edit->GetHint().GetFlags(), 0xC02018u | 0x18007u);
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), 0x1u);
    GetCmdHistory().Execute(edit);
    EXPECT_EQ(c1->GetQuantity(), 5);
    EXPECT_EQ(doc->GetRootComponent()->GetQuantity(), 4);
    EXPECT_EQ(doc->GetProjSettings().GetProjectName(), CString(L"Kitchen x4"));
    EXPECT_EQ(own->GetDraggedOffCopies(), 0);
    GetCmdHistory().Undo();
    EXPECT_EQ(c1->GetQuantity(), 2);
    EXPECT_EQ(doc->GetRootComponent()->GetQuantity(), 1);
    EXPECT_EQ(own->GetDraggedOffCopies(), 2);
    GetCmdHistory().Redo();
    EXPECT_EQ(c1->GetQuantity(), 5);

    auto renamed = c1->Clone();
    renamed->SetComponentId(L"Base");
    // This command is only asked for its hint and is not executed. Its root values are an
    // unchanged clone, so the id is the sole difference.
    CComponentEdit idOnly(CComponentEdit::Edited{{renamed, c1}}, {}, {}, doc->GetRootComponent()->Clone(),
                          *doc);
    EXPECT_EQ(idOnly.GetHint().GetFlags(), 0x18007u);
    EXPECT_EQ(idOnly.GetHint().GetExtraFlags(), 0x400u);
}

TEST_F(CPKRDocTest, FullProjectSavedAndReopenedEqualLockedAndUnlocked)
{
    FillProject();
    // Both rounds use the same document, so the second saves the same contents with the lock
    // added.
    for (bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        if (locked)
            GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
        const CString first = File("first.pkd");
        ASSERT_TRUE(doc->Save(first));
        EXPECT_FALSE(doc->IsModified());

        CPKRDoc other(true);
        ASSERT_FALSE(other.Open(first).failed);
        EXPECT_EQ(Descriptions(other.GetMilledParts()), Descriptions(doc->GetMilledParts()));
        EXPECT_EQ(Descriptions(other.GetOtherItems()), (std::vector<CString>{L"Hinge"}));
        EXPECT_EQ(Descriptions(other.GetLaborParts()), (std::vector<CString>{L"Assembly"}));
        // The cast shows that the panel came back as its own class and not as a plain milled part.
        EXPECT_NE(dynamic_cast<PanelGlueupPart*>(other.GetMilledParts().GetParts()[2]), nullptr);
        EXPECT_EQ(other.GetSubAssemblies().size(), 2u);
        // The comparison is between pointers inside the reopened document: Front must refer to the
        // very object in the sub-assembly list, not to an equal copy.
        EXPECT_EQ(other.GetMilledParts().GetParts()[1]->GetSubAssemblyRef(), other.GetSubAssemblies()[0]);
        ASSERT_EQ(other.GetComponents().size(), 2u);
        EXPECT_EQ(other.GetComponents()[1]->GetQuantity(), 3);
        EXPECT_EQ(other.GetMilledParts().GetParts()[3]->GetComponent(), other.GetComponents()[0]);
        EXPECT_EQ(other.GetProjSettings().GetProjectName(), CString(L"Kitchen"));
        EXPECT_EQ(other.GetCustomColumns(), doc->GetCustomColumns());
        EXPECT_EQ(other.IsLocked(), locked ? 1 : 0);

        const CString second = File("second.pkd");
        // Saving what was just read must reproduce the first file, so a loss on reading that none
        // of the checks above looks at still shows up as a difference.
        ASSERT_TRUE(other.Save(second));
        const auto a = ReadAll(folder / "first.pkd");
        const auto b = ReadAll(folder / "second.pkd");

        EXPECT_EQ(a.size(), b.size());
        // With both ends given, mismatch stops at the shorter range. The offset it reaches is that
        // of the first difference, which a failure prints; together with equal sizes, an offset of
        // a.size() means identical files.
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_EQ(diff.first - a.begin(), static_cast<std::ptrdiff_t>(a.size()));
    }
}

TEST_F(CPKRDocTest, FailedOpenLeavesTheOpenProjectAsItWas)
{
    FillProject();
    const CString good = File("good.pkd");
    ASSERT_TRUE(doc->Save(good));
    const std::vector<char> bytes = ReadAll(folder / "good.pkd");
    const std::vector<CString> before = Descriptions(doc->GetMilledParts());
    // The cuts leave 5 bytes, 40 bytes, half the file and all but the last 3 bytes, so reading
    // breaks off at the start, midway and when almost everything has been read.
    for (size_t cut : {size_t{5}, size_t{40}, bytes.size() / 2, bytes.size() - 3})
    {
        SCOPED_TRACE(cut);
        {
            // The stream lives in its own block so that the cut file is written out and closed
            // before Open reads it.
            std::ofstream out(folder / "cut.pkd", std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(cut));
        }
        const auto error = doc->Open(File("cut.pkd"));
        EXPECT_TRUE(error.failed);
        EXPECT_EQ(Descriptions(doc->GetMilledParts()), before);
        EXPECT_EQ(doc->GetProjSettings().GetProjectName(), CString(L"Kitchen"));
        // The global settings pointer has to refer to the open document still, not to settings
        // that were discarded with the failed read.
        EXPECT_EQ(ProjSettings::GetCurrent(), &doc->GetProjSettings());
    }
    {
        std::ofstream out(folder / "garbage.pkd", std::ios::binary);
        out << "this is not a project file at all, just text";
    }
    EXPECT_TRUE(doc->Open(File("garbage.pkd")).failed);
    EXPECT_EQ(Descriptions(doc->GetMilledParts()), before);
    EXPECT_TRUE(GetCmdHistory().CanUndo()); // nothing of the open project was touched

    // A successful open, by contrast, empties the undo history and leaves a hint for the whole
    // project pending.
    ASSERT_FALSE(doc->Open(good).failed);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    EXPECT_TRUE(doc->GetPendingHint().HasFlags(HintFlags::WholeProject));
}

TEST_F(CPKRDocTest, OpeningALockedProjectLeavesThePreferenceAlone)
{
    // The project is locked and saved with the switch on, and the switch is turned off before
    // reopening. The true value found afterwards therefore comes from the file, and an open that
    // wrote it back to the preferences would be noticed.
    prefs->switches[2026] = true;
    GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    ASSERT_TRUE(doc->Save(File("locked.pkd")));
    prefs->switches[2026] = false;
    CPKRDoc other;
    ASSERT_FALSE(other.Open(File("locked.pkd")).failed);
    EXPECT_TRUE(other.GetLockedProRate());
    EXPECT_FALSE(prefs->switches[2026]);
}

TEST_F(CPKRDocTest, TheSessionOptimizesForTheLockAndSwitchesTheDatabasesLockedMode)
{
    FillProject();
    // A lock whose optimization is cancelled leaves the project open and the database alone.
    session.optimizeForLock = [this](CPKRDoc& project) {
        EXPECT_EQ(&project, doc.get());
        return false;
    };
    // The session is asked to optimize first; since that is refused, the call that switches the
    // database to locked mode does not follow.
    EXPECT_FALSE(doc->Lock());
    EXPECT_EQ(doc->IsLocked(), 0);
    EXPECT_EQ(session.calls, std::vector<std::string>{"optimize"});

    session.optimizeForLock = nullptr;
    session.calls.clear();
    ASSERT_TRUE(doc->Lock());
    EXPECT_EQ(session.calls, (std::vector<std::string>{"optimize", "locked"}));
    ASSERT_TRUE(doc->Save(File("locked.pkd")));
    // Brings the project back to an unlocked, empty state. The calls are cleared after these two
    // steps so that the list below holds just what Open causes.
    doc->Unlock();
    doc->ClearProject();
    session.calls.clear();

    // Opening a locked project locks the database; a detached read never asks the session.
    ASSERT_FALSE(doc->Open(File("locked.pkd")).failed);
    EXPECT_EQ(session.calls, std::vector<std::string>{"locked"});
    CPKRDoc detached(true);
    ASSERT_FALSE(detached.Open(File("locked.pkd")).failed);
    EXPECT_EQ(session.calls, std::vector<std::string>{"locked"});
    // Clearing a locked project releases the database again, which adds "open" to the calls.
    doc->ClearProject();
    EXPECT_EQ(session.calls, (std::vector<std::string>{"locked", "open"}));
}

TEST_F(CPKRDocTest, SharedMaterialOfTheSettingsReadsBackByNameAndStaysShared)
{
    ProjSettings settings = doc->GetProjSettings();
    auto oak = std::make_shared<CSheetGoodEx>();
    oak->SetName(L"Oak ply");
    settings.SetPrimaryMaterial(oak);
    settings.SetSecondaryMaterial(oak);
    doc->SetProjSettings(settings);
    ASSERT_TRUE(doc->Save(File("oak.pkd")));
    CPKRDoc other(true);
    ASSERT_FALSE(other.Open(File("oak.pkd")).failed);
    ASSERT_TRUE(other.GetProjSettings().GetPrimaryMaterial());
    EXPECT_EQ(other.GetProjSettings().GetPrimaryMaterial()->GetName(), CString(L"Oak ply"));
    // Comparing pointers shows that the two roles came back as one shared object, not as two
    // materials of the same name.
    EXPECT_EQ(other.GetProjSettings().GetPrimaryMaterial(), other.GetProjSettings().GetSecondaryMaterial());
    // The objects read are new objects of this run, yet the file numbers them by itself: it is
    // saved again byte for byte.
    ASSERT_TRUE(other.Save(File("oak2.pkd")));
    EXPECT_EQ(ReadAll(folder / "oak2.pkd"), ReadAll(folder / "oak.pkd"));
}

TEST_F(CPKRDocTest, PartsSharingAMaterialOutsideTheDatabaseOpenTheSameEveryTime)
{
    // Side and Shelf share one sheet good the database lacks: the first open adds it there, later
    // opens of the session find it by name. A part of an unknown material mode kept the file's
    // object while Shelf took the database's, so the saved project changed on every open.
    struct Case
    {
        // The mode given to Side; Shelf keeps the mode a new part has.
        int sideMode;
        // Whether the file is expected to open again. A refused file ends the inner loop at once
        // and leaves nothing saved.
        bool opens;
    };
    const Case cases[] = {{MaterialMode::Own, true}, {MaterialMode::Secondary, true}, {0x20000, false}};
    for (const Case& c : cases)
    {
        // Empties the project so that each file holds just its own Side and Shelf.
        doc->ClearProject();
        auto birch = std::make_shared<CSheetGoodEx>();
        birch->SetName(L"Birch ply");
        auto* side = Add<CMilledPart>(L"Side");
        side->SetOwnMaterial(birch);
        side->SetMaterialMode(c.sideMode);
        Add<CMilledPart>(L"Shelf")->SetOwnMaterial(birch);
        ASSERT_TRUE(doc->Save(File(("shared" + std::to_string(c.sideMode) + ".pkd").c_str())));
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sideMode);
        const CString file = File(("shared" + std::to_string(c.sideMode) + ".pkd").c_str());
        // Set once per case and kept through both opens, since the second open must meet the
        // material that the first one added.
        SetMaterialsDatabase(new CMaterials(false));
        std::vector<std::vector<char>> saved;
        for (const char* name : {"first.pkd", "second.pkd"})
        {
            CPKRDoc other;
            if (other.Open(file).failed)
                break;
            {
                // What the project window sends once a project has opened: the parts relink.
                const auto scope = GetCmdHistory().BeginNotifyScope(HintFlags::WholeProject, 1,
                                                                    std::make_shared<DefaultUpdateInfo>());
            }
            const auto parts = other.GetMilledParts().GetParts();
            ASSERT_EQ(parts.size(), 2u);
            // A part that takes a role of the settings gives up its own material on open.
            if (c.sideMode == MaterialMode::Own)
            {
                EXPECT_EQ(parts[0]->GetOwnMaterial(), parts[1]->GetOwnMaterial()) << name;
            }
            ASSERT_TRUE(other.Save(File(name)));
            saved.push_back(ReadAll(folder / name));
        }
        SetMaterialsDatabase(nullptr);
        // Two saves mean both opens succeeded, and none means the first was refused. The check on
        // the size below guards the indexing when this expectation fails.
        EXPECT_EQ(saved.size(), c.opens ? 2u : 0u);
        if (saved.size() == 2)
        {
            EXPECT_EQ(saved[0], saved[1]);
        }
    }
}

TEST_F(CPKRDocTest, DamagedBytesNeverCrashTheReaderAndLeaveTheProjectAlone)
{
    FillProject();
    ASSERT_TRUE(doc->Save(File("good.pkd")));
    const std::vector<char> bytes = ReadAll(folder / "good.pkd");
    const std::vector<CString> before = Descriptions(doc->GetMilledParts());
    // Damages one byte per round, at offsets 0, 5, 10 and so on, each time in a fresh copy. XOR
    // with a value other than 0 changes any byte: 0x00 becomes 0x5A and 0xFF becomes 0xA5.
    for (size_t at = 0; at < bytes.size(); at += 5)
    {
        std::vector<char> damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        {
            std::ofstream out(folder / "damaged.pkd", std::ios::binary);
            out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        }
        // Some damage can go unnoticed, for example a changed letter in a text. The document then
        // holds the damaged project, so the good file is opened again to give the next round the
        // expected parts.
        if (doc->Open(File("damaged.pkd")).failed)
            EXPECT_EQ(Descriptions(doc->GetMilledParts()), before) << at;
        else
            ASSERT_TRUE(doc->Open(File("good.pkd")).failed == false);
    }
}

TEST_F(CPKRDocTest, SettingsEditWithUndoAndRedo)
{
    ProjSettings settings = doc->GetProjSettings();
    settings.SetProjectName(L"Bath");
    settings.GetOptimizationOptions().rotationMode = 2;
    auto edit = std::make_shared<ProjSettingsEditCmd>(*doc, settings, L"B1");
    // The union is 0x60201F; both operands contain 0x400000. The extra flags 0x401 join 0x1 with
    // 0x400, the value that the component test gets for a changed id alone.
    EXPECT_EQ(edit->GetHint().GetFlags(), 0x602018u | 0x400007u);
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), 0x401u);
    EXPECT_TRUE(edit->GetUpdateInfo()->UpdatesOptimizedBOMs());
    GetCmdHistory().Execute(edit);
    EXPECT_EQ(doc->GetProjectName(), CString(L"Bath"));
    EXPECT_EQ(doc->GetRootComponent()->GetProjectName(), CString(L"Bath"));
    EXPECT_EQ(doc->GetProjectComponentId(), CString(L"B1"));
    // Executing the edit also writes the rotation mode to the preferences, and undo has to take it
    // back there as well as in the document.
    EXPECT_EQ(prefs->integers[3070], 2);
    EXPECT_TRUE(doc->IsModified());
    GetCmdHistory().Undo();
    EXPECT_TRUE(doc->GetProjectName().IsEmpty());
    EXPECT_TRUE(doc->GetProjectComponentId().IsEmpty());
    EXPECT_EQ(prefs->integers[3070], 0);
    GetCmdHistory().Redo();
    EXPECT_EQ(doc->GetProjectComponentId(), CString(L"B1"));
    // In a Windows menu text the ampersand marks the access key and the tab sets off the shortcut.
    EXPECT_EQ(GetCmdHistory().GetUndoText(), CString(L"&Undo Edit Project Settings\tCtrl+Z"));
}

TEST_F(CPKRDocTest, TheProposalsPrintedTextsFollowItsLanguageThroughEditAndUndo)
{
    auto* texts = new TranslatedTexts({}, true);
    TextsScope scope(texts);
    // A copy is edited, so the document's own settings keep the earlier language until the command
    // runs.
    ProposalSettings french = *doc->GetProposalSettings();
    const CString before = french.GetLanguage();
    french.SetLanguage(L"Fran\u00e7ais");
    GetCmdHistory().Execute(std::make_shared<CProposalEdit>(french, ProposalSettings::NoDefaults, false));
    EXPECT_EQ(doc->GetProposalSettings()->GetLanguage(), CString(L"Fran\u00e7ais"));
    EXPECT_EQ(doc->GetProposalSettings()->GetDocument(), doc.get())
        << "the record reads this document's bills";
    // The list grows by one entry per load: 1 after the edit, 2 after undo, and still 2 after the
    // last edit, which passes the current settings unchanged.
    ASSERT_EQ(texts->loadedProposalLanguages.size(), 1u);
    GetCmdHistory().Undo();
    ASSERT_EQ(texts->loadedProposalLanguages.size(), 2u) << "undo loads the earlier language's texts again";
    EXPECT_EQ(texts->loadedProposalLanguages.back(), before);
    GetCmdHistory().Execute(std::make_shared<CProposalEdit>(*doc->GetProposalSettings(), 0, false));
    EXPECT_EQ(texts->loadedProposalLanguages.size(), 2u) << "an edit in the same language loads nothing";
}
