/*
 * Answers two questions about the open project by asking a supplied callback or the project's
 * optimization manager.
 */
#include "app/ProjectSyncAnswers.h"

#include "document/CPKRDoc.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"

ProjectSyncAnswers::ProjectSyncAnswers(CPKRDoc& project, std::function<bool()> holdsProject)
    : m_project(project), m_holdsProject(std::move(holdsProject))
{
}

bool ProjectSyncAnswers::HoldsProject() const
{
    // An empty callback is allowed; the project's modified flag then decides.
    return m_holdsProject ? m_holdsProject() : m_project.IsModified();
}

bool ProjectSyncAnswers::AreOptimizedEntriesComplete() const
{
    const auto manager = GetBOMOptMgr(m_project.GetOptMgr());
    return manager != nullptr && manager->AreBillsComplete();
}
