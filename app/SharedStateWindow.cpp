#include "app/SharedStateWindow.h"

#include "materials/SharedMaterialsMgr.h"
#include "platform/ui/CWnd.h"

SharedStateWindow& SharedStateWindow::Instance()
{
    static SharedStateWindow* window = [] {
        // Lives for the whole program: the client keeps the pointer for as long as it lives.
        auto* made = new SharedStateWindow();
        SharedMaterialsMgr::SetMainView(made);
        return made;
    }();
    return *window;
}

void SharedStateWindow::Connect(HWND view)
{
    m_view.store(view);
}

void SharedStateWindow::PostSharedState(UINT message, WPARAM state, LPARAM lParam)
{
    if (const HWND view = m_view.load())
        ::PostMessage(view, message, state, lParam);
}
