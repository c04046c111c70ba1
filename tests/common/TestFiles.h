/*
 * Checks whether a path exists and reads or sets modification times through POSIX calls, taking
 * native path names.
 */
#pragma once

#include "tests/common/TempFolder.h"

#include "platform/core/CString.h"
#include "platform/core/TextEncoding.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

inline bool Exists(const std::string& path)
{
    struct stat status = {};
    /* lstat does not follow links, so a dangling link still counts as existing. */
    return ::lstat(path.c_str(), &status) == 0;
}

inline void SetModTime(const std::string& path, time_t seconds)
{
    /* The access time comes first, then the modification time. */
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline time_t ModTime(const std::string& path)
{
    struct stat status = {};
    ::stat(path.c_str(), &status);
    return status.st_mtim.tv_sec;
}
