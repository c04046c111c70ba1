#pragma once

#include "import/IMaterialsImportView.h"

#include <memory>

class RawImportSource;

// The main view's raw-materials import: the project is closed and the database checked out, the
// user picks the file and maps its columns, confirms the summary, and the merge is applied. A
// merge cannot be undone, so only an applied merge empties the command history; a declined one
// leaves database, changed flag and history as they were.
class RawMaterialsImportCommand
{
public:
    // What Execute came to.
    enum class Result
    {
        Cancelled,
        Declined,
        Imported
    };

    explicit RawMaterialsImportCommand(IMaterialsImportView& view) : m_view(view) {}

    Result Execute();

private:
    std::shared_ptr<RawImportSource> AskSource();
    void PostUpdateNotice();

    IMaterialsImportView& m_view;
};
