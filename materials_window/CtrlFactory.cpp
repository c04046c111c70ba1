#include "materials_window/CtrlFactory.h"

#include "materials_window/MatInfoCtrl.h"

#include <QPointer>

std::shared_ptr<IMatInfoCtrl> CtrlFactory::CreateMatInfoCtrl(MatInfoMgr& owner)
{
    auto* ctrl = new MatInfoCtrl(owner);
    // Once created the window is a child of the view: a view destroyed first takes the window with it,
    // and the last release must not delete it a second time.
    QPointer<MatInfoCtrl> alive(ctrl);
    return std::shared_ptr<IMatInfoCtrl>(ctrl, [alive](IMatInfoCtrl*) { delete alive.data(); });
}
