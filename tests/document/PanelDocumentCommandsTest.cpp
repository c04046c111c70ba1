/*
 * These tests add, convert and edit glued-up panels in a real document, with callbacks standing in
 * for the settings dialog and the unpin question. Each command shows the dialog a spec, and if the
 * callback accepts it, applies the changed spec through the command history as one entry. The
 * callback copies the spec it was shown into the fixture, so a test can check both the starting
 * settings and the resulting part. Cancelling, declining or a locked project must leave the part
 * list as it was.
 */
#include "document/PanelDocumentCommands.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "platform/core/Prompt.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

using namespace PanelDocumentCommands;

namespace
{
CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

class PanelDocumentCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        // These three preferences supply a new panel's starting settings: width trim 1, length
        // trim 2 and maximum piece width 5, all in inches, as the add test checks through the
        // dialog.
        prefs->reals[4014] = 1;
        prefs->reals[4015] = 2;
        prefs->reals[4016] = 5;
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<CPKRDoc>();
        for (const wchar_t* name : {L"Side", L"Shelf", L"Top"})
        {
            auto* part = new CMilledPart();
            part->SetDescription(name);
            part->SetWidth(Inches(23));
            part->SetLength(Inches(36));
            part->SetCopies(3);
            part->SetComponent(doc->GetRootComponent());
            // The parts are inserted through the history, so it already has entries when a test
            // begins. The tests therefore compare against a count taken at their start.
            GetCmdHistory().Execute(
                std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        }
    }
    void TearDown() override
    {
        // The document is destroyed while the preferences are still installed, the reverse of the
        // order in SetUp.
        doc.reset();
        UserPrefsBase::SetInstance(nullptr);
    }

    std::vector<CString> Descriptions() const
    {
        std::vector<CString> texts;
        for (const CMilledPart* part : doc->GetMilledParts().GetParts())
            texts.push_back(part->GetDescription());
        return texts;
    }
    // Checks that the part numbers run 1, 2, 3 and so on in list order, without a gap or a repeat.
    bool Dense() const
    {
        int number = 1;
        for (const CMilledPart* part : doc->GetMilledParts().GetParts())
            if (part->GetPartID().GetNumber() != number++)
                return false;
        return true;
    }
    CMilledPart& Part(size_t i) { return *doc->GetMilledParts().GetParts().at(i); }

    // A dialog that records the settings it was shown and accepts them with the finished size set.
    PanelDialog Accepting(double width, double length, int quantity)
    {
        return [=, this](GluedUpPanelSpec& spec) {
            // The copy is taken before the spec is changed, so it holds what the command offered
            // and not what the callback accepts.
            shown = spec;
            spec.SetFinishedWidth(Inches(width));
            spec.SetFinishedLength(Inches(length));
            spec.SetQuantity(quantity);
            return true;
        };
    }

    FakePrefs* prefs = nullptr;
    std::unique_ptr<CPKRDoc> doc;
    GluedUpPanelSpec shown;
};

const PanelDialog Cancelling = [](GluedUpPanelSpec&) { return false; };
} // namespace

TEST_F(PanelDocumentCommandsTest, AddInsertsAPanelAtTheRowFromTheRememberedSettings)
{
    const size_t entries = GetCmdHistory().GetEntries().size();
    EXPECT_FALSE(AddGluedUpPanel(*doc, 1, Cancelling));
    EXPECT_EQ(doc->GetMilledParts().GetParts().size(), 3u);

    ASSERT_TRUE(AddGluedUpPanel(*doc, 1, Accepting(23, 36, 3)));
    EXPECT_TRUE(shown.GetWidthTrim().IsEqual(Inches(1)));
    EXPECT_TRUE(shown.GetLengthTrim().IsEqual(Inches(2)));
    EXPECT_TRUE(shown.GetMaxPieceWidth().IsEqual(Inches(5)));
    ASSERT_EQ(doc->GetMilledParts().GetParts().size(), 4u);
    EXPECT_TRUE(Dense());
    CMilledPart& panel = Part(1);
    ASSERT_TRUE(panel.IsGluedUpPanel());
    // The finished width of 23 plus 1 trim gives 24 inches. Pieces may be at most 5 wide, so 24 /
    // 5 = 4.8 rounds up to 5 pieces, each 24 / 5 = 4.8 inches wide. Three panels of 5 pieces make
    // 15 copies.
    EXPECT_EQ(panel.GetCopies(), 15);
    EXPECT_TRUE(panel.GetWidth().IsEqual(Inches(4.8)));
    EXPECT_EQ(panel.GetComponent(), doc->GetRootComponent());
    // The cancelled call before this one added no entry, and the accepted one added exactly one,
    // so a single undo restores the list.
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(Descriptions(), (std::vector<CString>{L"Side", L"Shelf", L"Top"}));

    // A row past the end appends the panel, numbered after the last part.
    ASSERT_TRUE(AddGluedUpPanel(*doc, 99, Accepting(23, 36, 3)));
    ASSERT_EQ(doc->GetMilledParts().GetParts().size(), 4u);
    EXPECT_TRUE(Part(3).IsGluedUpPanel());
    EXPECT_TRUE(Dense());
}

