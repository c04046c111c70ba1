/*
 * Answers the print engines from two places: facts, layouts and materials come from the document
 * side, grids from the windows through the view manager. Grids are handed out wrapped in
 * GDMPrintable, and those that must show other content than the screen are print copies. A missing
 * view manager or grid gives a null printable or leaves out that part of a list. The collected
 * diagrams are kept and shared by the layout test, the diagram facts and the labels, until
 * OptimizeIfNeeded marks them as out of date.
 */
#include "printing/ui/ProjectPrintSource.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DiagramOrders.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockCaptions.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "grids/SimpleGDMsp.h"
#include "layouts/CTakeOffGDM.h"
#include "materials/CMaterials.h"
#include "materials/IBandingMaterial.h"
#include "materials/NMCategory.h"
#include "materials_window/CDLSCGDM.h"
#include "materials_window/CLaborCostGDM.h"
#include "materials_window/CNMSCGDM.h"
#include "materials_window/CRLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "printing/GDMPrintable.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintSections.h"
#include "printing/ui/UGGridPrintable.h"
#include "shell/IViewMgr.h"

#include <algorithm>
#include <memory>

namespace Printing
{
namespace
{
constexpr int AllTargets = -1;
namespace Text
{
constexpr int RoughLumber = 4771;
constexpr int DimLumber = 4741;
constexpr int SheetGoods = 4783;
constexpr int Banding = 15;
constexpr int Category = 4759;
constexpr int Labor = 4750;
} // namespace Text

// The take-off rows of one diagram: a row per part and turn, with its copies on the diagram.
struct TakeOffRows
{
    // Owns the row records. They sit behind unique_ptr so that their addresses, which the list
    // below holds, stay the same when this vector grows. Members are destroyed from the last to
    // the first, so the print copy goes before the rows it was made from.
    std::vector<std::unique_ptr<TAKEOFFITEM>> items;
    CTakeOffGDM::RowList rows;
    std::shared_ptr<IPrintable> copy;
};

// Adds one listing entry per material, titled with its name and the kind in parentheses. A null
// grid adds nothing, so the callers need no test of their own; the materials themselves must not
// be null.
template <class Grid, class Material>
void AddMaterialGrids(std::vector<TitledPrintable>& listing, Grid* screen,
                      const std::vector<std::shared_ptr<Material>>& materials, int kindText)
{
    if (!screen)
        return;
    for (const auto& material : materials)
    {
        // One print copy per material: the rows are the material's own.
        std::shared_ptr<Grid> copy = screen->CloneForPrinting();
        // The material is set on the copy, so the grid on screen keeps showing its own. A single
        // shared copy would end up showing the last material under every title.
        copy->ShowMaterial(material);
        listing.push_back({material->GetName() + L" (" + GetResourceText(kindText) + L")",
                           std::make_shared<GDMPrintable>(copy)});
    }
}
} // namespace

// The document and the view manager are borrowed, so both must outlive this object. The view
// manager may be null.
ProjectPrintSource::ProjectPrintSource(CPKRDoc& doc, CString pathName, IViewMgr* viewMgr)
    : m_doc(doc), m_pathName(std::move(pathName)), m_viewMgr(viewMgr)
{
}

CString ProjectPrintSource::GetProjectName()
{
    return m_doc.GetProjectName();
}

CString ProjectPrintSource::GetOwnerName()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without a preferences object the owner's name is empty.
    return prefs ? prefs->GetString(PrefId::ProposalCompanyName) : CString();
}

CString ProjectPrintSource::GetNotes()
{
    return m_doc.GetProjSettings().GetNotes();
}

// Each material and banding is optional. Where one is not set, its fields keep the values a new
// CoverFacts starts with.
CoverFacts ProjectPrintSource::GetCoverFacts()
{
    const ProjSettings& settings = m_doc.GetProjSettings();
    CoverFacts facts;
    if (const auto primary = settings.GetPrimaryMaterial())
    {
        facts.primaryKind = primary->GetKindName();
        facts.primaryName = primary->GetName();
    }
    if (const auto secondary = settings.GetSecondaryMaterial())
    {
        facts.secondaryKind = secondary->GetKindName();
        facts.secondaryName = secondary->GetName();
    }
    if (const auto banding = settings.GetPrimaryBanding())
        facts.primaryBanding = banding->GetName();
    if (const auto banding = settings.GetSecondaryBanding())
        facts.secondaryBanding = banding->GetName();
    const OptimizationOptions& options = settings.GetOptimizationOptions();
    facts.objective = options.primaryObjective;
    facts.offCutsFirst = options.useOffCutsFirst;
    facts.inventoryFirst = options.useInventoryFirst;
    facts.imageFile = settings.GetImageFile();
    facts.imageHeightInches = static_cast<float>(settings.GetImageHeight().GetInches());
    return facts;
}

