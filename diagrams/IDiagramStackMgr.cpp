#include "diagrams/IDiagramStackMgr.h"

#include "project/commands/IDoc.h"

#include <stdexcept>

IDiagramStackMgr& DiagramStackMgrOf(IDoc* doc)
{
    auto* diagramDoc = dynamic_cast<IDiagramDoc*>(doc);
    IDiagramStackMgr* manager = diagramDoc ? diagramDoc->GetDiagramStackMgr() : nullptr;
    if (!manager)
        throw std::logic_error("a diagram command ran without the optimization manager");
    return *manager;
}
