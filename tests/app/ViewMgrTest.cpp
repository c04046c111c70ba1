/*
 * Drives the view manager against a fake view and recording panels that write into one shared list
 * of calls, so a test can compare the exact calls and their order. The fixture registers panel
 * makers, lets the manager create the panels and then empties the list, so what a test reads comes
 * from its own steps. Other tests cover the routing of update hints, the text for sub-assembly
 * choices, the errors for printables, and the questions asked around files and closing, with
 * prompts and file dialogs answered by script.
 */
#include "app/ViewMgr.h"
#include "commands/UpdateHint.h"
#include "export/DelimitedText.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CFileDialog.h"
#include "shell/IMainPanel.h"
#include "shell/MainPanelFactories.h"
#include "tests/app/FakeView.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{
// The show commands as they appear at the end of a logged call, such as "ShowBOMPanel 5" for shown
// and "ShowBOMPanel 0" for hidden.
constexpr int Shown = 5;
constexpr int Hidden = 0;

// A tab's window that writes what it is asked into the view's log, so that the order of the
// view's and the panels' steps can be read in one place.
class RecordingPanel : public IMainPanel
{
public:
    RecordingPanel(int viewType, FakeView& view, bool canLeave)
        : m_viewType(viewType), m_view(view), m_canLeave(canLeave)
    {
    }
    int GetViewType() const override { return m_viewType; }
    void Create(CWnd*, const CRect&) override { Log("Create"); }
    void Show(int showCmd) override { Log("Show " + std::to_string(showCmd)); }
    void Place(const CRect&) override { Log("Place"); }
    // Logs the flags as a decimal number and adds " selected" only when the panel's tab is the
    // current one, so flags of 0 on another tab give "Update 0".
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override
    {
        Log("Update " + std::to_string(hint.GetFlags()) + (selected ? " selected" : ""));
    }
    // Not logged, so asking a panel leaves no entry in the list of calls.
    bool CanLeaveTab() override { return m_canLeave; }
    void CommitEdits() override { Log("CommitEdits"); }

private:
    // Starts each line with "panel", the type number and a space. PanelName builds the same
    // beginning, and the two must change together.
    void Log(const std::string& what) { m_view.Log("panel " + std::to_string(m_viewType) + " " + what); }
    int m_viewType;
    FakeView& m_view;
    bool m_canLeave;
};

// The makers registered here keep a pointer to the fixture and the panels a reference to its view,
// so a fixture must stay where it was constructed.
struct Fixture
{
    explicit Fixture(bool materialsCanBeLeft = true)
    {
        // Only these four tabs get a recording panel. The others show up in the log through the
        // view's own calls.
        for (int viewType : {ViewType::Layouts, ViewType::BOM, ViewType::Reports, ViewType::RawMaterials})
            factories.Register(viewType, [this, viewType, materialsCanBeLeft](IViewMgr*, IDoc*) {
                // The last argument is false only for RawMaterials in a fixture built with false;
                // every other panel can be left.
                return std::make_unique<RecordingPanel>(
                    viewType, view, viewType != ViewType::RawMaterials || materialsCanBeLeft);
            });
        ViewMgr::Services services;
        services.panels = &factories;
        manager = std::make_unique<ViewMgr>(&view, nullptr, nullptr, services);
        manager->CreatePanels(nullptr);
        // Creating the panels has already logged calls. Clearing them lets tests compare the whole
        // list.
        view.calls.clear();
    }
    // Members are destroyed in reverse order, so the manager goes first, while the view and the
    // factories it was given still exist. Keep the view at the top.
    FakeView view;
    MainPanelFactories factories;
    std::unique_ptr<ViewMgr> manager;
};

std::string PanelName(int viewType)
{
    return "panel " + std::to_string(viewType) + " ";
}

