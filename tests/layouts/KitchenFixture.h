/*
 * Builds a document with real preferences and a real materials database in a temporary folder,
 * fills it with cabinet parts and optimizes it, so that a derived test starts from finished
 * diagrams. SetUp goes in a fixed order: services and document, preferences, materials, parts,
 * optimization, each step using what the earlier ones set. Changes to the document reach a panel
 * through the views object once a test has put its panel there. Tests then compare layouts as text
 * with Describe and hold them against the cutting rules with Check. TearDown takes back the
 * process-wide settings that SetUp made.
 */
#pragma once

// A small kitchen on the default database, optimized, with the program's own preferences (their
// defaults are what a person sees), for the tests that paint and edit its diagrams.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/LayoutChecker.h"
#include "tests/common/ProjectFixture.h"
#include "tests/common/RecordingProjectSession.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/StockSpec.h"
#include "foundation/CUserPrefs.h"
#include "materials/CMaterials.h"
#include "materials/CSawSetupEx.h"
#include "materials/IOptimizableSize.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "optimize_manager/OptimizationResults.h"
#include "project/CPartEdit.h"
#include "shell/IMainPanel.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The document's views: its hints go to the panel under test, when there is one.
class PanelViews : public IProjectViews
{
public:
    void UpdateViews(const UpdateHint& hint) override
    {
        if (panel)
            panel->OnDocumentUpdate(hint, true);
    }
    // Not owned. It stays null through Kitchen's SetUp, so hints sent while the parts are inserted
    // and optimized go nowhere; a test sets it once its panel exists and must clear it before the
    // panel dies.
    IMainPanel* panel = nullptr;
};

