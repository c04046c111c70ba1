#pragma once

// What the project lists ask of the window that holds them: the questions and dialogs that belong to
// the main view. Without a host the lists put their questions through the prompt provider.

#include "platform/core/CString.h"

class CMilledPart;

class IPartsListHost
{
public:
    virtual ~IPartsListHost() = default;
    // Asks the pinned-part question of that text; on yes unpins the part's diagrams; true when it did.
    virtual bool PromptUnpinPart(int messageId, CMilledPart& part) = 0;
    // Edits a note in the notes dialog under the heading; true and the edited text on OK.
    virtual bool EditNote(CString& text, const CString& heading) = 0;
    // The row-menu items that are the main window's own commands (the glued-up panel commands,
    // Group Edit, Jump to Diagram): whether the window offers the item now, and running it.
    virtual bool IsRowMenuItemEnabled(int /*item*/) { return false; }
    virtual void RunRowMenuItem(int /*item*/) {}
};
