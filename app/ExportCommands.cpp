#include "app/ExportCommands.h"

#include "app/ViewMgr.h"
#include "commands/IDoc.h"
#include "diagrams/DiagramOrders.h"
#include "document/CPKRDoc.h"
#include "document/ProjectServices.h"
#include "export/DelimitedText.h"
#include "export/DxfExporter.h"
#include "export/ui/CExportDlg.h"
#include "export/ui/DialogDxfExportHost.h"
#include "export/ui/DxfSettingsSheet.h"
#include "export/ui/GridMaterialIterators.h"
#include "export/ui/MaterialsExportCommand.h"
#include "foundation/DateFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials_window/BandingGrid.h"
#include "materials_window/StockRowColumnSets.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/core/Prompt.h"
#include "platform/grid/ui/CUGCtrl.h"
#include "shell/ViewFactoryRegistry.h"

#include <algorithm>
#include <memory>

namespace ExportCommands
{
namespace
{
constexpr int SucceededText = 4254;
constexpr int FailedText = 4249;
constexpr int PartsTitleText = 5036;
constexpr int LaborTitleText = 5037;
constexpr int OtherItemsTitleText = 5039;
constexpr int RoughLumberText = 4771;
constexpr int DimLumberText = 4741;
constexpr int SheetGoodsText = 4783;
constexpr int EdgeBandingText = 15;
constexpr int OtherItemsCategoryText = 4759;
constexpr int CommaFileKind = 0;
constexpr int TextFileKind = 1;
// The header texts: owner, date, project name, project path.
constexpr size_t HeaderLineCount = 4;
constexpr size_t ProjectPathLine = 3;

UserPrefsBase& Prefs()
{
    return *UserPrefsBase::GetInstance();
}

TextRow Title(const CString& text)
{
    return TextRow{text};
}

// The shown cells of a copied row in their display order.
TextRow DisplayedTexts(const GridRowRecord& record)
{
    std::vector<const CParseField*> shown;
    for (const CParseField& cell : record.cells)
        if (cell.m_column >= 0 && !cell.m_hidden)
            shown.push_back(&cell);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const CParseField* a, const CParseField* b) { return a->m_column < b->m_column; });
    TextRow row;
    for (const CParseField* cell : shown)
        row.push_back(cell->m_text);
    return row;
}

// The heading and every row of a list, as the list shows them; with the extra flag the list adds
// what it has for exports only (the parts list its cut sizes).
template <class List>
void AppendListRows(const List* list, TextRows& rows, bool withExtra)
{
    if (!list)
        return;
    for (const GridRowRecord& record : list->CollectRecords(true, true, withExtra))
        rows.push_back(DisplayedTexts(record));
}

void AppendGridRows(CUGCtrl* grid, TextRows& rows)
{
    if (!grid)
        return;
    const int columns = grid->GetNumberCols();
    for (long r = -1; r < grid->GetNumberRows(); ++r)
    {
        TextRow row;
        for (int c = 0; c < columns; ++c)
            row.push_back(grid->QuickGetText(c, r));
        rows.push_back(std::move(row));
    }
}

// The shown columns of a raw-materials grid, as a fresh grid of that kind lays them out.
template <class Columns>
auto ShownColumns(const Columns& columns)
{
    std::vector<decltype(std::to_address(columns.front()))> shown;
    for (const auto& column : columns)
        if (column->IsDisplayed() && !column->IsAlwaysHidden())
            shown.push_back(std::to_address(column));
    return shown;
}

template <class Column, class Rows>
void AppendColumnRows(const std::vector<Column*>& columns, const Rows& rows, TextRows& section)
{
    TextRow heading;
    for (const auto* column : columns)
        heading.push_back(column->GetHeaderText());
    section.push_back(std::move(heading));
    for (const auto& row : rows)
    {
        TextRow texts;
        for (const auto* column : columns)
        {
            CParseField field;
            column->GetFieldValue(row, field);
            texts.push_back(field.m_text);
        }
        section.push_back(std::move(texts));
    }
}

// One section per material: its name and kind, the heading and every stock row.
template <class T, class Materials>
void AppendStockRowSections(const StockColumns<T>& columns, const Materials& materials, int kindText,
                            std::vector<TextRows>& sections)
{
    const auto shown = ShownColumns(columns);
    for (const auto& material : materials)
    {
        TextRows section{Title(material->GetName() + L" (" + GetResourceText(kindText) + L")")};
        AppendColumnRows(shown, material->GetStockRows(), section);
        sections.push_back(std::move(section));
    }
}

