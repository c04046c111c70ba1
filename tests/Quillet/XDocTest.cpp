/*
 * Builds documents through XDoc and XElement, saves them into a temporary folder and compares the
 * exact bytes: header, CR LF line ends, indentation, escaping and number forms. SaveToBytes is the
 * usual path; it checks that the save succeeded and reads the file back. For escaping and UTF-8,
 * xmllint also reads the file, so the result does not rest on hand-written bytes alone. The
 * closing tests cover ownership: copies of an XElement name one element, while copying or
 * assigning an XDoc moves the tree and leaves the source without one.
 */
#include "SavedFile.h"

#include "Quillet/XDoc.h"
#include "Quillet/XElement.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using QuilletTest::kHeader;
using QuilletTest::ReadBytes;
using QuilletTest::TempFolder;

namespace
{
// Uses EXPECT because the fatal ASSERT macros need a function returning void; after a failed save
// the test therefore runs on with whatever could be read. A second name lets two outputs stand
// side by side in one folder.
std::string SaveToBytes(fhXml::XDoc& doc, const TempFolder& folder, const std::string& name = "out.xml")
{
    EXPECT_TRUE(doc.Save(folder.File(name)));
    EXPECT_EQ(doc.GetErrorMsg(), CString(_T("XML_SUCCESS")));
    return ReadBytes(folder.Path() / name);
}

// GTEST_SKIP returns from this helper alone, not from the test that called it. Tests with more
// steps after the call therefore ask IsSkipped before going on to XPathString, which needs the
// tool.
void ExpectWellFormed(const std::filesystem::path& file)
{
    const QuilletTest::ToolResult lint = QuilletTest::RunXmllint("--noout '" + file.string() + "'");
    if (!lint.available)
        GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

// Reads one value back through an independent parser.
std::string XPathString(const std::filesystem::path& file, const std::string& expression)
{
    // The expression stands inside single quotes for the shell, so it must not contain one itself.
    // XPath's string() gives the text of the first matching node, with entities already resolved.
    const QuilletTest::ToolResult lint =
        QuilletTest::RunXmllint("--xpath 'string(" + expression + ")' '" + file.string() + "'");
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    std::string value = lint.output;
    // Removes one line feed at most, so a value that ends in a line feed of its own keeps it.
    if (!value.empty() && value.back() == '\n')
        value.pop_back(); // xmllint ends what it prints with a line feed
    return value;
}
} // namespace

TEST(XDocSave, EmptyDocumentIsMarkAndDeclarationOnly)
{
    TempFolder folder;
    fhXml::XDoc doc;
    EXPECT_EQ(doc.GetErrorMsg(), CString(_T("XML_SUCCESS")));
    // Nothing follows the declaration here; the CR LF after it appears once there is a root
    // element.
    EXPECT_EQ(SaveToBytes(doc, folder), kHeader);
}

TEST(XDocSave, NestedElementsWithEveryAttributeKind)
{
    TempFolder folder;
    fhXml::XDoc doc;
    fhXml::XElement root = doc.AddChild(_T("KvPackage"));
    // The C++ type of the value picks how it is written: true becomes 1, and the suffixes L, u and
    // ull reach the wider integer forms. 4294967295 and 4294967296 lie on the two sides of the
    // 32-bit limit.
    root.WithAttribute(_T("Schema"), 1)
        .WithAttribute(_T("Name"), CString(_T("Shop")))
        .WithAttribute(_T("Negative"), -42)
        .WithAttribute(_T("Flag"), true)
        .WithAttribute(_T("Count"), 123456789L)
        .WithAttribute(_T("Max"), 4294967295u)
        .WithAttribute(_T("Big"), 4294967296ull)
        .WithAttribute(_T("Tenth"), 0.1)
        .WithAttribute(_T("Half"), 12.5);
    fhXml::XElement parts = root.AddChild(_T("Parts"));
    // WithAttribute returns the element it was called on, but AddChild returns the new child.
    // Length therefore lands on Part, and Side, after the AddChild, on Edge.
    parts.AddChild(_T("Part"))
        .WithAttribute(_T("Id"), 7)
        .WithAttribute(_T("Length"), -0.25)
        .AddChild(_T("Edge"))
        .WithAttribute(_T("Side"), 2u);
    parts.AddChild(_T("Part"), _T("Side panel"));
    root.AddChild(_T("Empty"));

    // Indentation is four spaces per level, so Edge at depth three has twelve. An element holding
    // just text stays on one line, and one without content closes itself.
    const std::string expected =
        kHeader + "\r\n"
                  "<KvPackage Schema=\"1\" Name=\"Shop\" Negative=\"-42\" Flag=\"1\" Count=\"123456789\" "
                  "Max=\"4294967295\" Big=\"4294967296\" Tenth=\"0.10000000000000001\" Half=\"12.5\">\r\n"
                  "    <Parts>\r\n"
                  "        <Part Id=\"7\" Length=\"-0.25\">\r\n"
                  "            <Edge Side=\"2\"/>\r\n"
                  "        </Part>\r\n"
                  "        <Part>Side panel</Part>\r\n"
                  "    </Parts>\r\n"
                  "    <Empty/>\r\n"
                  "</KvPackage>\r\n";
    EXPECT_EQ(SaveToBytes(doc, folder), expected);

    // Saving leaves the tree as it was.
    EXPECT_EQ(SaveToBytes(doc, folder, "again.xml"), expected);
    ExpectWellFormed(folder.Path() / "out.xml");
}

// Values equal to zero and empty texts produce no attribute, so a reader of the file cannot tell a
// zero from an attribute that was not set. -0.0 compares equal to 0.0 and is dropped too, while
// NaN compares unequal to everything, zero included, and is kept.
TEST(XDocSave, ZeroFalseAndEmptyValuesAreLeftOut)
{
    TempFolder folder;
    fhXml::XDoc doc;
    doc.AddChild(_T("Root"))
        .WithAttribute(_T("Int"), 0)
        .WithAttribute(_T("Long"), 0L)
        .WithAttribute(_T("Unsigned"), 0u)
        .WithAttribute(_T("Wide"), 0ull)
        .WithAttribute(_T("Bool"), false)
        .WithAttribute(_T("Text"), CString())
        .WithAttribute(_T("Literal"), _T(""))
        .WithAttribute(_T("Double"), 0.0)
        .WithAttribute(_T("MinusZero"), -0.0)
        .WithAttribute(_T("Kept"), std::nan(""));
    EXPECT_EQ(SaveToBytes(doc, folder), kHeader + "\r\n<Root Kept=\"nan\"/>\r\n");
}

TEST(XDocSave, NumbersPrintAsTheirPrintfForms)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Seventeen significant digits are enough to restore a double exactly, which is why 0.1 shows
    // its rounding error and 12.5 gets no padding. The %g form switches to an exponent once that
    // reaches the precision: 123456789012345678.0 has exponent 17 and prints as
    // 1.2345678901234568e+17.
    const Case doubles[] = {
        {0.1, "0.10000000000000001"},
        {12.5, "12.5"},
        {-3.0, "-3"},
        {1.0 / 3.0, "0.33333333333333331"},
        {1e21, "1e+21"},
        {5e-324, "4.9406564584124654e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {INFINITY, "inf"},
    };
    TempFolder folder;
    for (const Case& c : doubles)
    {
        char viaPrintf[64];
        // Checks the table against the C library first, so a wrong entry is not mistaken for a
        // wrong save.
        std::snprintf(viaPrintf, sizeof viaPrintf, "%.17g", c.value);
        EXPECT_STREQ(viaPrintf, c.text) << "the table itself is wrong";

        fhXml::XDoc doc;
        doc.AddChild(_T("N")).WithAttribute(_T("v"), c.value);
        EXPECT_EQ(SaveToBytes(doc, folder), kHeader + "\r\n<N v=\"" + c.text + "\"/>\r\n") << c.text;
    }

    fhXml::XDoc doc;
    // The extremes of the integer types. INT_MIN and LONG_MIN have no positive counterpart in
    // their own type, so printing them by negating first would overflow. The text expected for
    // LONG_MIN assumes a 64-bit long.
    doc.AddChild(_T("N"))
        .WithAttribute(_T("i"), INT_MIN)
        .WithAttribute(_T("j"), INT_MAX)
        .WithAttribute(_T("l"), LONG_MIN)
        .WithAttribute(_T("u"), UINT_MAX)
        .WithAttribute(_T("w"), ULLONG_MAX);
    EXPECT_EQ(SaveToBytes(doc, folder),
              kHeader +
                  "\r\n<N i=\"-2147483648\" j=\"2147483647\" l=\"-9223372036854775808\" u=\"4294967295\" "
                  "w=\"18446744073709551615\"/>\r\n");
}

namespace
{
// A locale whose decimal separator is a comma: an installed one, or one built for the test.
const char* SelectCommaLocale(const TempFolder& folder)
{
    static const char* const installed[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
    // setlocale returns null and changes nothing for a locale that is not installed. On success
    // the whole process stays in the new locale, and the caller has to set it back.
    for (const char* name : installed)
        if (std::setlocale(LC_ALL, name))
            return name;
    const std::string built = (folder.Path() / "de_DE.UTF-8").string();
    // Compiles the locale into the temporary folder, and LOCPATH then makes the C library look
    // there. The variable is still set on return, even if setlocale fails, so the caller clears it
    // on both of its ways out.
    if (std::system(("localedef -i de_DE -f UTF-8 '" + built + "' >/dev/null 2>&1").c_str()) != 0)
        return nullptr;
    ::setenv("LOCPATH", folder.Path().c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}
} // namespace

TEST(XDocSave, DecimalPointWhateverTheProcessLocale)
{
    TempFolder folder;
    const char* chosen = SelectCommaLocale(folder);
    if (!chosen)
    {
        ::unsetenv("LOCPATH");
        GTEST_SKIP() << "no locale with a decimal comma is available";
    }
    // Printed while the locale is active, as proof that it really uses a comma; otherwise the test
    // could pass without testing anything.
    char viaPrintf[16];
    std::snprintf(viaPrintf, sizeof viaPrintf, "%.1f", 12.5);

    fhXml::XDoc doc;
    // 1234567 is there to show up thousands separators, which locale-aware formatting could
    // insert.
    doc.AddChild(_T("N")).WithAttribute(_T("v"), 12.5).WithAttribute(_T("w"), 1234567);
    const std::string bytes = SaveToBytes(doc, folder);
    // Restored before the comparisons, so that later tests run in the plain C locale again.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");

    EXPECT_STREQ(viaPrintf, "12,5") << chosen << " does not use a decimal comma";
    EXPECT_EQ(bytes, kHeader + "\r\n<N v=\"12.5\" w=\"1234567\"/>\r\n") << chosen;
}

TEST(XDocSave, RepeatedAttributeKeepsItsPlaceAndTakesTheNewValue)
{
    TempFolder folder;
    fhXml::XDoc doc;
    // The second a replaces the integer 1 with a double but stays ahead of b, so the order is that
    // of first setting.
    doc.AddChild(_T("E"))
        .WithAttribute(_T("a"), 1)
        .WithAttribute(_T("b"), CString(_T("x")))
        .WithAttribute(_T("a"), 2.5)
        .WithAttribute(_T("b"), 0); // left out, so "x" stays
    EXPECT_EQ(SaveToBytes(doc, folder), kHeader + "\r\n<E a=\"2.5\" b=\"x\"/>\r\n");
}

TEST(XDocSave, TextLiteralIsWrittenAsTextNotAsTrue)
{
    TempFolder folder;
    fhXml::XDoc doc;
    // A pointer converts to bool more readily than to a class such as CString. Without an overload
    // for text pointers, "Oak" would be taken as true and written as 1. A null pointer counts as
    // empty text and is left out.
    doc.AddChild(_T("E"))
        .WithAttribute(_T("Name"), _T("Oak"))
        .WithAttribute(_T("None"), static_cast<LPCTSTR>(nullptr));
    EXPECT_EQ(SaveToBytes(doc, folder), kHeader + "\r\n<E Name=\"Oak\"/>\r\n");
}

TEST(XDocSave, MarkupCharactersAreEscapedAsEachPlaceNeeds)
{
    TempFolder folder;
    const CString tricky = _T("say \"hi\" & 'bye' <b>");
    fhXml::XDoc doc;
    fhXml::XElement root = doc.AddChild(_T("Root"));
    root.WithAttribute(_T("a"), tricky);
    root.AddChild(_T("T"), tricky);
    root.AddChild(_T("Lines"), _T("one\ntwo")).WithAttribute(_T("v"), CString(_T("x\ny")));

    // Attribute values have all five special characters escaped, while in element text quotes and
    // apostrophes stay as they are. A line feed becomes CR LF in both places.
    const std::string expected = kHeader +
                                 "\r\n"
                                 "<Root a=\"say &quot;hi&quot; &amp; &apos;bye&apos; &lt;b&gt;\">\r\n"
                                 "    <T>say \"hi\" &amp; 'bye' &lt;b&gt;</T>\r\n"
                                 "    <Lines v=\"x\r\ny\">one\r\ntwo</Lines>\r\n"
                                 "</Root>\r\n";
    EXPECT_EQ(SaveToBytes(doc, folder), expected);

    const std::filesystem::path file = folder.Path() / "out.xml";
    ExpectWellFormed(file);
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_EQ(XPathString(file, "/Root/@a"), ToUtf8(tricky));
    EXPECT_EQ(XPathString(file, "/Root/T"), ToUtf8(tricky));
    // An XML parser turns CR LF back into a single line feed, so the original text returns.
    EXPECT_EQ(XPathString(file, "/Root/Lines"), "one\ntwo");
}

TEST(XDocSave, CharactersBeyondLatin1AreWrittenAsUtf8)
{
    TempFolder folder;
    // U+00C6, U+00F8, U+2013, U+6728 U+6750, U+1F600
    const CString text = L"\u00C6r\u00F8 \u2013 \u6728\u6750 \U0001F600";
    // The sample covers the UTF-8 lengths from one to four bytes: r takes one, U+00C6 two, U+2013
    // three and U+1F600 four.
    const std::string utf8 = "\xC3\x86r\xC3\xB8 \xE2\x80\x93 \xE6\x9C\xA8\xE6\x9D\x90 \xF0\x9F\x98\x80";
    fhXml::XDoc doc;
    doc.AddChild(L"Gr\u00F6\u00DFe").WithAttribute(_T("n"), text).WithValue(text);
    // The literals break off before the letter e because a hex escape takes in as many hex digits
    // as follow; \x9F and e together would be read as one escape.
    EXPECT_EQ(SaveToBytes(doc, folder), kHeader +
                                            "\r\n<Gr\xC3\xB6\xC3\x9F"
                                            "e n=\"" +
                                            utf8 + "\">" + utf8 +
                                            "</Gr\xC3\xB6\xC3\x9F"
                                            "e>\r\n");

    const std::filesystem::path file = folder.Path() / "out.xml";
    ExpectWellFormed(file);
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_EQ(XPathString(file, "/*/@n"), utf8);
    EXPECT_EQ(XPathString(file, "/*"), utf8);
}

TEST(XDocSave, EmptyTextChildHasBothTagsAndUntouchedChildClosesAtOnce)
{
    TempFolder folder;
    fhXml::XDoc doc;
    fhXml::XElement root = doc.AddChild(_T("Root"));
    // Giving a text, even an empty one, makes the element print both tags; without one it closes
    // itself, as Never does.
    root.AddChild(_T("Blank"), CString());
    root.AddChild(_T("Never"));
    fhXml::XElement replaced = root.AddChild(_T("V"), _T("first"));
    replaced.WithValue(_T("second"));
    fhXml::XElement mixed = root.AddChild(_T("M"));
    mixed.AddChild(_T("N"));
    // The value is set after the child was added but is printed ahead of it. No line breaks or
    // indentation go between the two, since they would become part of the text.
    mixed.WithValue(_T("lead"));

    EXPECT_EQ(SaveToBytes(doc, folder), kHeader + "\r\n<Root>\r\n"
                                                  "    <Blank></Blank>\r\n"
                                                  "    <Never/>\r\n"
                                                  "    <V>second</V>\r\n"
                                                  "    <M>lead<N/></M>\r\n"
                                                  "</Root>\r\n");
}

TEST(XDocSave, PathWithCharactersBeyondAsciiNamesTheFile)
{
    TempFolder folder;
    fhXml::XDoc doc;
    doc.AddChild(_T("R"));
    EXPECT_TRUE(doc.Save(QuilletTest::ToCString(folder.Path()) + L"/\u00C6r\u00F8 \u6728.xml"));
    // The path was given as wide characters and is looked up here by its UTF-8 bytes, which fixes
    // the encoding of names on disk.
    EXPECT_EQ(ReadBytes(folder.Path() / "\xC3\x86r\xC3\xB8 \xE6\x9C\xA8.xml"), kHeader + "\r\n<R/>\r\n");
}

TEST(XElementHandle, CopiesAndAssignedHandlesNameTheSameElement)
{
    TempFolder folder;
    fhXml::XDoc doc;
    fhXml::XElement root = doc.AddChild(_T("Root"));
    fhXml::XElement alias(root);
    alias.WithAttribute(_T("a"), 1);
    fhXml::XElement other = root.AddChild(_T("Child"));
    // Assignment makes the handle point at root and leaves the child alone: b lands on Root, and
    // Child stays empty.
    other = root;
    other.WithAttribute(_T("b"), 2);
    {
        // The end of a handle must not take the element with it; c is still added to the same root
        // afterwards.
        fhXml::XElement shortLived(root);
    }
    root.WithAttribute(_T("c"), 3);
    EXPECT_EQ(SaveToBytes(doc, folder),
              kHeader + "\r\n<Root a=\"1\" b=\"2\" c=\"3\">\r\n    <Child/>\r\n</Root>\r\n");
}

TEST(XDocOwnership, TreeMovesToTheNewOwnerAndHandlesStayValid)
{
    TempFolder folder;
    fhXml::XDoc first;
    fhXml::XElement root = first.AddChild(_T("Root"));

    // Copying takes the tree out of first. The handle root refers to the element and not to the
    // document, so the child added next ends up in second.
    fhXml::XDoc second(first);
    root.AddChild(_T("Late"));
    // A document that gave its tree away cannot be saved, unlike a new one, which saves as the
    // bare header.
    EXPECT_FALSE(first.Save(folder.File("first.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "first.xml"));

    const std::string expected = kHeader + "\r\n<Root>\r\n    <Late/>\r\n</Root>\r\n";
    EXPECT_EQ(SaveToBytes(second, folder, "second.xml"), expected);

    fhXml::XDoc third;
    third.AddChild(_T("Discarded"));
    // The tree third had before is dropped, and second is left without one.
    third = second;
    fhXml::XDoc& same = third;
    // Assigning a document to itself must keep the tree; giving it away first would lose it.
    third = same;
    EXPECT_EQ(SaveToBytes(third, folder, "third.xml"), expected);

    first = third; // a document without a tree takes one again
    EXPECT_EQ(SaveToBytes(first, folder, "again.xml"), expected);
    // Save reports a missing tree by returning false, whereas AddChild has no element to return
    // and throws.
    EXPECT_THROW(third.AddChild(_T("X")), std::logic_error);
}
