/*
 * Holds one view pointer; ClearActiveIView leaves it alone once another view has taken over.
 */
#include "shell/IView.h"

namespace
{
IView* g_activeView = nullptr;
} // namespace

void SetActiveIView(IView* view)
{
    g_activeView = view;
}

void ClearActiveIView(const IView* view)
{
    if (g_activeView == view)
        g_activeView = nullptr;
}

IView* GetActiveIView()
{
    return g_activeView;
}