bool ProjectPrintSource::HasComponents()
{
    return !m_doc.GetComponents().empty();
}

// Asking this may be what first collects the diagrams; later readers then get the kept list.
bool ProjectPrintSource::HasLayouts()
{
    return !GetDisplayDiagrams().empty();
}

bool ProjectPrintSource::OptimizeIfNeeded()
{
    // Cleared before optimizing and whatever the result, so the next reader collects the layouts
    // anew. The old diagrams stay held until then.
    m_diagramsRead = false;
    return m_doc.OptimizeAsNeeded(AllTargets);
}

GridPrintablePtr ProjectPrintSource::GetSectionPrintable(int section)
{
    if (!m_viewMgr)
        return nullptr;
    const std::shared_ptr<IPrintable> grid = m_viewMgr->GetSectionPrintable(section);
    // This grid is wrapped as the view manager gives it, without a print copy made here.
    return grid ? std::make_shared<GDMPrintable>(grid) : nullptr;
}

GridPrintablePtr ProjectPrintSource::GetReportPrintable(int subGrid)
{
    if (!m_viewMgr)
        return nullptr;
    CUGCtrl* grid = m_viewMgr->GetReportPrintable(subGrid);
    // UGGridPrintable keeps a plain pointer to the control, so the report's grid must still exist
    // when the result is printed.
    return grid ? std::make_shared<GDMPrintable>(std::make_shared<UGGridPrintable>(grid)) : nullptr;
}

// Collects on first use and returns a copy of the list, so a caller's loop is not upset by a later
// collection. The flag is tested rather than the list, so a project without layouts is not
// searched again on each call.
std::vector<std::shared_ptr<DisplayDiagram>> ProjectPrintSource::GetDisplayDiagrams()
{
    if (!m_diagramsRead)
    {
        m_diagrams.clear();
        CollectLayoutDiagrams(DiagramStackMgrOf(&m_doc), m_diagrams);
        m_diagramsRead = true;
    }
    return m_diagrams;
}

DiagramFacts ProjectPrintSource::GetDiagramFacts(const std::shared_ptr<DisplayDiagram>& diagram)
{
    DiagramFacts facts;
    const StockSpec& stock = diagram->GetStockSpec();
    // The number is found within the whole displayed list, and the call fills the count first and
    // then the number. The diagram must not be null, as its stock was already read above.
    DiagramNamingRegistry::GetInstance().NumberWithinTarget(GetDisplayDiagrams(), *diagram, facts.count,
                                                            facts.number);
    facts.dimLumber = stock.IsDimLumber();
    facts.checked = diagram->IsChecked();
    facts.title = StockCaptions::FormatMaterialAndSize(stock);
    const DiagramStockCaption caption(diagram);
    // This line is there only when the preference is on, which is also the default. The facts then
    // have three lines, otherwise two, so the grain line is second or first and cannot be found by
    // a fixed position.
    if (PrintPrefBool(PrefId::LayoutsHideLayoutDupes, true))
        facts.lines.push_back(caption.FormatQuantity());
    facts.lines.push_back(caption.FormatGrain(false));
    facts.lines.push_back(
        StockCaptions::FormatStockTrim(stock) + L"   " + StockCaptions::FormatKerfCaption(stock) + L"   " +
        StockCaptions::FormatPartPaddingCaption(stock) + L"   " + StockCaptions::FormatVendor(stock, false) +
        L"   " + StockCaptions::FormatBin(stock));
    return facts;
}

bool ProjectPrintSource::IsSameStockSize(const std::shared_ptr<DisplayDiagram>& a,
                                         const std::shared_ptr<DisplayDiagram>& b)
{
    // Looks up the stock size of a in the specification of b. A null on either side counts as
    // different, even when both are null.
    return a && b && b->GetStockSpec().HasId(a->GetStockSpec().GetStockSize());
}