TEST(ViewMgr, ShowPanelCommitsThenShowsOnePanelInOrderThenFocuses)
{
    Fixture f;
    f.manager->SelectView(ViewType::Layouts);
    // The comparison covers the whole list, so an extra call fails as much as a missing or
    // misplaced one. All commits come before the first Show. BOM and RawMaterials commit through
    // their panels but are shown through the view, which is why they have no "Show" line of their
    // own.
    const std::vector<std::string> expected = {
        "SetMainTab 3",
        "CommitRowEdits",
        PanelName(ViewType::Layouts) + "CommitEdits",
        PanelName(ViewType::BOM) + "CommitEdits",
        PanelName(ViewType::Reports) + "CommitEdits",
        PanelName(ViewType::RawMaterials) + "CommitEdits",
        "ShowPartsPanel 0",
        "ShowOtherItemsPanel 0",
        "ShowLaborPanel 0",
        "ShowRawMaterialsPanel 0",
        PanelName(ViewType::Reports) + "Show 0",
        "ShowBOMPanel 0",
        PanelName(ViewType::Layouts) + "Show 5",
        "ShowPricingPanel 0",
        "FocusCurrentPanel",
    };
    EXPECT_EQ(f.view.calls, expected);
    // The switching state must have ended by the time SelectView returns.
    EXPECT_FALSE(f.manager->IsSwitching());
}

TEST(ViewMgr, EveryTabShowsItsOwnPanelAndHidesTheOthers)
{
    const struct
    {
        int viewType;
        std::string shown;
    } cases[] = {
        {ViewType::Parts, "ShowPartsPanel 5"},
        {ViewType::OtherItems, "ShowOtherItemsPanel 5"},
        {ViewType::Labor, "ShowLaborPanel 5"},
        {ViewType::Layouts, PanelName(ViewType::Layouts) + "Show 5"},
        {ViewType::BOM, "ShowBOMPanel 5"},
        {ViewType::Reports, PanelName(ViewType::Reports) + "Show 5"},
        {ViewType::Pricing, "ShowPricingPanel 5"},
        {ViewType::RawMaterials, "ShowRawMaterialsPanel 5"},
    };
    for (const auto& c : cases)
    {
        Fixture f;
        // ShowPanel is called directly because SelectView also logs "SetMainTab" with the tab's
        // number, and a number of 5 or 0 would be counted below as a Show call.
        f.manager->ShowPanel(c.viewType);
        int shown = 0;
        int hidden = 0;
        for (const auto& call : f.view.calls)
        {
            // The space before the number makes it match as a whole, so " 5" does not match a call
            // ending in "15".
            shown += call.ends_with(" " + std::to_string(Shown)) ? 1 : 0;
            hidden += call.ends_with(" " + std::to_string(Hidden)) ? 1 : 0;
        }
        EXPECT_EQ(shown, 1) << c.viewType;
        EXPECT_EQ(hidden, ViewType::Count - 1) << c.viewType;
        // The counts alone would accept the wrong panel being shown, so the expected call is
        // looked for by its full text.
        EXPECT_NE(std::find(f.view.calls.begin(), f.view.calls.end(), c.shown), f.view.calls.end())
            << c.viewType;
    }
}

TEST(ViewMgr, OnlyAPanelThatRefusesKeepsItsTab)
{
    Fixture refusing(false);
    EXPECT_FALSE(refusing.manager->CanLeaveTab(ViewType::RawMaterials));
    // Every type number below RawMaterials is asked, and the refusal of the one panel must not
    // spill over to them.
    for (int viewType = 0; viewType < ViewType::RawMaterials; ++viewType)
        EXPECT_TRUE(refusing.manager->CanLeaveTab(viewType)) << viewType;
    Fixture willing;
    EXPECT_TRUE(willing.manager->CanLeaveTab(ViewType::RawMaterials));
}

