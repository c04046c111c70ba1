#pragma once

#include "materials_sync/IMaterialSyncDoc.h"

#include <functional>

class CPKRDoc;

// What the materials synchronisation asks of the open project beside the document itself: the
// project's content as the main window knows it (its file name lives in the framework's document)
// and its bills.
class ProjectSyncAnswers : public IMaterialSyncDoc
{
public:
    ProjectSyncAnswers(CPKRDoc& project, std::function<bool()> holdsProject);

    bool HoldsProject() const override;
    bool AreOptimizedEntriesComplete() const override;

private:
    CPKRDoc& m_project;
    std::function<bool()> m_holdsProject;
};
