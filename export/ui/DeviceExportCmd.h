#pragma once

#include "platform/core/CString.h"

class IViewMgr;

// File, Export for Mobile: the open grid edits ended, the layouts brought up to date, a file
// chosen and the device package written there, with a message saying how it went.
class DeviceExportCmd
{
public:
    explicit DeviceExportCmd(IViewMgr* viewMgr) : m_viewMgr(viewMgr) {}

    void Execute();
    bool SaveTo(const CString& path);

private:
    IViewMgr* m_viewMgr;
};
