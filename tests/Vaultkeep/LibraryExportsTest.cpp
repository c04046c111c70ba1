#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

bool IsLinkerOrSanitizerName(const std::string& name)
{
    static const std::set<std::string> linkerNames = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    return linkerNames.count(name) != 0 || name.rfind("__asan", 0) == 0 || name.rfind("__odr_asan", 0) == 0
        || name.rfind("__ubsan", 0) == 0 || name.rfind("__sanitizer", 0) == 0;
}

bool IsOwnName(const std::string& name)
{
    for (const char* prefix : {"vaultkeep::", "typeinfo for vaultkeep::", "typeinfo name for vaultkeep::",
                               "vtable for vaultkeep::"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(VaultkeepLibrary, ExportsOnlyItsOwnClasses)
{
    if (std::system("command -v nm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is not installed";
    const std::string command = std::string("nm -D -C --defined-only '") + VAULTKEEP_LIBRARY_PATH + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        listing.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0);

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
        if (!IsLinkerOrSanitizerName(name) && !IsOwnName(name))
            ADD_FAILURE() << "exported: " << line;
    }
    // The helpers behind the classes stay inside.
    EXPECT_EQ(listing.find("ProtectUid"), std::string::npos);
    EXPECT_EQ(listing.find("Sha256"), std::string::npos);
    EXPECT_EQ(listing.find("ReplaceFileWithBackup"), std::string::npos);
    for (const char* exported : {"vaultkeep::FileVaultkeep::CheckoutFile(", "vaultkeep::FileServices::Copy(",
                                 "vaultkeep::UserCredentials::FromUsername(", "vaultkeep::CheckoutDescriptor::Load(",
                                 "vtable for vaultkeep::FileServices", "typeinfo for vaultkeep::IFileServices",
                                 "typeinfo for vaultkeep::IFileServicesData"})
        EXPECT_NE(listing.find(exported), std::string::npos) << exported;
}
