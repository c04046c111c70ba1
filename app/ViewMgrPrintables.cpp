/*
 * Finds the grids and text rows that printing, copying and export work on, and brings some of them
 * up to date first. Most methods start from GetPanel, cast the result to the window they need and
 * treat a missing window as nothing to do. Reports, bills and layouts come from those panels,
 * while the parts, labor and pricing grids come through m_view. Exported sections are appended to
 * the caller's vector, so the order of the calls is the order of the sections.
 */
#include "app/ViewMgr.h"
#include "commands/IDoc.h"
#include "grids/ui/CUGRowMode.h"
#include "shell/IView.h"

#include "app/LayoutsCommands.h"
#include "bom_window/BOMPanel.h"
#include "bom_window/BOMViewMgr.h"
#include "bom_window/ReportsGridMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "document/CPKRDoc.h"
#include "grids/CCombineProjGDM.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/ui/CCombineProjectsDlg.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "printing/ui/TextRowsPrintable.h"
#include "printing/ui/UGGridPrintable.h"
#include "shell/IMainPanel.h"

namespace
{
// The export asks only for the layouts its take-offs list: sheet goods and dimensioned lumber.
constexpr int TakeOffTargetKinds = 3;
// File, Export writes the B.O.M. sub-tabs up to labor; the skipped parts are left out.
constexpr int ExportedBillSubTabs = 7;
} // namespace

void ViewMgr::PrintDirect()
{
    m_view->PrintDirect();
}

void ViewMgr::PrintLabelsDirect()
{
    m_view->PrintLabelsDirect();
}

CUGCtrl* ViewMgr::GetReportPrintable(int subSection)
{
    constexpr int FirstReport = 1;
    constexpr int LastBOMGrid = 10;
    constexpr int FirstBOMGrid = 3;
    // Sub-sections 1 and 2 are the two reports and 3 to 10 are the bill grids, so 0 and 11 both
    // throw.
    if (subSection < FirstReport || subSection > LastBOMGrid)
        throw std::out_of_range("Out of range");
    constexpr int PartsSummary = 1;
    if (subSection < FirstBOMGrid)
    {
        // Without a Reports window nothing is built, and GetStatsReportGrid below then returns
        // null as well.
        if (ReportsViewMgr* reports = GetReportsViewMgr())
        {
            if (subSection == PartsSummary)
                reports->BuildPartsReport();
            else
                reports->BuildDetailsReport();
        }
        // Both reports come back through the same getter, so the build just before decides what
        // the grid shows. Print one report before asking for the other.
        return GetStatsReportGrid();
    }
    // Printing starts with the bills: they are brought up to date once, for all of them.
    if (subSection == FirstBOMGrid)
        if (BOMViewMgr* bills = GetBOMViewMgr())
            bills->RefreshAll();
    // The sub-section is turned into a sub-tab counted from zero: 3 gives 0 and 10 gives 7. Only a
    // request for 3 refreshes the bills; asking for a later one alone returns its grid as it
    // stands.
    return GetBOMGrid(subSection - FirstBOMGrid);
}

std::shared_ptr<IPrintable> ViewMgr::GetSectionPrintable(int section)
{
    // The view's lists and windows keep the grids; the printables only borrow them.
    const auto borrowed = [](IPrintable* grid) -> std::shared_ptr<IPrintable> {
        // The empty deleter keeps the shared pointer from destroying a grid it does not own. The
        // printable must therefore not be used after its grid is gone. A null grid stays a null
        // result.
        return grid ? std::shared_ptr<IPrintable>(grid, [](IPrintable*) {}) : nullptr;
    };
    const auto control = [](CUGCtrl* grid) -> std::shared_ptr<IPrintable> {
        // This grid type is handed out through a newly made UGGridPrintable, which goes with the
        // last reference to it.
        return grid ? std::make_shared<Printing::UGGridPrintable>(grid) : nullptr;
    };
    // A null result means that the section has nothing to print at the moment, while a number that
    // cannot be printed this way throws. Callers have to handle both.
    switch (section)
    {
    case 2: // parts list
        return borrowed(GetPartsGDM());
    case 3: // other items
        return borrowed(GetOtherItemsGDM());
    case 4: // labor
        return borrowed(GetLaborGDM());
    case 5:
    { // components: the Component Projects dialog's grid, made hidden for printing
        auto* project = dynamic_cast<CPKRDoc*>(m_doc);
        if (!project)
            return nullptr;
        // The dialog is held by a shared pointer because it must outlive this call. If its window
        // cannot be made, the local pointer is the last one and the dialog goes on return.
        auto dialog = std::make_shared<CCombineProjectsDlg>(CombineMode::Setup, *project, CString());
        if (!dialog->CreateForPrinting())
            return nullptr;
        // The printable owns the dialog and destroys its window with itself.
        return std::shared_ptr<IPrintable>(&dialog->GetPrintable(),
                                           [dialog](IPrintable*) { dialog->DestroyWindow(); });
    }
    case 8: // banding parts recap
    case 11:
    { // banding requirements
        // The Reports window shows its banding and statistics pages in one grid: the reports are
        // copied out of their own managers instead, brought up to date.
        ReportsViewMgr* reports = GetReportsViewMgr();
        if (!reports)
            return nullptr;
        PrintSections sections;
        if (section == 8)
            reports->AddPartDetailsPrintSection(sections);
        else
            reports->AddRequirementsPrintSection(sections);
        // The rows below are copied from begin() + 1, which needs at least one row to exist, so an
        // empty section has to leave here.
        if (sections.empty() || sections.front().empty())
            return nullptr;
        // The section's first row is left out: 13 rows give the printable 12, and a single row
        // gives it none. The rows are copied, so the printable does not depend on the Reports
        // window afterwards.
        TextRows rows(sections.front().begin() + 1, sections.front().end());
        return std::make_shared<Printing::TextRowsPrintable>(std::move(rows));
    }
    case 10: // pricing
        return control(GetPricingGrid());
    case 6:
    case 12:
    case 13:
        throw std::logic_error("Invalid operation");
    case 14:
        throw std::logic_error("Not implemented");
    default:
        throw std::out_of_range("Out of range");
    }
}

