#pragma once

#include "platform/ui/WinTypes.h"

#include <optional>
#include <vector>

class CWnd;

// Accelerator flags: the key is a virtual key (else a character), and the keys held with it.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL
{
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

// Accelerator tables by resource id, registered by the code that owns each; a frame loads the
// table of its resource id (CFrameWnd::LoadFrame, LoadAccelTable).
void RegisterAcceleratorTable(UINT nIDResource, std::vector<ACCEL> table);
std::optional<std::vector<ACCEL>> FindAcceleratorTable(UINT nIDResource);

namespace pkui
{

// Each key of the table sends its command to the window as WM_COMMAND (high word 1) while the
// window, or a window inside it, has the focus. A new table replaces the window's old one.
void InstallAccelerators(CWnd* wnd, const std::vector<ACCEL>& table);

} // namespace pkui