class Kitchen : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The document runs in a session whose optimization needs no window, and tells its views.
        session.optimizeForLock = [this](CPKRDoc& project) {
            // The flag is read at each run, not when the lambda is made, so a test can switch it
            // between two runs. With it set the result is false whatever OptimizeTargets gives
            // back.
            HeadlessProgress run;
            run.cancelAtStart = cancelOptimization;
            return OptimizeTargets(project, TargetKindMask::All, run) && !cancelOptimization;
        };
        ProjectServices services = OptimizationManagerServices();
        services.session = &session;
        // The document gets the addresses of session and views, so the session has to be in the
        // services before this line.
        doc = std::make_unique<CPKRDoc>(services, &views);
        folder.MakeFolder("home");
        folder.MakeFolder("db");
        folder.MakeFolder("program");
        users = std::make_unique<UserFoldersOverride>(folder.Path() / "home");
        auto* real = new CUserPrefs(folder.File("program/"));
        real->Load();
        UserPrefsBase::SetInstance(real); // lets go of the fixture's preferences in memory
        // The base fixture's pointer would otherwise refer to the preferences just replaced.
        prefs = nullptr;
        userPrefs = real;

        IdentityMapper::SetDefaultObjectsSource([this] { return defaults.Objects(); });
        // The default materials have to lie in the program folder before that folder is named and
        // CopyDefaultDatabase fills db from the defaults; Load then reads db.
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
        // A material missing under its exact name stops SetUp here, before MakeKitchen gives a
        // null one to a part.
        ASSERT_TRUE(birch && mdf && pine && banding);
        MakeKitchen();
        HeadlessProgress progress;
        // Called directly and not through the session, so cancelOptimization has no say in this
        // first run.
        ASSERT_TRUE(OptimizeTargets(*doc, TargetKindMask::All, progress));
    }
    void TearDown() override
    {
        // Cleared first, so that no hint sent while the base class tears down reaches a panel.
        views.panel = nullptr;
        ProjectTest::TearDown();
        SetMaterialsDatabase(nullptr);
        CMaterials::SetProgramDatabaseFolder(CString());
        // The source captured this fixture, so it must not stay registered after the test.
        IdentityMapper::SetDefaultObjectsSource(nullptr);
        users.reset();
    }

    // Makes one part, sizes in inches, and inserts it through the command history, so each call is
    // a step that can be undone. The part is complete before the insert, and the caller gets a
    // plain pointer for looking at it, not to delete. Needs the document and the banding to be
    // set.
    CMilledPart* Part(const std::shared_ptr<CMilledMaterial>& material, const wchar_t* description,
                      double thickness, double width, double length, int copies,
                      std::initializer_list<int> bandedSides = {}, bool grain = false)
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc->GetRootComponent());
        part->SetOwnMaterial(material);
        part->SetDescription(description);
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
        return part;
    }

    // Two base and two wall cabinets with doors and two drawers each base.
    void MakeKitchen()
    {
        // Sizes run thickness, width, length, then copies: four base sides are two for each of two
        // cabinets. The table makes 46 pieces: 18 birch, 16 MDF and 12 pine.
        Part(birch, L"Base side", 0.75, 23.25, 34.5, 4, {BandingSide::Front});
        Part(birch, L"Base bottom", 0.75, 23.25, 33, 2);
        Part(birch, L"Wall side", 0.75, 12, 30, 4, {BandingSide::Front});
        Part(birch, L"Shelf", 0.75, 11.5, 33, 4, {BandingSide::Front});
        // Banded on all four sides, and the only part here that may not be rotated.
        Part(birch, L"Door", 0.75, 17.5, 30, 4, {0, 1, 2, 3}, true);
        Part(mdf, L"Drawer side", 0.5, 4, 22, 8);
        Part(mdf, L"Drawer front", 0.5, 4, 15, 8);
        Part(pine, L"Stile", 0.75, 1.5, 30, 8);
        Part(pine, L"Rail", 0.75, 1.5, 33, 4);
    }

    // The parts of each diagram, where they lie and how they are turned.
    static std::string Describe(const std::vector<std::shared_ptr<DisplayDiagram>>& diagrams)
    {
        // One line per diagram, such as "stack x2: 7@0,0,100,200r" for a stack of two whose part 7
        // is turned. Parts come in their drawn order, so the same places in another order give
        // another text. Pins and label styles are not in it.
        std::ostringstream out;
        for (const auto& diagram : diagrams)
        {
            out << "stack x" << diagram->GetStack()->GetCount() << ':';
            for (const auto& part : diagram->GetCurrentDrawnParts())
            {
                const CRect& r = part->GetRect();
                out << ' ' << MilledPartFacts::GetPartNumber(part->GetPart()) << '@' << r.left << ',' << r.top
                    << ',' << r.right << ',' << r.bottom << (part->IsRotated() ? "r" : "");
            }
            out << '\n';
        }
        return out.str();
    }

    // Every diagram of the project in the checker's terms: the trimmed sheet, the kerf and each
    // part in the trimmed frame at its rough size.
    std::vector<std::string> Check()
    {
        // Gathers the violations of sheet goods and dimension lumber in one list; an empty list
        // means that no rule was broken.
        std::vector<std::string> violations;
        for (bool dimLumber : {false, true})
            for (const auto& results : Manager().GetResults(dimLumber))
                for (const auto& stack : results->GetDiagramStacks())
                {
                    const auto& spec = stack->GetStockSpec();
                    enginetest::CheckedSheet sheet;
                    sheet.name = "diagram";
                    sheet.trimmedWidth = spec.GetStockSize()->GetNetWidth().GetFixedValue();
                    sheet.trimmedLength = spec.GetStockSize()->GetNetLength().GetFixedValue();
                    sheet.kerf = spec.GetSawSetup().GetKerf().GetFixedValue();
                    for (const auto& drawn : stack->GetCurrentDrawnParts())
                    {
                        const CRect& r = drawn->GetRect();
                        enginetest::CheckedPart part;
                        part.name = std::to_string(MilledPartFacts::GetPartNumber(drawn->GetPart()));
                        // Drawn rectangles count from the untrimmed corner. With a trim of 10, a
                        // part from 10 to 110 becomes 0 to 100: it moves but keeps its size.
                        part.left = r.left - spec.GetLRTrim().GetFixedValue();
                        part.right = r.right - spec.GetLRTrim().GetFixedValue();
                        part.top = r.top - spec.GetTBTrim().GetFixedValue();
                        part.bottom = r.bottom - spec.GetTBTrim().GetFixedValue();
                        part.rotated = drawn->IsRotated();
                        // Width and length are the part's own, not swapped for a turned part; the
                        // rotated flag tells the checker about the turn.
                        part.width = drawn->GetPart()->GetRoughCutWidth().GetFixedValue();
                        part.length = drawn->GetPart()->GetRoughCutLength().GetFixedValue();
                        sheet.parts.push_back(part);
                    }
                    enginetest::LayoutChecker::CheckSheet(sheet, violations);
                }
        return violations;
    }
    // Reports only the first violation and lets the test go on.
    void ExpectSound(const std::string& when)
    {
        const auto violations = Check();
        EXPECT_TRUE(violations.empty()) << when << ": " << (violations.empty() ? "" : violations.front());
    }

    // Every displayed copy of every result: one per stack, as the layouts show them by default.
    std::vector<std::shared_ptr<DisplayDiagram>> Diagrams()
    {
        // The diagrams are new objects on the project's own stacks, so a list taken before an edit
        // still shows the edit when described again afterwards.
        std::vector<std::shared_ptr<DisplayDiagram>> diagrams;
        for (bool dimLumber : {false, true})
            for (const auto& results : Manager().GetResults(dimLumber))
                for (const auto& stack : results->GetDiagramStacks())
                    diagrams.push_back(std::make_shared<DisplayDiagram>(stack, 0));
        return diagrams;
    }

    RecordingProjectSession session;
    PanelViews views;
    bool cancelOptimization = false;
    DefaultMaterials defaults;
    // Declared before users, so the folder outlives the override that points into it.
    TempFolder folder;
    std::unique_ptr<UserFoldersOverride> users;
    CUserPrefs* userPrefs = nullptr;
    CMaterials* database = nullptr;
    std::shared_ptr<CSheetGoodEx> birch;
    std::shared_ptr<CSheetGoodEx> mdf;
    std::shared_ptr<CDimLumber> pine;
    std::shared_ptr<IBandingMaterial> banding;
};
