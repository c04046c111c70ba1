// The two pages on the left of the Reports window, used as a person uses them: the statistics
// list shows the report it selects, a click in the banding tree filters both grids, and the roll
// filter is kept in Prefs.ini the moment it is clicked, with no Preferences open and nothing to undo.
#include "tests/bom_window/KitchenFixture.h"

#include "bom_window/BandingReportsMgr.h"
#include "bom_window/BandingTreePg.h"
#include "bom_window/ReportsViewMgr.h"
#include "bom_window/RptsGridsMgr.h"
#include "bom_window/StatsReportPg.h"
#include "commands/CmdHistory.h"
#include "foundation/CUserPrefs.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/BandingInfo.h"
#include "materials/IBandingMaterial.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtWnd.h"
#include "reports/StatsReportBuilder.h"
#include "tests/common/FoundationTestSupport.h"

#include <QAbstractButton>
#include <QListView>
#include <QTreeView>

#include <memory>

namespace
{
constexpr int ShowAll = 0;
constexpr int RollOnly = 1;
constexpr int NonRollOnly = 2;

class ReportsTreePagesTest : public KitchenTest
{
protected:
    std::unique_ptr<ReportsViewMgr> MakeWindow()
    {
        auto window = std::make_unique<ReportsViewMgr>(&viewMgr, doc.get(), Runner());
        window->Create(parent.get(), viewMgr.rect);
        window->Show(SW_SHOW);
        return window;
    }
    static void ClickFilter(ReportsViewMgr& window, int filter)
    {
        CWnd* radio =
            window.GetBandingPage()->GetDlgItem(BandingTreePg::FilterIds[static_cast<size_t>(filter)]);
        auto* button = qobject_cast<QAbstractButton*>(pkui::GetWidget(radio));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    static bool Checked(ReportsViewMgr& window, int filter)
    {
        return window.GetBandingPage()->IsDlgButtonChecked(
                   BandingTreePg::FilterIds[static_cast<size_t>(filter)]) == BST_CHECKED;
    }
    // The row a person clicks in a list or tree view.
    template <class View>
    static View* ViewOf(CWnd* control)
    {
        QWidget* widget = pkui::GetWidget(control);
        auto* view = qobject_cast<View*>(widget);
        return view ? view : widget->findChild<View*>();
    }
};

// The preferences of a program started in user folders of its own, written to Prefs.ini; made
// the program's preferences (which then own them) in place of the fixture's.
struct FilePrefs
{
    explicit FilePrefs(const std::filesystem::path& root) : folders(root), program(root / "program")
    {
        std::filesystem::create_directories(program);
        prefs = new CUserPrefs(ProgramFolder());
        prefs->Load();
        UserPrefsBase::SetInstance(prefs);
    }
    CString ProgramFolder() const { return FromUtf8(program.string() + "/"); }
    CString Entry(const wchar_t* section, const wchar_t* key) const
    {
        wchar_t buffer[64] = {};
        GetPrivateProfileStringW(section, key, L"<missing>", buffer, 64,
                                 prefs->AppDataFolder() + L"Prefs.ini");
        return buffer;
    }
    UserFoldersOverride folders;
    std::filesystem::path program;
    CUserPrefs* prefs = nullptr;
};
} // namespace

TEST_F(ReportsTreePagesTest, TheFrameHoldsTheStatisticsAndBandingPagesOnTabs)
{
    prefs->integers[PrefId::BandingRollFilter] = NonRollOnly;
    auto window = MakeWindow();
    ASSERT_NE(window->GetStatsPage(), nullptr);
    ASSERT_NE(window->GetBandingPage(), nullptr);
    EXPECT_EQ(window->GetList(), window->GetStatsPage()->GetList());
    EXPECT_EQ(window->GetTree(), window->GetBandingPage()->GetTree());
    EXPECT_TRUE(Checked(*window, NonRollOnly)) << "the page opens on the stored filter";
    EXPECT_FALSE(Checked(*window, ShowAll));
    CString groupText;
    window->GetBandingPage()->GetDlgItemText(BandingTreePg::FilterGroupId, groupText);
    EXPECT_EQ(groupText, GetResourceText(136));
    EXPECT_TRUE(pkui::GetWidget(window->GetStatsPage())->isVisible());
    EXPECT_FALSE(pkui::GetWidget(window->GetBandingPage())->isVisible());
    window->SelectPage(ReportsViewMgr::BandingPage);
    EXPECT_TRUE(pkui::GetWidget(window->GetBandingPage())->isVisible());
    EXPECT_FALSE(pkui::GetWidget(window->GetStatsPage())->isVisible());

    // The tree above the filter, the filter's radios inside its group, all inside the page.
    CRect page;
    window->GetBandingPage()->GetClientRect(&page);
    const QRect tree = pkui::GetWidget(window->GetTree())->geometry();
    const QRect group =
        pkui::GetWidget(window->GetBandingPage()->GetDlgItem(BandingTreePg::FilterGroupId))->geometry();
    EXPECT_EQ(tree.width(), page.Width());
    EXPECT_LT(tree.bottom(), group.top());
    EXPECT_LE(group.bottom(), page.Height());
    for (int id : BandingTreePg::FilterIds)
    {
        auto* radio =
            qobject_cast<QAbstractButton*>(pkui::GetWidget(window->GetBandingPage()->GetDlgItem(id)));
        ASSERT_NE(radio, nullptr);
        EXPECT_TRUE(group.contains(radio->geometry())) << id;
        EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString() << " is cut off";
    }
    SavePicture(window->GetWindow(), "reports_banding_filter.png");
}

TEST_F(ReportsTreePagesTest, AStatisticsReportChosenInTheListIsTheOneShown)
{
    auto window = MakeWindow();
    auto* list = ViewOf<QListView>(window->GetList());
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->model()->index(RptsGridsMgr::PartsSummary, 0));
    EXPECT_EQ(window->GetStatistics()->GetCurrent(), RptsGridsMgr::PartsSummary);
    const auto meta = StatsReportBuilder::MakePartsMeta();
    EXPECT_EQ(window->GetTopCaption(), meta->Title);
    const auto report = StatsReportBuilder::BuildPartsReport(doc->GetMilledParts().GetParts());
    ASSERT_FALSE(report->Rows.empty());
    EXPECT_EQ(window->GetStatsGrid()->GetNumberRows(), static_cast<int>(report->Rows.size()));
    EXPECT_EQ(window->GetStatsGrid()->GetNumberCols(), static_cast<int>(meta->HeaderTextIds.size()));
    SavePicture(window->GetWindow(), "reports_parts_summary.png");
}

