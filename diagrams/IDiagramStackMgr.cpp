/*
 * Finds a document's diagram manager, first through the document's own interface and then through
 * an installed source.
 */
#include "diagrams/IDiagramStackMgr.h"

#include "commands/IDoc.h"

#include <stdexcept>

namespace
{
DiagramStackMgrSource& InstalledSource()
{
    // Created on first use, so a source can be installed even during static initialisation.
    static DiagramStackMgrSource source;
    return source;
}
} // namespace

void SetDiagramStackMgrSource(DiagramStackMgrSource source)
{
    InstalledSource() = std::move(source);
}

IDiagramStackMgr& DiagramStackMgrOf(IDoc* doc)
{
    auto* diagramDoc = dynamic_cast<IDiagramDoc*>(doc);
    IDiagramStackMgr* manager = diagramDoc ? diagramDoc->GetDiagramStackMgr() : nullptr;
    // A null document skips both routes and ends in the exception.
    if (!manager && doc && InstalledSource())
        manager = InstalledSource()(doc);
    if (!manager)
        throw std::logic_error("a diagram command ran without the optimization manager");
    return *manager;
}
