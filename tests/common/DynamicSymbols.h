#pragma once

// Reads what a shared library exports, for the tests that keep each library's surface to its
// own classes.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{

struct DynamicSymbol
{
    std::string line; // as nm printed it
    std::string name; // demangled, possibly with blanks
};

struct DynamicSymbolListing
{
    std::string text;                   // the whole listing, for searches
    std::vector<DynamicSymbol> symbols; // without the linker's and the sanitizers' own names
};

inline bool IsLinkerOrSanitizerName(const std::string& name)
{
    static const std::set<std::string> linkerNames = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    return linkerNames.count(name) != 0 || name.rfind("__asan", 0) == 0 || name.rfind("__odr_asan", 0) == 0 ||
           name.rfind("__ubsan", 0) == 0 || name.rfind("__sanitizer", 0) == 0;
}

inline bool HasNm()
{
    return std::system("command -v nm >/dev/null 2>&1") == 0;
}

// The defined dynamic symbols of the library, or nothing when nm could not read it.
inline std::optional<DynamicSymbolListing> ReadDynamicSymbols(const std::string& libraryPath)
{
    const std::string command = "nm -D -C --defined-only '" + libraryPath + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    DynamicSymbolListing listing;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        listing.text.append(buffer, got);
    if (::pclose(pipe) != 0)
        return std::nullopt;

    std::istringstream lines(listing.text);
    std::string line;
    while (std::getline(lines, line))
    {
        // "address type name"
        std::istringstream fields(line);
        std::string address;
        std::string type;
        fields >> address >> type;
        std::string name;
        std::getline(fields >> std::ws, name);
        if (!IsLinkerOrSanitizerName(name))
            listing.symbols.push_back({line, name});
    }
    return listing;
}

} // namespace testsupport
