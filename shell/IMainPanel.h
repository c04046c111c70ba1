#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>

class CWnd;
class CommandSet;
struct CommandContext;
class UpdateHint;

// What the view manager asks of the window shown on one main tab (layouts, B.O.M., Reports,
// raw materials, pricing). Exactly one panel is visible at a time: the view manager shows the
// panel of the selected tab and hides the others, in the panel rectangle of the main view.
class IMainPanel
{
public:
    virtual ~IMainPanel() = default;

    // The tab the panel belongs to (a ViewType).
    virtual int GetViewType() const = 0;

    // Builds the panel's windows as children of the main view, hidden, in the panel rectangle.
    virtual void Create(CWnd* parent, const CRect& panelRect) = 0;
    // SW_SHOW or SW_HIDE. A panel that kept update flags while hidden refreshes before showing.
    virtual void Show(int showCmd) = 0;
    // The main view was resized; the panel follows the new panel rectangle.
    virtual void Place(const CRect& panelRect) = 0;
    // Every update hint of the document; selected says whether the panel's tab is selected now.
    // A hidden panel may keep the flags and refresh when it is shown next.
    virtual void OnDocumentUpdate(const UpdateHint& hint, bool selected) = 0;

    // Asked before the user's click leaves the panel's tab; false keeps the tab.
    virtual bool CanLeaveTab() { return true; }
    virtual void Focus() {}
    // Ends the panel's open edits as undoable commands; AbandonEdits drops them.
    virtual void CommitEdits() {}
    virtual void AbandonEdits() {}
    // Copy of the panel's selection; CanCopy decides the state of the Copy command on its tab.
    virtual bool CanCopy() const { return false; }
    virtual bool Copy() { return false; }
    // After a modal dialog or message: the panel redraws what the dialog may have changed.
    virtual void RefreshCommandState() {}
    // The column-sizing mode of the grids, the gridlines and abbreviated-headers preferences
    // changed; the panel re-applies them to its grids.
    virtual void ApplyGridSettings() {}
    // The commands the panel's window handles in the main view's command table (see CommandSet);
    // called once, after Create. The set answers on every tab unless it was made for the panel's.
    virtual void AddCommands(CommandSet& /*commands*/, const CommandContext& /*context*/) {}
};