// Matches the full text of a call, so "RefreshList 0 hint" is not found by a call that lacks "
// hint".
bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(ViewMgr, RouteUpdateFollowsTheHintBits)
{
    using namespace HintFlags;
    const std::string bom = PanelName(ViewType::BOM) + "Update";
    const std::string layouts = PanelName(ViewType::Layouts) + "Update";
    const std::string reports = PanelName(ViewType::Reports) + "Update";
    // Each row gives the hint's bits, the selected tab, calls that must occur and calls that must
    // not. Bits add up: OtherItems with Labor refreshes lists 1 and 2 but leaves list 0 alone.
    // Calls in neither column are not checked, so a row does not describe the complete routing.
    const struct
    {
        uint64_t flags;
        int tab;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {BillOfMaterials, ViewType::Parts, {"RedrawGrids"}, {"RefreshPricing", "RefreshList 0 hint"}},
        {MilledParts, ViewType::Parts, {"RefreshList 0 hint"}, {"RefreshList 1 hint", "RedrawGrids"}},
        {OtherItems | Labor,
         ViewType::Parts,
         {"RefreshList 1 hint", "RefreshList 2 hint"},
         {"RefreshList 0 hint"}},
        {Pricing, ViewType::Pricing, {"RefreshPricing"}, {"RedrawGrids"}},
        {SharedResources, ViewType::Parts, {"RefreshUIResources"}, {}},
        {SubAssemblies, ViewType::Parts, {"SetSubAssemblyChoices"}, {}},
        {OptimizationOption, ViewType::Parts, {"ApplyProjectColumnSetting"}, {}},
        {NominalSizes, ViewType::Parts, {"RefreshStockRowGrids"}, {}},
        {RawMaterials, ViewType::Parts, {"ShowSelectedMaterialRows hint"}, {"ShowSelectedMaterialInfo"}},
        {SawSetup, ViewType::Parts, {"ShowSelectedMaterialInfo"}, {"ShowSelectedMaterialRows hint"}},
        {GrainSettings, ViewType::Parts, {"ShowSelectedMaterialInfo2"}, {}},
    };
    for (const auto& c : cases)
    {
        Fixture f;
        // Set before routing, because what a hint refreshes can depend on the selected tab.
        f.view.tab = c.tab;
        f.manager->RouteUpdate(UpdateHint(static_cast<uint32_t>(c.flags), 0, 0, 0));
        for (const auto& call : c.present)
            EXPECT_TRUE(Has(f.view.calls, call)) << c.flags << " " << call;
        for (const auto& call : c.absent)
            EXPECT_FALSE(Has(f.view.calls, call)) << c.flags << " " << call;
        // The Reports and layouts windows hear of every hint.
        EXPECT_EQ(f.view.Calls(reports).size(), 1u) << c.flags;
        EXPECT_EQ(f.view.Calls(layouts).size(), 1u) << c.flags;
    }
}

TEST(ViewMgr, TheBillsRefreshOnlyWhileTheirTabIsSelected)
{
    const std::string bom = PanelName(ViewType::BOM) + "Update";
    Fixture onParts;
    // The same hint is sent in both halves and only the selected tab differs. The grids are
    // redrawn either way, but the bills' panel hears of it only when its tab is open.
    onParts.manager->RouteUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::BillOfMaterials), 0, 0, 0));
    EXPECT_TRUE(onParts.view.Calls(bom).empty());
    EXPECT_TRUE(Has(onParts.view.calls, "RedrawGrids"));

    Fixture onBills;
    onBills.view.tab = ViewType::BOM;
    onBills.manager->RouteUpdate(UpdateHint(static_cast<uint32_t>(HintFlags::BillOfMaterials), 0, 0, 0));
    EXPECT_EQ(onBills.view.Calls(bom).size(), 1u);
    // The routing's last step is the redraw, after the bills have their rows.
    EXPECT_EQ(onBills.view.calls.back(), "RedrawGrids");
}

TEST(ViewMgr, RefreshingRawMaterialsWithoutAHintOnlyRefreshesTheirWindow)
{
    Fixture f;
    f.manager->RefreshRawMaterials(nullptr);
    // A size of 1 shows that the view itself was not asked for anything. The null hint reaches the
    // panel as one with flags 0.
    ASSERT_EQ(f.view.calls.size(), 1u);
    EXPECT_EQ(f.view.calls[0], PanelName(ViewType::RawMaterials) + "Update 0");
}

TEST(ViewMgr, SubAssemblyChoicesAreSortedWithoutDuplicatesAfterAnEmptyEntry)
{
    // Every entry ends in a line break, so the leading break is the empty first entry. The second
    // "Doors" is dropped, and the empty name in the input adds no second empty entry. With no
    // names at all, the single break of the empty entry remains.
    EXPECT_EQ(ViewMgr::BuildSubAssemblyChoices({L"Doors", L"Base", L"Doors", L""}),
              CString(L"\nBase\nDoors\n"));
    EXPECT_EQ(ViewMgr::BuildSubAssemblyChoices({}), CString(L"\n"));
}

