#pragma once

// A small kitchen from the default database, as a shop would enter it: two base and two wall
// cabinets with doors, drawers and a face frame, hinges, slides and six hours of assembly. By
// hand it costs 3 sheets of birch at 84.00, 1 of MDF at 38.00, one pine board at 26.00, 8 hinges at
// 3.75, 4 pairs of slides at 14.50 and 6 hours at 45.00: 674.00, with the edge banding on top.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/ProjectFixture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "bom_window/LayoutsRunner.h"
#include "materials/CMaterials.h"
#include "optimize_bom/OptimizationRun.h"
#include "project/CPartEdit.h"
#include "tests/bom_window/TestViewMgr.h"

#include <QImage>
#include <QWidget>

#include <vector>

inline constexpr double KitchenCostWithoutBanding =
    3 * 84.00 + 38.00 + 26.00 + 8 * 3.75 + 4 * 14.50 + 6 * 45.00;
// The banded edges by hand, every copy once: the fronts of 4 base sides at 34.5, 4 wall sides at
// 30 and 4 wall shelves at 33, and all four edges of 4 doors 17.5 by 30.
inline constexpr double KitchenBandingInches = 4 * 34.5 + 4 * 30 + 4 * 33 + 4 * (2 * 30 + 2 * 17.5);
inline constexpr int KitchenBandedEdges = 4 + 4 + 4 + 4 * 4;
inline constexpr double InchesPerMeter = 39.3700787;

class KitchenTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        WriteBytes(folder.Native("program/DefMats.pkm"), ReadBytes(PK_DEFAULT_MATERIALS_FILE));
        CMaterials::SetProgramDatabaseFolder(folder.File("program/"));
        database = new CMaterials(false);
        database->SetFolder(folder.File("db/"));
        SetMaterialsDatabase(database);
        ASSERT_TRUE(CMaterials::CopyDefaultDatabase(folder.File("db/")));
        ASSERT_TRUE(database->Load(false, false, true));

        birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
        mdf = FindByName(database->GetSheetGoodList(), L"MDF");
        pine = FindByName(database->GetDimLumberList(), L"Pine (Select)");
        banding = FindByName(database->GetBandingList(), L"Birch Veneer Edge Banding");
        hinge = FindByName(database->GetNonMilledList(), L"Concealed Hinge");
        slide = FindByName(database->GetNonMilledList(), L"Drawer Slide, 18\" Full Extension");
        assembly = FindByName(database->GetLaborList(), L"Assembly");
        ASSERT_TRUE(birch && mdf && pine && banding && hinge && slide && assembly);
        MakeKitchen();

        parent = std::make_unique<CWnd>();
        ASSERT_TRUE(
            parent->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, PanelWidth, PanelHeight), nullptr, 0));
        pkui::GetWidget(parent.get())->show();
        viewMgr.rect = CRect(0, 0, PanelWidth, PanelHeight);
        viewMgr.view = parent.get();
        viewMgr.doc = doc.get();
    }
    void TearDown() override
    {
        parent.reset();
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        IdentityMapper::SetDefaultObjectsSource(nullptr);
    }

    void Part(const std::shared_ptr<CMilledMaterial>& material, double thickness, double width, double length,
              int copies, std::initializer_list<int> bandedSides = {}, bool grain = false)
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc->GetRootComponent());
        part->SetOwnMaterial(material);
        part->SetThickness(CDimension::FromInches(thickness));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        if (grain)
            part->SetCanRotate(0);
        for (int side : bandedSides)
        {
            EdgeBandingChoice edge;
            edge.SetOwnMaterial(banding);
            part->GetOwnBanding().SetEdge(side, edge);
        }
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
    }

    void MakeKitchen()
    {
        Part(birch, 0.75, 23.25, 34.5, 4, {BandingSide::Front}); // base sides
        Part(birch, 0.75, 23.25, 33, 2);                         // base bottoms
        Part(birch, 0.75, 12, 30, 4, {BandingSide::Front});      // wall sides
        Part(birch, 0.75, 11.5, 33, 4, {BandingSide::Front});    // wall shelves
        Part(birch, 0.75, 17.5, 30, 4, {0, 1, 2, 3}, true);      // doors, with grain
        Part(mdf, 0.5, 4, 22, 8);                                // drawer sides
        Part(mdf, 0.5, 4, 15, 8);                                // drawer fronts and backs
        Part(pine, 0.75, 1.5, 30, 8);                            // face-frame stiles
        Part(pine, 0.75, 1.5, 33, 4);                            // face-frame rails
        AddPriced<CNonMilledPart>(hinge, 8);
        AddPriced<CNonMilledPart>(slide, 4);
        AddPriced<CLaborPart>(assembly, 6);
    }

    // The layouts as the document brings them up to date, each mask asked for recorded; while
    // cancel is set the run is cancelled.
    LayoutsRunner Runner()
    {
        return [this](int mask) {
            masks.push_back(mask);
            if (cancel)
                return false;
            HeadlessProgress progress;
            return OptimizeTargets(*doc, mask, progress);
        };
    }

    static void SavePicture(CWnd* window, const char* name)
    {
        DeliverPostedMessages();
        const QImage picture = pkui::GetWidget(window)->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QString(PK_TEST_BINARY_DIR) + "/" + name));
    }

    static constexpr int PanelWidth = 1100;
    static constexpr int PanelHeight = 520;

    DefaultMaterials defaults;
    TempFolder folder;
    CMaterials* database = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CSheetGoodEx> mdf;
    std::shared_ptr<CDimLumber> pine;
    std::shared_ptr<IBandingMaterial> banding;
    std::shared_ptr<CNonMilledMaterial> hinge;
    std::shared_ptr<CNonMilledMaterial> slide;
    std::shared_ptr<CLaborMaterial> assembly;
    std::unique_ptr<CWnd> parent;
    TestViewMgr viewMgr;
    std::vector<int> masks;
    bool cancel = false;
};
