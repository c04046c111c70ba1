// The keys that copy the Reports window's banding pages, on a banded part of the program's own
// database.
#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "platform/core/TextEncoding.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/EdgeBandingChoice.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

// Both copy commands must depend on the tab and the page in view, and each must put its own rows
// on the clipboard. The part is inserted through the command history, as an edit in the program
// would be.
TEST(ReportsCommands, CtrlRAndCtrlQCopyTheBandingPagesRowsOnlyWhereTheyAreShown)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CPKRDoc& project = program.Document()->GetProject();
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    // Both materials are looked up by name in the program's own database, so the test stops here
    // if either is absent.
    const auto birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
    const auto banding = FindByName(database->GetBandingList(), L"Birch Veneer Edge Banding");
    ASSERT_TRUE(birch && banding);
    auto* part = new CMilledPart();
    part->SetDescription(L"Banded shelf");
    part->SetComponent(project.GetRootComponent());
    part->SetOwnMaterial(birch);
    part->SetThickness(CDimension::FromInches(0.75));
    part->SetWidth(CDimension::FromInches(11.5));
    part->SetLength(CDimension::FromInches(33));
    part->SetCopies(2);
    EdgeBandingChoice edge;
    // One banded edge is enough to give the banding page rows; without it both copies would have
    // nothing to show.
    edge.SetOwnMaterial(banding);
    part->GetOwnBanding().SetEdge(BandingSide::Front, edge);
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));

    // The program starts on the Parts tab, where neither command may be enabled.
    for (UINT command : {CmdId::CopyBandingPartDetails, CmdId::CopyBandingRequirements})
        EXPECT_FALSE(program.State(command).m_bEnabled) << command << " on the Parts tab";
    program.view->GetMainTabControl().ClickTab(ViewType::Reports);
    auto* reports = dynamic_cast<ReportsViewMgr*>(program.view->GetManager()->GetPanel(ViewType::Reports));
    ASSERT_NE(reports, nullptr);
    // Being on the Reports tab is not enough: on another of its pages the command must stay
    // disabled.
    reports->SelectPage(ReportsViewMgr::StatisticsPage);
    EXPECT_FALSE(program.State(CmdId::CopyBandingPartDetails).m_bEnabled) << "on the Statistics page";
    reports->SelectPage(ReportsViewMgr::BandingPage);
    ASSERT_TRUE(reports->HasRows());

    const struct
    {
        UINT command;
        const char* shows;
    } copies[] = {{CmdId::CopyBandingPartDetails, "Banded shelf"},
                  {CmdId::CopyBandingRequirements, "Birch Veneer Edge Banding"}};
    for (const auto& copy : copies)
    {
        // Overwrites what the previous round copied, so the text found below must come from this
        // command.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ASSERT_TRUE(program.State(copy.command).m_bEnabled) << copy.command;
        program.Run(copy.command);
        const std::string text = QGuiApplication::clipboard()->text().toStdString();
        EXPECT_NE(text.find(copy.shows), std::string::npos) << copy.command << ": " << text;
    }
    // The history is not part of the program object, so the insert is dropped here, while the
    // project it belongs to still exists.
    GetCmdHistory().Clear();
}
