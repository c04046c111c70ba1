/*
 * Lists the dynamic symbols of the built library and fails for each one that is not a member of
 * the two expected classes.
 */
#include "tests/common/DynamicSymbols.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuilletLibrary, ExportsOnlyTheTwoWriterClasses)
{
    if (!testsupport::HasNm())
        GTEST_SKIP() << "nm is not installed";
    const auto read = testsupport::ReadDynamicSymbols(QUILLET_LIBRARY_PATH);
    ASSERT_TRUE(read.has_value());
    const std::string& listing = read->text;

    int docSymbols = 0;
    int elementSymbols = 0;
    for (const testsupport::DynamicSymbol& symbol : read->symbols)
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (symbol.name.rfind("fhXml::XDoc::", 0) == 0)
            ++docSymbols;
        else if (symbol.name.rfind("fhXml::XElement::", 0) == 0)
            ++elementSymbols;
        else
            ADD_FAILURE() << "exported: " << symbol.line;
    }
    // Without these counts, an empty symbol list would pass the loop unnoticed.
    EXPECT_GT(docSymbols, 0);
    EXPECT_GT(elementSymbols, 0);
    EXPECT_NE(listing.find("fhXml::XDoc::Save(CString)"), std::string::npos);
    EXPECT_NE(listing.find("fhXml::XElement::WithAttribute(CString, unsigned long long)"), std::string::npos);
}
