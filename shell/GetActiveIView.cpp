#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "shell/IView.h"

IView* GetActiveIView()
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr)
        return nullptr;
    return dynamic_cast<IView*>(frame->GetActiveView());
}