// The iterators read through the raw-materials grids' own columns, made afresh for each export
// so that the export does not depend on the window having shown the grids.
template <class T, class Materials>
std::unique_ptr<IteratorStrategy> Through(StockColumns<T> made, const Materials& materials, int kindBit)
{
    auto columns = std::make_shared<StockColumns<T>>(std::move(made));
    std::vector<CGridColumnInfo<T, GDMStorageSP<T>>*> view;
    for (const auto& column : *columns)
        view.push_back(column.get());
    std::unique_ptr<IteratorStrategy> inner;
    if constexpr (requires { materials.front()->GetStockRows(); })
        inner = GridMaterialIterators::StockRows(view, materials, kindBit);
    else
        inner = GridMaterialIterators::Items(view, materials, kindBit);
    return std::make_unique<KeepingIterator>(std::move(columns), std::move(inner));
}

// The banding list through the columns of a banding grid of its own, which no window hosts.
std::unique_ptr<IteratorStrategy> ThroughBandingGrid(const MaterialsBase::BandingList& bandings)
{
    std::shared_ptr<SimpleGDMsp> grid = BuildBandingGrid(nullptr);
    auto inner =
        GridMaterialIterators::Items(grid->GetColumns(), bandings, GridMaterialIterators::BandingBit);
    return std::make_unique<KeepingIterator>(std::move(grid), std::move(inner));
}

// Owner, today's date, the project's name and its path, for the summary of every drawing.
std::vector<CString> BuildDxfHeader(ViewMgr& viewMgr)
{
    std::vector<CString> texts = viewMgr.GetProjectTextLines();
    texts.resize(HeaderLineCount);
    if (texts[0].IsEmpty())
        texts[0] = Prefs().GetString(PrefId::ProposalCompanyName);
    if (texts[1].IsEmpty())
        texts[1] = FormatShortDate();
    return texts;
}
} // namespace

// The Raw Materials Sizes and Prices sections, read through the grids' columns.
void BuildMaterialsExportSections(std::vector<TextRows>& sections)
{
    // The unit choices only fill drop lists, which an export never opens.
    static const CString noChoices;
    MaterialsBase* db = GetMaterialsDatabase();
    if (!db)
        return;
    AppendStockRowSections(MakeRoughLumberColumns(&noChoices), db->GetRoughLumberList(), RoughLumberText,
                           sections);
    AppendStockRowSections(MakeDimLumberColumns(&noChoices), db->GetDimLumberList(), DimLumberText, sections);
    AppendStockRowSections(MakeSheetGoodColumns(&noChoices), db->GetSheetGoodList(), SheetGoodsText,
                           sections);
    // The banding section is always there, read through the banding grid's own columns, in the
    // order by name that the Raw Materials tab shows.
    {
        const std::shared_ptr<SimpleGDMsp> bandingGrid = BuildBandingGrid(nullptr);
        bandingGrid->SortByKeyField();
        TextRows section{Title(GetResourceText(EdgeBandingText))};
        AppendColumnRows(ShownColumns(bandingGrid->GetColumns()), db->GetBandingList(), section);
        sections.push_back(std::move(section));
    }
    const StockColumns<CNonMilledMaterial> itemColumns = MakeOtherItemColumns(&noChoices);
    auto shown = ShownColumns(itemColumns);
    // In these sections the first column moves to the end.
    if (!shown.empty())
        std::rotate(shown.begin(), shown.begin() + 1, shown.end());
    for (const auto& category : db->GetCategoryList())
    {
        std::vector<std::shared_ptr<CNonMilledMaterial>> items;
        for (const auto& item : db->GetNonMilledList())
            if (item->GetCategory() == category)
                items.push_back(item);
        TextRows section{Title(GetResourceText(OtherItemsCategoryText) + category->GetName())};
        AppendColumnRows(shown, items, section);
        sections.push_back(std::move(section));
    }
}