TEST(ViewMgr, PrintablesOfUnservedSectionsRaiseTheirErrors)
{
    Fixture f;
    for (int section : {6, 12, 13})
    {
        // The catch for out_of_range must stand first, because it derives from logic_error and
        // would otherwise be taken by the second handler. A return without an exception is
        // reported as a failure too.
        try
        {
            f.manager->GetSectionPrintable(section);
            ADD_FAILURE() << section;
        }
        catch (const std::out_of_range&)
        {
            ADD_FAILURE() << section;
        }
        catch (const std::logic_error& error)
        {
            EXPECT_STREQ(error.what(), "Invalid operation") << section;
        }
    }
    EXPECT_THROW(f.manager->GetSectionPrintable(14), std::logic_error);
    for (int section : {0, 1, 7, 9, 15})
        EXPECT_THROW(f.manager->GetSectionPrintable(section), std::out_of_range) << section;
    for (int subSection : {0, 11})
        EXPECT_THROW(f.manager->GetReportPrintable(subSection), std::out_of_range) << subSection;
}

// The file dialogs refuse the open project's own file, with the message, however the path to it
// is spelt; a name that differs only in letter case is another file.
TEST(ViewMgr, TheFileDialogsRefuseTheProjectsOwnFileHoweverItIsSpelt)
{
    TempFolder folder;
    const std::filesystem::path project = folder.Path() / "Kitchen.pkd";
    std::ofstream(project) << "x";
    // The folder has to exist for the path through "sub" and ".." to resolve on disk, just as the
    // project file must exist for the link to lead to it.
    std::filesystem::create_directories(folder.Path() / "sub");
    std::filesystem::create_symlink(project, folder.Path() / "link.pkd");
    const CString projectPath(project.wstring().c_str());
    FakeView view;
    ViewMgr::Services services;
    // The path is copied into the function, so the manager can ask for it at any time.
    services.projectPath = [projectPath] { return projectPath; };
    ViewMgr manager(&view, nullptr, nullptr, services);
    const struct
    {
        std::filesystem::path chosen;
        bool same;
    } cases[] = {
        {project, true},
        {folder.Path() / "sub" / ".." / "Kitchen.pkd", true},
        {folder.Path() / "." / "Kitchen.pkd", true},
        {folder.Path() / "link.pkd", true},
        {folder.Path() / "kitchen.pkd", false},
        {folder.Path() / "Other.pkd", false},
    };
    constexpr int OwnFileText = 4137;
    for (const auto& c : cases)
    {
        // A new provider for each case starts the count of questions at 0.
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        const CString chosen(c.chosen.wstring().c_str());
        // The scripted answer is queued before AskFileName opens the dialog.
        CFileDialog::ScriptAnswers({chosen});
        CString path;
        // Choosing the project's own file gives false and one message. Another file gives true, no
        // message, and its path in the last argument.
        EXPECT_EQ(manager.AskFileName(true, 0, PrefId::FolderExport, path), !c.same) << c.chosen;
        ASSERT_EQ(prompts.GetQuestions().size(), c.same ? 1u : 0u) << c.chosen;
        if (c.same)
            EXPECT_EQ(prompts.GetQuestions()[0].text, GetResourceText(OwnFileText));
        else
            EXPECT_EQ(path, chosen);
    }
    EXPECT_FALSE(IsOpenProjectFile(projectPath, CString())) << "an unsaved project has no file to refuse";
}

TEST(ViewMgr, CancellingTheCloseQuestionKeepsTheProject)
{
    Fixture f;
    // The one scripted answer is Cancel, which must make CloseProjectFirst return false.
    CScriptedPromptProvider prompts({IDCANCEL});
    CPromptProviderScope scope(&prompts);
    EXPECT_FALSE(f.manager->CloseProjectFirst());
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    // Find gives the position of the text, or -1 when it is absent, so 0 already counts as found.
    EXPECT_TRUE(prompts.GetQuestions()[0].text.Find(L"must be closed") >= 0);
}
} // namespace