TEST_F(PanelDocumentCommandsTest, ConvertReplacesOnlyThatPartInOneUndoStep)
{
    const size_t entries = GetCmdHistory().GetEntries().size();
    std::vector<int> prompts;
    // The check records each text number it is asked about, so the test sees both which question
    // came and how often.
    const UnpinCheck agree = [&](int text) {
        prompts.push_back(text);
        return true;
    };
    ASSERT_TRUE(ConvertToGluedUpPanel(*doc, Part(1), Accepting(23, 36, 3), agree));
    EXPECT_EQ(prompts, std::vector<int>{227});
    // The dialog started from the part's size and copies.
    EXPECT_TRUE(shown.GetFinishedWidth().IsEqual(Inches(23)));
    EXPECT_EQ(shown.GetQuantity(), 3);
    ASSERT_EQ(doc->GetMilledParts().GetParts().size(), 3u);
    EXPECT_TRUE(Dense());
    EXPECT_TRUE(Part(1).IsGluedUpPanel());
    // The new panel takes over the description of the part it replaces, at the same row.
    EXPECT_EQ(Part(1).GetOwnDescription(), CString(L"Shelf"));
    EXPECT_FALSE(Part(0).IsGluedUpPanel());
    EXPECT_FALSE(Part(2).IsGluedUpPanel());
    // Taking out the part and putting in the panel share one history entry; with two, a single
    // undo would leave the list half changed.
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries + 1);

    // A panel is not converted again.
    EXPECT_FALSE(ConvertToGluedUpPanel(*doc, Part(1), Accepting(23, 36, 3), agree));
    GetCmdHistory().Undo();
    EXPECT_EQ(Descriptions(), (std::vector<CString>{L"Side", L"Shelf", L"Top"}));
    EXPECT_FALSE(Part(1).IsGluedUpPanel());
    EXPECT_TRUE(Dense());

    // Declining to unpin, or cancelling the dialog, changes nothing.
    EXPECT_FALSE(ConvertToGluedUpPanel(*doc, Part(1), Accepting(23, 36, 3), [](int) { return false; }));
    EXPECT_FALSE(ConvertToGluedUpPanel(*doc, Part(1), Cancelling, agree));
    EXPECT_FALSE(Part(1).IsGluedUpPanel());
}

TEST_F(PanelDocumentCommandsTest, EditGivesThePanelTheAcceptedSettingsAsOneEdit)
{
    ASSERT_TRUE(AddGluedUpPanel(*doc, 0, Accepting(23, 36, 3)));
    // The reference stays valid through the edit and its undo, because both change this same part
    // object and do not replace it.
    CMilledPart& panel = Part(0);
    EXPECT_FALSE(EditGluedUpPanel(*doc, Part(1), Accepting(10, 10, 1))) << "not a panel";
    ASSERT_TRUE(EditGluedUpPanel(*doc, panel, Accepting(24, 36, 2)));
    // The dialog was shown the panel's own settings.
    EXPECT_TRUE(shown.GetFinishedWidth().IsEqual(Inches(23)));
    EXPECT_EQ(shown.GetQuantity(), 3);
    // The width is now 24 + 1 = 25 inches, which gives exactly 5 pieces of 5 inches, since a piece
    // may be as wide as the maximum. Two panels make 10 copies.
    EXPECT_EQ(panel.GetCopies(), 10);
    EXPECT_TRUE(panel.GetWidth().IsEqual(Inches(5)));
    GetCmdHistory().Undo();
    EXPECT_EQ(panel.GetCopies(), 15);
}

TEST_F(PanelDocumentCommandsTest, ALockedProjectTakesNoPanelAndSaysWhy)
{
    // The panel must exist before the project is locked, because the edit call below needs a real
    // panel to be refused for the lock alone.
    ASSERT_TRUE(AddGluedUpPanel(*doc, 0, Accepting(23, 36, 3)));
    ASSERT_TRUE(doc->Lock());
    CScriptedPromptProvider prompts;
    // While this scope lives, prompts go to the scripted provider, which records their text.
    CPromptProviderScope scope(&prompts);
    int dialogs = 0;
    // The comma operator counts the call and then returns true, so a dialog that opened by mistake
    // would also be accepted and change the list.
    const PanelDialog counting = [&](GluedUpPanelSpec&) { return ++dialogs, true; };
    EXPECT_FALSE(AddGluedUpPanel(*doc, 0, counting));
    EXPECT_FALSE(ConvertToGluedUpPanel(*doc, Part(1), counting, nullptr));
    EXPECT_FALSE(EditGluedUpPanel(*doc, Part(0), counting));
    EXPECT_EQ(dialogs, 0);
    // Each of the three refused commands raises its own prompt, and none of them gets as far as
    // the dialog.
    ASSERT_EQ(prompts.GetQuestions().size(), 3u);
    EXPECT_NE(prompts.GetQuestions()[0].text.Find(L"locked"), -1);
    EXPECT_EQ(doc->GetMilledParts().GetParts().size(), 4u);
}
