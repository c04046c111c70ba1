/*
 * Releases the pinned stacks that contain given parts and can pin the same stacks again. The first
 * Do gathers the stacks into m_stacks, and later runs of Do and Undo work from that set, so a redo
 * affects the same stacks.
 */
#include "diagrams/UnpinDiagramsWithPartCmd.h"

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ResourceText.h"

namespace
{
constexpr uint32_t PartsChanged = 0x1;
constexpr uint32_t LayoutFlags = 0x1;
}

UnpinDiagramsWithPartCmd::UnpinDiagramsWithPartCmd(std::vector<CMilledPart*> parts)
    : CommandBase(PartsChanged, 0, LayoutFlags, 0), m_parts(std::move(parts))
{
}

UnpinDiagramsWithPartCmd::UnpinDiagramsWithPartCmd(CMilledPart* part)
    : UnpinDiagramsWithPartCmd(std::vector<CMilledPart*>{part})
{
}

CString UnpinDiagramsWithPartCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void UnpinDiagramsWithPartCmd::Do()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    // The parts are consulted only while the set is empty. They are plain pointers, so they must
    // be alive for that search.
    if (m_stacks.empty())
        for (const CMilledPart* part : m_parts)
        {
            IDiagramStackMgr::Stacks stacks;
            manager.CollectPinnedStacksWithPart(stacks, part);
            for (const auto& stack : stacks)
                if (stack)
                    m_stacks.insert(stack);
        }
    // Unpinning starts after the search has covered every part.
    for (const auto& stack : m_stacks)
        manager.UnpinAndInvalidate(stack);
    GetDoc()->SetModified();
}

void UnpinDiagramsWithPartCmd::Undo()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    for (const auto& stack : m_stacks)
        manager.RepinAndInvalidate(stack);
}
