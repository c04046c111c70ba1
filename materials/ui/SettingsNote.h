#pragma once

class CWnd;

// The red note of the shared-materials settings pages: shown while the master is checked out to
// this user, hidden otherwise.
namespace SettingsNote
{
inline constexpr int ControlId = 32264;
void Apply(CWnd& page, bool show);
} // namespace SettingsNote
