#pragma once

#include "platform/core/CString.h"

class IDoc;

// What a simple grid asks of the view around it.
class GridHost
{
public:
    virtual ~GridHost() = default;
    // Whether the rows may be changed now; a refusal is explained to the user by the host.
    virtual bool MayEditNow() = 0;
    // The open project, whose lock and pinned diagrams the rows consult; may be none.
    virtual IDoc* GetDocument() = 0;
    // The notes dialog on the text: true when the user confirmed, the text then the new note.
    virtual bool EditNote(CString& note) = 0;
};
