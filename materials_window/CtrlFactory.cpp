#include "materials_window/CtrlFactory.h"

#include "materials_window/MatInfoCtrl.h"

std::shared_ptr<IMatInfoCtrl> CtrlFactory::CreateMatInfoCtrl(MatInfoMgr& owner)
{
    // The window object outlives a view destroyed first: the layer tells it its window is gone.
    return std::make_shared<MatInfoCtrl>(owner);
}
