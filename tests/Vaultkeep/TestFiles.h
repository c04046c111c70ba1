/*
 * File helpers for tests that work on real files: a temporary folder that cleans up after itself,
 * and free functions that read, write, probe and date files by native path. Native gives the path
 * these functions take, and Path gives the same path as a CString.
 */
#pragma once

#include "platform/core/CString.h"
#include "platform/core/TextEncoding.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp writes the final name over the X characters, so it needs a writable string and
        // not a constant.
        std::string pattern = (std::filesystem::temp_directory_path() / "vaultkeep-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_root = pattern;
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        // The error code overloads keep the destructor from throwing. Folders get their owner
        // permissions back first, because remove_all cannot empty a folder that a test has made
        // read-only.
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, error))
            if (entry.is_directory(error))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_root, error);
    }

    std::string Native(const std::string& name) const { return m_root + "/" + name; }
    CString Path(const std::string& name) const { return FromUtf8(Native(name)); }
    std::string MakeFolder(const std::string& name) const
    {
        std::filesystem::create_directories(Native(name));
        return Native(name);
    }

private:
    std::string m_root;
};

inline std::string ReadBytes(const std::string& path)
{
    // A missing file gives an empty string, just as an empty file does; Exists tells them apart.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path)
{
    // lstat looks at a link itself, so a link whose target is gone still exists here.
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0;
}

inline void SetModTime(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline time_t ModTime(const std::string& path)
{
    struct stat status{};
    ::stat(path.c_str(), &status);
    return status.st_mtim.tv_sec;
}