// Groups the drawn parts by part and turn, in the order they are first met. A part drawn three
// times straight and twice turned gives two rows, with counts 3 and 2. Without the screen's
// take-off grid or a diagram the result is null.
GridPrintablePtr ProjectPrintSource::GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>& diagram)
{
    CTakeOffGDM* screen = m_viewMgr ? m_viewMgr->GetTakeOffGDM() : nullptr;
    if (!screen || !diagram)
        return nullptr;
    auto rows = std::make_shared<TakeOffRows>();
    for (const auto& drawn : diagram->GetCurrentDrawnParts())
    {
        // Drawn pieces that stand for no part get no row.
        if (!drawn->GetPart())
            continue;
        bool counted = false;
        for (TAKEOFFITEM* row : rows->rows)
            if (row->Part == drawn->GetPart() && row->IsRotated == drawn->IsRotated())
            {
                ++row->Count;
                counted = true;
                break;
            }
        if (counted)
            continue;
        rows->items.push_back(
            std::make_unique<TAKEOFFITEM>(TAKEOFFITEM{drawn->GetPart(), 1, drawn->IsRotated()}));
        // Points at the record on the heap, not at the vector's slot, so later additions do not
        // move it.
        rows->rows.push_back(rows->items.back().get());
    }
    rows->copy = screen->CreatePrintCopy(rows->rows, diagram);
    // The rows travel with the copy because they alone own the records whose pointers it was
    // given. Left as a local, they would be destroyed on return.
    return std::make_shared<GDMPrintable>(rows->copy, rows);
}

// The order of the calls is the order of the listing: lumber, sheet goods, banding, other
// materials by category, then labor. Without a view manager or a materials database the whole list
// is empty, labor included.
std::vector<TitledPrintable> ProjectPrintSource::GetMaterialsListing()
{
    std::vector<TitledPrintable> listing;
    MaterialsBase* database = GetMaterialsDatabase();
    if (!m_viewMgr || !database)
        return listing;
    AddMaterialGrids(listing, m_viewMgr->GetRoughLumberGDM(), database->GetRoughLumberList(),
                     Text::RoughLumber);
    AddMaterialGrids(listing, m_viewMgr->GetDimLumberGDM(), database->GetDimLumberList(), Text::DimLumber);
    AddMaterialGrids(listing, m_viewMgr->GetSheetGoodGDM(), database->GetSheetGoodList(), Text::SheetGoods);
    // Banding is one entry for the whole grid, not one for each material.
    if (auto banding = m_viewMgr->GetBandingGDM())
        listing.push_back({GetResourceText(Text::Banding), std::make_shared<GDMPrintable>(banding)});
    if (CNMSCGDM* others = m_viewMgr->GetOtherMaterialsGDM())
        for (const auto& category : database->GetCategoryList())
        {
            // As with the materials, each category gets its own copy, because choosing a category
            // changes what the grid shows.
            std::shared_ptr<CNMSCGDM> copy = others->CloneForPrinting();
            copy->ShowCategory(category);
            listing.push_back({GetResourceText(Text::Category) + L" " + category->GetName(),
                               std::make_shared<GDMPrintable>(copy)});
        }
    if (CLaborCostGDM* labor = m_viewMgr->GetLaborCostGDM())
        listing.push_back(
            {GetResourceText(Text::Labor),
             std::make_shared<GDMPrintable>(std::shared_ptr<CLaborCostGDM>(labor->CloneForPrinting()))});
    return listing;
}

// Chooses among three sources. Direct printing takes the parts drawn on checked diagrams and
// ignores allParts; otherwise it is the document's full list or the rows selected in the parts
// window. The returned pointers own nothing.
std::vector<const CMilledPart*> ProjectPrintSource::GetPartsToLabel(int mode, bool allParts)
{
    std::vector<const CMilledPart*> parts;
    if (mode == PrintMode::Direct)
    {
        for (const auto& diagram : GetDisplayDiagrams())
            if (diagram && diagram->IsChecked())
                for (const auto& drawn : diagram->GetCurrentDrawnParts())
                    if (drawn->GetPart())
                        parts.push_back(drawn->GetPart());
        return parts;
    }
    if (allParts)
    {
        for (const CMilledPart* part : m_doc.GetMilledParts().GetParts())
            parts.push_back(part);
        return parts;
    }
    CPartrixGDM* list = m_viewMgr ? m_viewMgr->GetPartsGDM() : nullptr;
    if (!list)
        return parts;
    // Pairs each part with its row number so that labels follow the list from top to bottom,
    // whatever order the selection comes in: rows 7, 2 and 5 become 2, 5 and 7.
    std::vector<std::pair<long, const CMilledPart*>> rows;
    for (CMilledPart* part : list->GetSelectedRows())
        rows.emplace_back(list->FindRow(part), part);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& row : rows)
        parts.push_back(row.second);
    return parts;
}

CString ProjectPrintSource::GetOwnComponentId()
{
    return m_doc.GetProjectComponentId();
}

const ProposalSettings* ProjectPrintSource::GetProposalSettings()
{
    return m_doc.GetProposalSettings();
}
} // namespace Printing
