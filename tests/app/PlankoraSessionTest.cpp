// The concurrency layer comes before Qt, whose keyword macros clash with oneTBB.
#include "platform/concurrency/event.h"

#include "app/PlankoraSession.h"
#include "document/ILegacyProjectReader.h"
#include "document/ui/CProjectDocTemplate.h"
#include "materials/ILegacyMaterialsReader.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "project/DxfDrawing.h"
#include "tests/common/ProjectDocTestSupport.h"
#include "tests/common/ProjectFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace
{
// A progress dialog whose window cannot be made.
class CUnshowableDialog : public CTaskProgressDialog
{
protected:
    BOOL CreateDialogWindow(CWnd*, bool) override { return FALSE; }
};

// A project document in its window, made by the session's template as the program makes it, and
// the sheet good that the parts are cut from.
class PlankoraSessionTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(f.NewDocument(), nullptr);
        sheet = MakePly(L"Birch ply");
    }
    void TearDown() override { GetCmdHistory().Clear(); }

    CMilledPart* AddPart(double width, double length, int copies)
    {
        // The part is whole before it goes in, so that it reaches its target.
        auto* part = new CMilledPart();
        part->SetDescription(L"Shelf");
        part->SetComponent(f.doc->GetProject().GetRootComponent());
        part->SetOwnMaterial(sheet);
        part->SetThickness(CDimension::FromInches(PlyThickness));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }
    BOMOptMgr& Manager() { return *GetBOMOptMgr(f.doc->GetProject().GetOptMgr()); }

    PlankoraSession session{[this]() -> std::unique_ptr<CTaskProgressDialog> {
        ++made;
        if (!dialogs)
            return nullptr;
        if (unshowable)
            return std::make_unique<CUnshowableDialog>();
        return std::make_unique<CTaskProgressDialog>();
    }};
    ProjectDocFixture f{
        session.MakeDocTemplate(0, RUNTIME_CLASS(CProjectTestFrame), RUNTIME_CLASS(CRecordingMainView))};
    std::shared_ptr<CSheetGoodEx> sheet;
    int made = 0;
    bool dialogs = true;
    bool unshowable = false;
};
} // namespace

TEST_F(PlankoraSessionTest, DocumentGetsTheManagerAndWithoutAProgressTheLockGivesUp)
{
    EXPECT_NE(GetBOMOptMgr(f.doc->GetProject().GetOptMgr()), nullptr);
    // A new project keeps its manager.
    f.doc->GetProject().ClearProject();
    EXPECT_NE(GetBOMOptMgr(f.doc->GetProject().GetOptMgr()), nullptr);
    AddPart(20, 30, 1);
    dialogs = false;
    EXPECT_FALSE(f.doc->GetProject().Lock());
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(f.doc->GetProject().IsLocked());
}

TEST_F(PlankoraSessionTest, ARunThroughTheDocumentShowsTheDialogWhichClosesByItselfWithTheTargetsOptimized)
{
    f.prefs.switches[PrefId::AlertSkippedParts] = true;
    CMilledPart* shelf = AddPart(20, 30, 3);
    CMilledPart* tooBig = AddPart(60, 120, 1); // larger than any sheet
    ASSERT_FALSE(f.doc->GetProject().GetOptMgr().IsFullyOptimized());

    EXPECT_TRUE(f.doc->RunOptimization(-1));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closed by itself";
    EXPECT_TRUE(f.doc->GetProject().GetOptMgr().IsFullyOptimized());
    EXPECT_EQ(shelf->GetPlacedCopies(), 3);
    EXPECT_TRUE(tooBig->HasUnplacedCopies());

    // The skipped part is told once, by the main view after the run, and by no prompt of the run.
    EXPECT_TRUE(f.PromptTexts().empty());
    DeliverPostedMessages();
    EXPECT_EQ(f.View().skippedPartsWarnings, 1);
    EXPECT_TRUE(f.PromptTexts().empty());

    // Nothing is left to do: no second dialog.
    EXPECT_TRUE(f.doc->RunOptimization(-1));
    EXPECT_EQ(made, 1);
}

TEST_F(PlankoraSessionTest, ADialogThatCannotComeUpStopsTheRunAndIsToldOnce)
{
    AddPart(20, 30, 1);
    unshowable = true;
    EXPECT_FALSE(f.doc->RunOptimization(-1));
    EXPECT_FALSE(f.doc->GetProject().GetOptMgr().IsFullyOptimized());
    ASSERT_EQ(f.PromptTexts().size(), 1u);
    EXPECT_GE(f.PromptTexts().front().Find(L"could not be opened"), 0);
    DeliverPostedMessages();
    EXPECT_EQ(f.View().skippedPartsWarnings, 0);
}

TEST(PlankoraSession, OpensOlderFilesAndPartOutlinesForAsLongAsItLives)
{
    constexpr int CircleKind = 1;
    constexpr int PolylineKind = 3;
    {
        PlankoraSession session;
        EXPECT_NE(GetLegacyProjectReader(), nullptr);
        EXPECT_NE(GetLegacyMaterialsReader(), nullptr);
        ASSERT_NE(Dxf::DxfEntity::CreateByKind(CircleKind), nullptr);
        EXPECT_EQ(Dxf::DxfEntity::CreateByKind(CircleKind)->GetKind(), CircleKind);
        ASSERT_NE(Dxf::DxfEntity::CreateByKind(PolylineKind), nullptr);
        EXPECT_EQ(Dxf::DxfEntity::CreateByKind(PolylineKind)->GetKind(), PolylineKind);
    }
    // Once the session is gone an older file counts as damaged again, as before it came.
    EXPECT_EQ(GetLegacyProjectReader(), nullptr);
}
