#pragma once

#include "Quillet/XDoc.h"
#include "platform/core/CString.h"

#include <filesystem>
#include <string>

namespace QuilletTest
{
// A fresh folder per test, removed afterwards.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    CString PathOf(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
CString ToCString(const std::filesystem::path& file);

// What the file begins with; every saved document has it.
inline const std::string kHeader = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Runs xmllint with the arguments; its exit code and what it printed.
struct ToolResult
{
    bool available = false;
    int exitCode = -1;
    std::string output;
};
ToolResult RunXmllint(const std::string& arguments);
} // namespace QuilletTest
