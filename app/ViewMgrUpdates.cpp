/*
 * Spreads a change of the document to the lists, panels and command bars that show it. RouteUpdate
 * tests the hint's flags one group at a time and calls the matching refresh, and the command bars
 * come last, after the windows have changed. The refresh methods also accept a null hint, which
 * stands for a full refresh without a named change. Column settings follow the parts list, whose
 * component columns decide what the other windows show.
 */
#include "app/ViewMgr.h"
#include "shell/IView.h"

#include "bom_window/ReportsViewMgr.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "import/ClipboardCaptureMgr.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "shell/IMainPanel.h"

#include <algorithm>

namespace
{
// 0x38000 covers bits 15 to 17 of the hint's main flags. The 0x8000 below is bit 15 of the extra
// flags, a separate word, so the two constants do not overlap in meaning.
constexpr uint64_t PartEditFlags = 0x38000;
constexpr uint64_t RawMaterialsWindowFlag = 0x8000;

CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}
} // namespace

void ViewMgr::RouteUpdate(const UpdateHint& hint)
{
    using namespace HintFlags;
    // The main tab is read once, so that all panels told below are judged by the same answer.
    const int tab = m_view->GetMainTab();
    if (hint.HasFlags(SharedResources))
        m_view->RefreshUIResources();
    // The choices are rebuilt before the parts list is refreshed below, so the list finds the new
    // names in place.
    if (hint.HasFlags(SubAssemblies))
        UpdateSubAssemblyChoices();
    if (hint.HasFlags(MilledParts))
        RefreshPartsList(&hint);
    if (hint.HasFlags(PartEditFlags))
        m_partEditMgr.Notify(hint.GetFlags(), hint.GetExtraFlags());
    if (hint.HasFlags(OptimizationOption))
        m_view->ApplyProjectColumnSetting();
    if (hint.HasFlags(OtherItems))
        RefreshOtherItemsList(&hint);
    if (hint.HasFlags(Labor))
        RefreshLaborList(&hint);
    // The reports panel gets every hint, even when it is behind another tab; the second argument
    // tells it whether it is in front. The layouts panel below is treated in the same way.
    if (IMainPanel* reports = GetPanel(ViewType::Reports))
        reports->OnDocumentUpdate(hint, tab == ViewType::Reports);
    if (hint.HasFlags(NominalSizes))
        m_view->RefreshStockRowGrids();
    if (hint.HasFlags(RawMaterialsGroup))
        RefreshRawMaterials(&hint);
    // The bills are told only while their tab is in front, so a change made elsewhere does not
    // reach them from here.
    if (hint.HasFlags(BillOfMaterials) && tab == ViewType::BOM)
        if (IMainPanel* bom = GetPanel(ViewType::BOM))
            bom->OnDocumentUpdate(hint, true);
    if (hint.HasFlags(Pricing))
        m_view->RefreshPricing();
    if (IMainPanel* layouts = GetPanel(ViewType::Layouts))
        layouts->OnDocumentUpdate(hint, tab == ViewType::Layouts);
    if (hint.HasFlags(BillOfMaterials))
        m_view->RedrawGrids();
    if (m_captureMgr != nullptr)
    {
        if (hint.HasFlags(CaptureToolbar))
            m_captureMgr->Refresh();
        // A locked project takes no captured parts.
        if (hint.HasFlags(ProjectLock) && IsProjectLocked())
            SuspendAutoCapture();
    }
    // This stays last: the commands are judged by what the windows and the capture manager hold
    // after the update.
    if (hint.HasFlags(m_commandUpdateFlags))
        UpdateCommandBars();
}

void ViewMgr::RefreshPartsList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::Parts, hint);
    // With no hint there are no flags to pass on, so the part editor is told that everything it
    // follows may have changed.
    if (hint != nullptr)
        m_partEditMgr.Notify(hint->GetFlags(), hint->GetExtraFlags());
    else
        m_partEditMgr.Notify(PartEditFlags, 0);
}

void ViewMgr::RefreshOtherItemsList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::OtherItems, hint);
}

void ViewMgr::RefreshLaborList(const UpdateHint* hint)
{
    m_view->RefreshList(ViewType::Labor, hint);
}