TEST_F(ReportsTreePagesTest, TheRollFilterIsInPrefsIniAtOnceAndTheShownMaterialStaysChosen)
{
    auto window = MakeWindow();
    window->SelectPage(ReportsViewMgr::BandingPage);
    TempFolder home;
    prefs = nullptr;
    const FilePrefs stored(home.Path());
    const size_t entries = GetCmdHistory().GetEntries().size();

    // The person clicks the material in the tree: both grids show it alone.
    CTreeCtrl& tree = *window->GetTree();
    auto* view = ViewOf<QTreeView>(&tree);
    ASSERT_NE(view, nullptr);
    const QModelIndex material = view->model()->index(0, 0, view->model()->index(0, 0));
    ASSERT_TRUE(material.isValid());
    view->setCurrentIndex(material);
    EXPECT_EQ(window->GetBanding()->GetFilter(), banding->GetName());
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);

    // The filter that lets the kitchen's banding through keeps it chosen.
    const bool roll = banding->GetBandingInfo().IsRollStock();
    const int keeps = roll ? RollOnly : NonRollOnly;
    const int hides = roll ? NonRollOnly : RollOnly;
    ClickFilter(*window, keeps);
    EXPECT_EQ(stored.Entry(L"Banding Settings", L"Roll Filter"), CString(std::to_wstring(keeps).c_str()))
        << "written at once, with no Preferences open";
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), GetResourceText(roll ? 153 : 139));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), banding->GetName());
    EXPECT_EQ(window->GetBanding()->GetFilter(), banding->GetName());
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);

    // The filter that hides it falls back to the root; both grids then have nothing to show.
    ClickFilter(*window, hides);
    EXPECT_EQ(stored.Entry(L"Banding Settings", L"Roll Filter"), CString(std::to_wstring(hides).c_str()));
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
    EXPECT_EQ(tree.GetChildItem(tree.GetRootItem()), nullptr);
    EXPECT_TRUE(window->GetBanding()->GetFilter().IsEmpty());
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 0);
    SavePicture(window->GetWindow(), "reports_banding_filtered_out.png");

    ClickFilter(*window, ShowAll);
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), GetResourceText(5218));
    EXPECT_EQ(window->GetBandingRequirementsGrid()->GetNumberRows(), 4);
    EXPECT_EQ(GetCmdHistory().GetEntries().size(), entries) << "a view choice, not an edit";

    // A new start reads the last choice.
    CUserPrefs restarted(stored.ProgramFolder());
    restarted.Load();
    EXPECT_EQ(restarted.GetInt(PrefId::BandingRollFilter), ShowAll);
}