bool ViewMgr::CanCopyFromPanel(int viewType)
{
    // The other view types are refused before their panel is looked up, even if that panel could
    // copy.
    if (viewType != ViewType::Layouts && viewType != ViewType::BOM && viewType != ViewType::Reports)
        return false;
    IMainPanel* panel = GetPanel(viewType);
    return panel != nullptr && panel->CanCopy();
}

void ViewMgr::CopyLayouts(int viewType)
{
    if (viewType != ViewType::Layouts)
        return;
    // The program's own copy is not to be captured as parts.
    SuspendAutoCapture();
    if (IMainPanel* layouts = GetPanel(ViewType::Layouts))
        layouts->Copy();
}

bool ViewMgr::CopyReports()
{
    SuspendAutoCapture();
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr && reports->CopyCurrent();
}

bool ViewMgr::IsBandingPageShown()
{
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr && reports->IsBandingTab();
}

BOMViewMgr* ViewMgr::GetBOMViewMgr()
{
    // A dynamic_cast of null gives null, so a missing panel and a panel of another type end in the
    // same null result.
    auto* bills = dynamic_cast<BOMPanel*>(GetPanel(ViewType::BOM));
    return bills != nullptr ? bills->GetViewMgr() : nullptr;
}

CUGCtrl* ViewMgr::GetBOMGrid(int subTab)
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetGrid(subTab) : nullptr;
}

ReportsViewMgr* ViewMgr::GetReportsViewMgr()
{
    // Unlike the bills and the layouts, the reports panel is itself cast to the view manager, with
    // no getter in between.
    return dynamic_cast<ReportsViewMgr*>(GetPanel(ViewType::Reports));
}

CUGCtrl* ViewMgr::GetStatsReportGrid()
{
    ReportsViewMgr* reports = GetReportsViewMgr();
    return reports != nullptr ? reports->GetStatsGrid() : nullptr;
}

CTakeOffGDM* ViewMgr::GetTakeOffGDM()
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    LayoutsViewMgr* controller = layouts != nullptr ? layouts->GetController() : nullptr;
    // The address is taken of an object inside the controller's take-off manager, so the pointer
    // is good only while the Layouts window keeps that controller.
    return controller != nullptr ? &controller->GetTakeOffMgr().GetGDM() : nullptr;
}

void ViewMgr::ShowAllBandingPartDetails()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowAllPartDetails();
}

void ViewMgr::ShowAllBandingRequirements()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowAllRequirements();
}

void ViewMgr::AddBillSections(std::vector<TextRows>& sections)
{
    BOMViewMgr* bills = GetBOMViewMgr();
    if (!bills)
        return;
    // One section is added per sub-tab, in order from 0 to 6, even when CopyAsText supplies no
    // rows. Sub-tab 7, which can be printed, is not reached.
    for (int subTab = 0; subTab < ExportedBillSubTabs; ++subTab)
    {
        TextRows rows;
        bills->CopyAsText(rows, subTab);
        sections.push_back(std::move(rows));
    }
}

bool ViewMgr::ExportTakeOffs(std::vector<TextRows>& sections)
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    // Having no layouts to export is not a failure: true lets the caller go on, with no section
    // added.
    if (!layouts || !layouts->GetController() || !m_doc)
        return true;
    // The optimization comes before the export, so the rows are taken from layouts brought up to
    // date. False is returned in this one case, before anything is added to the sections.
    if (!m_doc->OptimizeAsNeeded(TakeOffTargetKinds))
        return false;
    TextRows rows;
    layouts->GetController()->Export(rows);
    sections.push_back(std::move(rows));
    return true;
}

void ViewMgr::AddBandingPartDetailsSection(std::vector<TextRows>& sections)
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->AddPartDetailsPrintSection(sections);
}

void ViewMgr::AddBandingRequirementsSection(std::vector<TextRows>& sections)
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->AddRequirementsPrintSection(sections);
}

void ViewMgr::RefreshReportsPage()
{
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->RefreshCurrent(m_view->GetMainTab() == ViewType::Reports);
}

std::shared_ptr<SheetGoodBOMGridMgr> ViewMgr::GetSheetGoodBOMGridMgr()
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetSheetGoodGridMgr() : nullptr;
}

std::shared_ptr<DimLumberBOMGridMgr> ViewMgr::GetDimLumberBOMGridMgr()
{
    BOMViewMgr* bills = GetBOMViewMgr();
    return bills != nullptr ? bills->GetDimLumberGridMgr() : nullptr;
}

CUGCtrl* ViewMgr::GetPricingGrid()
{
    return m_view->GetPricingGrid();
}

LayoutsViewMgr* ViewMgr::GetLayoutsViewMgr()
{
    auto* layouts = dynamic_cast<LayoutsPanel*>(GetPanel(ViewType::Layouts));
    return layouts != nullptr ? layouts->GetController() : nullptr;
}

bool ViewMgr::IsLayoutsBusy()
{
    return LayoutsCommands::IsLayoutsBusy(*this);
}
