/*
 * Checks the library's dynamic symbol table in both directions. A symbol outside the vaultkeep
 * namespace fails the test, and so does the absence of a few chosen methods, vtables and type
 * records. The symbols are read with nm, so the test is skipped where that tool is not installed.
 */
#include "tests/common/DynamicSymbols.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

bool IsOwnName(const std::string& name)
{
    // A match counts only at position 0, so a foreign symbol that merely mentions vaultkeep::
    // among its parameters is still reported.
    for (const char* prefix : {"vaultkeep::", "typeinfo for vaultkeep::", "typeinfo name for vaultkeep::",
                               "vtable for vaultkeep::"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(VaultkeepLibrary, ExportsOnlyItsOwnClasses)
{
    if (!testsupport::HasNm())
        GTEST_SKIP() << "nm is not installed";
    const auto read = testsupport::ReadDynamicSymbols(VAULTKEEP_LIBRARY_PATH);
    ASSERT_TRUE(read.has_value());
    const std::string& listing = read->text;
    for (const testsupport::DynamicSymbol& symbol : read->symbols)
        if (!IsOwnName(symbol.name))
            ADD_FAILURE() << "exported: " << symbol.line;
    // The helpers behind the classes stay inside.
    EXPECT_EQ(listing.find("ProtectUid"), std::string::npos);
    EXPECT_EQ(listing.find("Sha256"), std::string::npos);
    EXPECT_EQ(listing.find("ReplaceFileWithBackup"), std::string::npos);
    // The open parenthesis ends the method name, so a longer name with the same beginning does not
    // satisfy the search.
    for (const char* exported :
         {"vaultkeep::FileVaultkeep::CheckoutFile(", "vaultkeep::FileServices::Copy(",
          "vaultkeep::UserCredentials::FromUsername(", "vaultkeep::CheckoutDescriptor::Load(",
          "vtable for vaultkeep::FileServices", "typeinfo for vaultkeep::IFileServices",
          "typeinfo for vaultkeep::IFileServicesData"})
        EXPECT_NE(listing.find(exported), std::string::npos) << exported;
}
