#pragma once

#include "platform/core/Tchar.h"

class ArchiveWrapper;
class IProjectFileBody;
struct ProjectContents;

// The reader of project files older than the current layout (document versions 4 to 7). It lives
// with the other readers of old files above the document and is installed at start-up; without it
// such a file counts as damaged.
class ILegacyProjectReader
{
public:
    virtual ~ILegacyProjectReader() = default;
    // Everything after the two header words into fresh contents; the body reads the blocks whose
    // form has not changed (components, proposal) and takes the lock state.
    virtual void Read(ProjectContents& contents, IProjectFileBody& body, ArchiveWrapper& ar,
                      DWORD documentVersion) = 0;
};

// Installs the reader (not owned; null removes it) and answers the one it replaces.
ILegacyProjectReader* SetLegacyProjectReader(ILegacyProjectReader* reader);
ILegacyProjectReader* GetLegacyProjectReader();
