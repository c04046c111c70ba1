#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace
{
bool IsLinkerOrSanitizerName(const std::string& name)
{
    static const std::set<std::string> linkerNames = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    return linkerNames.count(name) != 0 || name.rfind("__asan", 0) == 0 || name.rfind("__odr_asan", 0) == 0 ||
           name.rfind("__ubsan", 0) == 0 || name.rfind("__sanitizer", 0) == 0;
}
} // namespace

TEST(QuilletLibrary, ExportsOnlyTheTwoWriterClasses)
{
    if (std::system("command -v nm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is not installed";
    const std::string command = std::string("nm -D -C --defined-only '") + QUILLET_LIBRARY_PATH + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        listing.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0);

    int docSymbols = 0;
    int elementSymbols = 0;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
    {
        // "address type name", the name demangled and possibly with blanks.
        std::istringstream fields(line);
        std::string address;
        std::string type;
        fields >> address >> type;
        std::string name;
        std::getline(fields >> std::ws, name);
        if (IsLinkerOrSanitizerName(name))
            continue;
        if (name.rfind("fhXml::XDoc::", 0) == 0)
            ++docSymbols;
        else if (name.rfind("fhXml::XElement::", 0) == 0)
            ++elementSymbols;
        else
            ADD_FAILURE() << "exported: " << line;
    }
    EXPECT_GT(docSymbols, 0);
    EXPECT_GT(elementSymbols, 0);
    EXPECT_NE(listing.find("fhXml::XDoc::Save(CString)"), std::string::npos);
    EXPECT_NE(listing.find("fhXml::XElement::WithAttribute(CString, unsigned long long)"), std::string::npos);
}