void ViewMgr::RefreshRawMaterials(const UpdateHint* hint)
{
    // A missing hint is read as one that names the materials window, so a full refresh reaches the
    // window.
    const uint64_t extra = hint != nullptr ? hint->GetExtraFlags() : RawMaterialsWindowFlag;
    IMainPanel* materials = GetPanel(ViewType::RawMaterials);
    // The material commands name what they changed in the first word only: rows, names and
    // categories are the window's to show as well.
    const bool windowTold =
        (extra & RawMaterialsWindowFlag) != 0 ||
        (hint != nullptr &&
         hint->HasFlags(HintFlags::RawMaterials | HintFlags::MaterialNames | HintFlags::Categories));
    // The flags can ask for the window while it is not there. The steps after this block still run
    // then, because they update other lists.
    if (windowTold && materials != nullptr)
    {
        if (hint != nullptr)
            materials->OnDocumentUpdate(*hint, m_view->GetMainTab() == ViewType::RawMaterials);
        else
            materials->OnDocumentUpdate(UpdateHint(0, 0, static_cast<uint32_t>(RawMaterialsWindowFlag), 0),
                                        m_view->GetMainTab() == ViewType::RawMaterials);
    }
    // The remaining steps are chosen by the hint's flags, so a full refresh ends here.
    if (hint == nullptr)
        return;
    // The vendor drop lists offer the vendors the database holds after the change or its undo.
    if (hint->HasFlags(HintFlags::Vendors) && m_services.database != nullptr)
        m_services.database->RefreshVendorChoices();
    if (hint->HasFlags(HintFlags::Categories))
        if (CNMListGDM* otherItems = GetOtherItemsGDM())
            otherItems->RefreshCategoryChoices();
    if (hint->HasFlags(HintFlags::RawMaterials))
        m_view->ShowSelectedMaterialRows(hint);
    if (hint->HasFlags(HintFlags::SawSetup))
        m_view->ShowSelectedMaterialInfo();
    if (hint->HasFlags(HintFlags::GrainSettings))
        m_view->ShowSelectedMaterialInfo2();
}

// Builds the text of a drop list with one name to a line. Door, an empty name, Base and Door again
// give a blank first line, then Base, then Door. The names are taken by value because they are
// sorted and shortened here.
CString ViewMgr::BuildSubAssemblyChoices(std::vector<CString> names)
{
    std::sort(names.begin(), names.end());
    // std::unique drops only equal neighbours, so the sort above is what makes it remove every
    // duplicate.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    CString choices = L"\n";
    for (const CString& name : names)
        if (!name.IsEmpty())
            choices += name + L"\n";
    return choices;
}

void ViewMgr::UpdateSubAssemblyChoices()
{
    // Without a project the list stays empty, and the drop list is still set, to its blank entry
    // alone, so no names of an earlier project remain.
    std::vector<CString> names;
    if (CPKRDoc* project = AsProject(m_doc))
        for (const auto& subAssembly : project->GetSubAssemblies())
            if (subAssembly)
                names.push_back(subAssembly->GetName());
    m_view->SetSubAssemblyChoices(BuildSubAssemblyChoices(std::move(names)));
}

bool ViewMgr::IsComponentColumnShown()
{
    const CPartrixGDM* parts = m_view->GetPartsGDM();
    return parts != nullptr && parts->AreComponentColumnsShown();
}

void ViewMgr::UpdateComponentColumnsOfWindows()
{
    // The parts list is asked once, and the reports and the take-off list both follow that answer.
    const bool shown = IsComponentColumnShown();
    if (ReportsViewMgr* reports = GetReportsViewMgr())
        reports->ShowComponentColumn(shown);
    if (LayoutsViewMgr* layouts = GetLayoutsViewMgr())
    {
        LayoutsTakeOffListMgr& takeOff = layouts->GetTakeOffMgr();
        takeOff.GetGDM().ShowComponentColumn(shown);
        // The fit comes after the column is shown or hidden, since it has to work with the new set
        // of columns, and the redraw then shows the result.
        takeOff.ApplyFitMode();
        takeOff.Redraw();
    }
}

void ViewMgr::ApplyColumnSettingsToLists()
{
    // The component columns are updated before the project's column setting is applied.
    m_view->UpdateComponentColumns();
    m_view->ApplyProjectColumnSetting();
    // The parts of another project are not to be captured into this one unasked.
    if (m_captureMgr != nullptr && m_captureMgr->IsAutoCaptureOn())
        m_captureMgr->SuspendAutoCapture();
}

void ViewMgr::ApplyCustomColumns()
{
    // The parts list takes its headings from the project's definitions as it refreshes.
    RefreshPartsList(nullptr);
}
