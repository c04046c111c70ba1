#pragma once

#include "Quillet/XDoc.h"
#include "platform/core/CString.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <string>

namespace QuilletTest
{
using ::ReadBytes;
using ::TempFolder;
using ::WriteBytes;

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