MaterialsCsvExport::IteratorFactory MaterialIterators()
{
    namespace I = GridMaterialIterators;
    return [](int kindBit) -> std::unique_ptr<IteratorStrategy> {
        // The unit choices only fill drop lists, which an export never opens.
        static const CString noChoices;
        MaterialsBase* db = GetMaterialsDatabase();
        if (!db)
            return nullptr;
        switch (kindBit)
        {
        case I::SheetGoodsBit:
            return Through(MakeSheetGoodColumns(&noChoices), db->GetSheetGoodList(), kindBit);
        case I::DimLumberBit:
            return Through(MakeDimLumberColumns(&noChoices), db->GetDimLumberList(), kindBit);
        case I::RoughLumberBit:
            return Through(MakeRoughLumberColumns(&noChoices), db->GetRoughLumberList(), kindBit);
        case I::LaborBit:
            return Through(MakeLaborCostColumns(), db->GetLaborList(), kindBit);
        case I::BandingBit:
            return ThroughBandingGrid(db->GetBandingList());
        case I::OtherItemsBit:
            return Through(MakeOtherItemColumns(&noChoices), db->GetNonMilledList(), kindBit);
        default:
            return nullptr;
        }
    };
}

void ExportText(ViewMgr& viewMgr)
{
    viewMgr.CommitEdits();
    CExportDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    const CString delimiter = dialog.GetDelimiterText();
    CString path;
    const int fileKind = dialog.GetDelimiterIndex() == CExportDlg::Comma ? CommaFileKind : TextFileKind;
    if (!viewMgr.AskFileName(true, fileKind, PrefId::FolderExport, path))
        return;
    std::vector<TextRows> sections;
    const auto chosen = [&dialog](CExportDlg::Section section) { return dialog.IsSectionChosen(section); };
    if (chosen(CExportDlg::MilledParts))
    {
        TextRows section{Title(GetResourceText(PartsTitleText))};
        AppendListRows(viewMgr.GetPartsGDM(), section, true);
        sections.push_back(std::move(section));
    }
    if (chosen(CExportDlg::LaborItems))
    {
        TextRows section{Title(GetResourceText(LaborTitleText))};
        AppendListRows(viewMgr.GetLaborGDM(), section, false);
        sections.push_back(std::move(section));
    }
    if (chosen(CExportDlg::OtherItems))
    {
        TextRows section{Title(GetResourceText(OtherItemsTitleText))};
        AppendListRows(viewMgr.GetOtherItemsGDM(), section, false);
        sections.push_back(std::move(section));
    }
    if (chosen(CExportDlg::BillOfMaterials))
        viewMgr.AddBillSections(sections);
    if (chosen(CExportDlg::TakeOffs))
        viewMgr.ExportTakeOffs(sections);
    if (chosen(CExportDlg::RawMaterials))
        BuildMaterialsExportSections(sections);
    if (chosen(CExportDlg::PricingSummary))
    {
        // Empty while the program has no pricing grid.
        TextRows section;
        AppendGridRows(viewMgr.GetPricingGrid(), section);
        sections.push_back(std::move(section));
    }
    if (chosen(CExportDlg::BandingRecap))
        viewMgr.AddBandingPartDetailsSection(sections);
    if (chosen(CExportDlg::BandingRequirements))
        viewMgr.AddBandingRequirementsSection(sections);
    // Filling the banding reports for every material changed what the Reports window shows.
    viewMgr.RefreshReportsPage();
    const bool written = GridTextExporter::Export({path, delimiter}, sections, Prefs());
    viewMgr.ShowResourceMessage(written ? SucceededText : FailedText, MB_OK);
}

void ExportMaterialsCsv(ViewMgr& viewMgr)
{
    materialsExport::MaterialsExportCommand(&viewMgr, MaterialIterators(), Prefs()).Run();
}

void ExportDxf(ViewMgr& viewMgr)
{
    viewMgr.CommitEdits();
    auto* project = dynamic_cast<CPKRDoc*>(viewMgr.GetDoc());
    if (!project || !project->OptimizeAsNeeded(AllTargetKinds))
    {
        viewMgr.RefreshCommandState();
        return;
    }
    DisplayDiagrams diagrams;
    if (const auto manager = GetBOMOptMgr(project->GetOptMgr()))
        CollectLayoutDiagrams(*manager, diagrams);
    std::vector<CString> texts = BuildDxfHeader(viewMgr);
    const CString projectPath = texts[ProjectPathLine];
    DialogDxfExportHost host(Prefs(), viewMgr.GetViewWnd());
    DxfExporter(host, Prefs(), projectPath, std::move(diagrams), std::move(texts)).RunGuarded();
    viewMgr.RefreshCommandState();
}

void EditDxfSettings()
{
    DxfSettingsSheet sheet(Prefs());
    sheet.DoModal();
}

void ResetDxfSettings()
{
    DialogDxfExportHost host(Prefs());
    ::ResetDxfSettings(Prefs(), host);
}
} // namespace ExportCommands
