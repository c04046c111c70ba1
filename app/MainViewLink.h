#pragma once

class CPKRView;
class ViewMgr;

// The main window's view as the application side reaches it (the application's commands, the
// frame's close, the command line's import): the view hands itself in when it has started and
// takes itself out when it goes, so nothing has to look for it among the frame's windows.
class MainViewLink
{
public:
    void Attach(CPKRView* view) { m_view = view; }
    // Only the view that is attached lets go.
    void Detach(const CPKRView* view)
    {
        if (m_view == view)
            m_view = nullptr;
    }
    // Null before the main view started and after it went.
    CPKRView* GetView() const { return m_view; }
    ViewMgr* GetViewMgr() const;

private:
    CPKRView* m_view = nullptr;
};
