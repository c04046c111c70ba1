#pragma once

// Makes the window of the material information panel for its manager, which owns the factory.

#include <memory>

class IMatInfoCtrl;
class MatInfoMgr;

class ICtrlFactory
{
public:
    virtual ~ICtrlFactory() = default;
    // The window keeps the manager to report the user's actions to; it is not created yet.
    virtual std::shared_ptr<IMatInfoCtrl> CreateMatInfoCtrl(MatInfoMgr& owner) = 0;
};
