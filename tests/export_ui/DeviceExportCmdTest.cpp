// File, Export for Mobile over a real project: the optimization it asks for, the file it asks
// for, and what it tells the user in every outcome.
#include "export/ui/DeviceExportCmd.h"
#include "tests/common/ProjectFixture.h"
#include "tests/common/RecordingProjectSession.h"
#include "tests/common/StubViewMgr.h"
#include "tests/common/TempFolder.h"

#include "foundation/PreferenceIds.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationTarget.h"
#include "tests/export_ui/ExportMessageIds.h"

#include <filesystem>
#include <optional>

namespace
{
// Answers the file dialog with a scripted path (or a cancel) and records the messages.
class ScriptedViewMgr : public StubViewMgr
{
public:
    explicit ScriptedViewMgr(CPKRDoc& doc) : m_doc(doc) {}

    // Hands the command the fixture's project, so the export runs on the milled part added in
    // SetUp.
    IDoc* GetDoc() override { return &m_doc; }
    void CommitEdits() override { ++commits; }
    // The question is recorded before the answer is looked at, so a cancelled dialog still counts
    // in asked. On a cancel path is left as it came and false is returned.
    bool AskFileName(bool save, int type, int folderPrefId, CString& path) override
    {
        asked.push_back({save, type, folderPrefId});
        if (!answer)
            return false;
        path = *answer;
        return true;
    }
    void ShowMessage(const CString& text, const CString&, UINT) override { messages.push_back(text); }
    int ShowResourceMessage(int textId, UINT) override
    {
        resourceMessages.push_back(textId);
        return 1;
    }

    struct Question
    {
        bool save;
        int type;
        int folderPrefId;
    };
    // Left empty it stands for the user cancelling the dialog; a test that wants a file must set
    // it before Execute.
    std::optional<CString> answer;
    std::vector<Question> asked;
    std::vector<CString> messages;
    std::vector<int> resourceMessages;
    int commits = 0;

private:
    // Held by reference, so the project has to outlive the view.
    CPKRDoc& m_doc;
};

class DeviceExportCmdTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // A real optimization over all target kinds, run without a progress window. Its bool is
        // the lambda's answer, and a test can put another lambda here to play a failed or
        // cancelled run.
        session.optimizeForLock = [](CPKRDoc& project) {
            HeadlessProgress progress;
            return OptimizeTargets(project, TargetKindMask::All, progress);
        };
        ProjectServices services = OptimizationManagerServices();
        // The session must be in the services before the project is built from them on the next
        // line, or the lock would not reach the recorder.
        services.session = &session;
        doc = std::make_unique<CPKRDoc>(services);
        // Gives the project something to optimize; the part goes in after the project has been
        // made anew above.
        AddMilled(ply, 12, 30, 2);
    }

    RecordingProjectSession session;
    TempFolder folder;
};
} // namespace

TEST_F(DeviceExportCmdTest, ItOptimizesAsksForAFileWritesItAndSaysSo)
{
    ScriptedViewMgr view(*doc);
    view.answer = folder.File("kitchen.ipkd");
    DeviceExportCmd(&view).Execute();

    EXPECT_EQ(view.commits, 1);
    // An assertion that stops the test, because the next line reads element 0; the same holds for
    // asked below.
    ASSERT_EQ(session.kindMasks.size(), 1u);
    EXPECT_EQ(session.kindMasks[0], AllTargetKinds);
    ASSERT_EQ(view.asked.size(), 1u);
    EXPECT_TRUE(view.asked[0].save);
    EXPECT_EQ(view.asked[0].type, 2);
    EXPECT_EQ(view.asked[0].folderPrefId, PrefId::FolderExport);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "kitchen.ipkd"));
    EXPECT_EQ(view.resourceMessages, std::vector<int>{SucceededText});
    // The recorded kind mask shows that an optimization was requested; this shows that it was
    // carried out on the project's sheet goods target.
    EXPECT_TRUE(Manager().GetOptTargets()->GetSheetGoodTargets().at(0)->IsOptimized());
}

// The three cases share one temporary folder, and a single check at the end covers them all:
// whichever case left a file behind would make the folder non-empty.
TEST_F(DeviceExportCmdTest, EveryWayItStopsShortWritesNothingAndSaysOnlyWhatHappened)
{
    {
        // The optimization was cancelled: no file dialog, the message of the Part.
        session.optimizeForLock = [](CPKRDoc&) { return false; };
        ScriptedViewMgr view(*doc);
        // A usable answer is ready on purpose: if the command went on to the file dialog in spite
        // of the cancel, asked would fill and a file would appear.
        view.answer = folder.File("never.ipkd");
        DeviceExportCmd(&view).Execute();
        EXPECT_TRUE(view.asked.empty());
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0], CString(L"The project must be optimized before it can be exported."));
        EXPECT_TRUE(view.resourceMessages.empty());
    }
    // Takes the cancelling lambda away, so the cases below get past the optimization. The one file
    // question recorded in the next case confirms it.
    session.optimizeForLock = nullptr;
    {
        // The file dialog was cancelled: nothing said.
        ScriptedViewMgr view(*doc);
        // No answer was set on this view, so AskFileName returns false after recording the
        // question.
        DeviceExportCmd(&view).Execute();
        EXPECT_EQ(view.asked.size(), 1u);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_TRUE(view.resourceMessages.empty());
    }
    {
        // The file cannot be made: the failure message, not success.
        ScriptedViewMgr view(*doc);
        // The parent folder does not exist, so the file cannot be opened for writing, though the
        // dialog itself was answered.
        view.answer = folder.File("no-such-folder/kitchen.ipkd");
        DeviceExportCmd(&view).Execute();
        EXPECT_EQ(view.resourceMessages, std::vector<int>{FailedText});
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
