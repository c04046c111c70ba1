#pragma once

// The program's maker of the material information panel's window.

#include "materials_window/ICtrlFactory.h"

class CtrlFactory : public ICtrlFactory
{
public:
    std::shared_ptr<IMatInfoCtrl> CreateMatInfoCtrl(MatInfoMgr& owner) override;
};
