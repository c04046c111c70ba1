#pragma once

#include "platform/core/CString.h"
#include "printing/IGridPrintable.h"

#include <memory>
#include <utility>
#include <vector>

class CMilledPart;
class DisplayDiagram;
class ProposalSettings;

namespace Printing
{
// What the cover page prints of the project besides its name.
struct CoverFacts
{
    CString primaryKind;
    CString primaryName;
    CString secondaryKind;
    CString secondaryName;
    CString primaryBanding; // empty when there is none
    CString secondaryBanding;
    int objective = 0; // 0 waste, 2 pro-rated cost, other total cost
    bool offCutsFirst = false;
    bool inventoryFirst = false;
    CString imageFile;
    float imageHeightInches = 0.0F;
};

// A grid printed under its own title (the raw-materials listing's sub-grids).
struct TitledPrintable
{
    CString title;
    GridPrintablePtr printable;
};

// A diagram as the layouts section prints it: its number among its material's diagrams and the
// caption lines of its take-off sub-heading.
struct DiagramFacts
{
    int number = 0;
    int count = 0;
    bool dimLumber = false;
    bool checked = true;
    CString title;              // material name and stock size
    std::vector<CString> lines; // the sub-heading's lines below the title, after "n of m this size"
};

// The project and its windows as the print engines read them: the document's facts, the grid of
// each report section and sub-grid, the layouts, the raw-materials grids. The program implements
// it over the document and the view manager; tests over records.
class IPrintSource
{
public:
    virtual ~IPrintSource() = default;
    virtual CString GetProjectName() = 0;
    virtual CString GetOwnerName() = 0;
    virtual CString GetPathName() = 0;
    virtual CString GetNotes() = 0;
    virtual CoverFacts GetCoverFacts() = 0;
    virtual bool HasComponents() = 0;
    virtual bool HasLayouts() = 0;
    // Brings every layout up to date; false when the user cancelled.
    virtual bool OptimizeIfNeeded() = 0;
    // The grid of a grid section (2, 3, 4, 5, 8, 10, 11) and of a report sub-grid (1 to 10).
    virtual GridPrintablePtr GetSectionPrintable(int section) = 0;
    virtual GridPrintablePtr GetReportPrintable(int subGrid) = 0;
    // The displayed diagrams, sheet goods first.
    virtual std::vector<std::shared_ptr<DisplayDiagram>> GetDisplayDiagrams() = 0;
    virtual DiagramFacts GetDiagramFacts(const std::shared_ptr<DisplayDiagram>& diagram) = 0;
    // Whether two diagrams are cut from the same stock size row.
    virtual bool IsSameStockSize(const std::shared_ptr<DisplayDiagram>& a,
                                 const std::shared_ptr<DisplayDiagram>& b) = 0;
    // The take-off list of one diagram with the columns the window shows; the printable keeps its
    // copy alive.
    virtual GridPrintablePtr GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>& diagram) = 0;
    // The raw-materials listing's sub-grids in print order, empty ones included.
    virtual std::vector<TitledPrintable> GetMaterialsListing() = 0;
    // The parts to label, in print order. Direct printing: a part once for every place it has on
    // a checked diagram; else every part of the project (allParts) or the parts list's selected
    // rows in row order.
    virtual std::vector<const CMilledPart*> GetPartsToLabel(int /*mode*/, bool /*allParts*/) { return {}; }
    // The project's own component ID, put in front of the IDs of parts that came from a component.
    virtual CString GetOwnComponentId() { return {}; }
    // The project's proposal with its amounts; null when there is none.
    virtual const ProposalSettings* GetProposalSettings() { return nullptr; }
};
} // namespace Printing
