#pragma once

#include "printing/IPrintSource.h"

class CPKRDoc;
class IViewMgr;

namespace Printing
{
// The project and its windows as the print engines read them: the document's facts and layouts,
// and the grids of the lists, reports, take-off list and raw materials through the view manager.
// Without a view manager only the document's facts and layouts are there.
class ProjectPrintSource : public IPrintSource
{
public:
    ProjectPrintSource(CPKRDoc& doc, CString pathName, IViewMgr* viewMgr);

    CString GetProjectName() override;
    CString GetOwnerName() override;
    CString GetPathName() override { return m_pathName; }
    CString GetNotes() override;
    CoverFacts GetCoverFacts() override;
    bool HasComponents() override;
    bool HasLayouts() override;
    bool OptimizeIfNeeded() override;
    GridPrintablePtr GetSectionPrintable(int section) override;
    GridPrintablePtr GetReportPrintable(int subGrid) override;
    std::vector<std::shared_ptr<DisplayDiagram>> GetDisplayDiagrams() override;
    DiagramFacts GetDiagramFacts(const std::shared_ptr<DisplayDiagram>& diagram) override;
    bool IsSameStockSize(const std::shared_ptr<DisplayDiagram>& a,
                         const std::shared_ptr<DisplayDiagram>& b) override;
    GridPrintablePtr GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>& diagram) override;
    std::vector<TitledPrintable> GetMaterialsListing() override;
    std::vector<const CMilledPart*> GetPartsToLabel(int mode, bool allParts) override;
    CString GetOwnComponentId() override;
    const ProposalSettings* GetProposalSettings() override;

private:
    CPKRDoc& m_doc;
    CString m_pathName;
    IViewMgr* m_viewMgr;
    std::vector<std::shared_ptr<DisplayDiagram>> m_diagrams;
    bool m_diagramsRead = false;
};
} // namespace Printing
