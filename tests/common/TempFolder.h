#pragma once

#include "platform/core/CString.h"
#include "platform/core/TextEncoding.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

// Test support shared by every test folder: a fresh folder under the system's temporary folder,
// removed with everything in it (also what a test made unreadable or unwritable), and whole-file
// reads and writes of bytes.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plankora-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
            if (entry.is_directory(error))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // A name inside the folder as the system spells it.
    std::string Native(const std::string& name) const { return (m_path / name).string(); }
    // A file inside the folder as the program names files.
    CString File(const std::string& name) const { return FromUtf8(Native(name)); }
    // The folder (or a sub-folder) as the program writes folders: ending with "/".
    CString Folder(const std::string& sub = std::string()) const
    {
        std::string text = (sub.empty() ? m_path : m_path / sub).string();
        if (text.back() != '/')
            text += '/';
        return FromUtf8(text);
    }
    // Makes a sub-folder (and the folders above it); its native name.
    std::string MakeFolder(const std::string& name) const
    {
        std::filesystem::create_directories(m_path / name);
        return Native(name);
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
