#pragma once

#include "platform/core/CString.h"

#include <string>

// The program made known to the user's desktop, as Windows programs register their file types:
// a desktop entry that starts this program on a file and the project files' MIME type, in the
// user's XDG data folder ("applications" and "mime/packages"). Written only when they differ from
// what is there, and the desktop's caches refreshed only then, where their tools are installed.
namespace DesktopRegistration
{
inline constexpr const char* DesktopFileName = "plankora.desktop";
inline constexpr const char* MimeFileName = "plankora.xml";

// The desktop entry for the program at the path (its Exec line quoted as desktop entries quote).
std::string DesktopEntry(const std::string& programPath);
// The MIME type of the project files.
std::string MimeInfo();
// Exec's quoting of one argument of a desktop entry.
std::string QuoteExecArgument(const std::string& argument);

// Writes both into the data folder (usually ~/.local/share) for the program at the path; true
// when anything changed. False, with nothing refreshed, when a file could not be written.
struct Result
{
    bool written = false;
    bool changed = false;
};
Result Register(const std::string& dataFolder, const std::string& programPath);
// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataFolder();
} // namespace DesktopRegistration
