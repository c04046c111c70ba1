/*
 * Pins down wide-string behaviour: searching and slicing, trimming and case, tokenizing,
 * formatting, raw buffer access, and conversion to and from UTF-8, UTF-16 and 8-bit code pages.
 * Each test builds its own strings, so the order of the tests does not matter. Two pieces of
 * process-wide state are touched, the C locale and the string loader, and the tests that change
 * them restore the locale or clear the loader before they end.
 */
#include "platform/core/CLocale.h"
#include "platform/core/CString.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/WideCompare.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(CString, ReplaceAndRemoveReturnTheirCounts)
{
    CString s(L"1,234,5");
    EXPECT_EQ(s.Replace(L",", L""), 2);
    EXPECT_EQ(s, L"12345");
    // An empty search text matches nothing and returns 0.
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    CString t(L"a-b-c-");
    EXPECT_EQ(t.Remove(L'-'), 3);
    EXPECT_EQ(t, L"abc");
    CString u(L"\\n\\t");
    EXPECT_EQ(u.Replace(L"\\n", L"\n"), 1);
    EXPECT_EQ(u.Replace(L'x', L'y'), 0);
}

TEST(CString, SubstringsClampLikeTheFramework)
{
    const CString s(L"Plankora");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Left(99), L"Plankora");
    EXPECT_EQ(s.Mid(4), L"kora");
    EXPECT_EQ(s.Mid(20), L"");
    // A negative start is moved to 0 with the count kept, so two characters from the front come
    // back.
    EXPECT_EQ(s.Mid(-3, 2), L"Pl");
    EXPECT_EQ(s.Mid(6, 10), L"ra");
    EXPECT_EQ(s.Right(3), L"ora");
    EXPECT_EQ(s.Find(L'a'), 2);
    // The result counts from the start of the string, not from the search position: the last "a"
    // is at index 7.
    EXPECT_EQ(s.Find(L'a', 3), 7);
    EXPECT_EQ(s.Find(L"kor"), 4);
    EXPECT_EQ(s.Find(L'z'), -1);
    EXPECT_EQ(s.Find(L'a', 50), -1);
    EXPECT_EQ(s.ReverseFind(L'a'), 7);
    EXPECT_EQ(s.FindOneOf(L"xyk"), 4);
    EXPECT_EQ(s.GetAt(100), L'\0');
}

TEST(CString, TrimAndCase)
{
    CString s(L" \t Birch Ply \r\n");
    s.Trim();
    EXPECT_EQ(s, L"Birch Ply");
    // Unicode spaces count as white space even when the process runs in the plain C locale.
    CString ideographic(L"\u3000Oak\u2003");
    ideographic.Trim();
    EXPECT_EQ(ideographic, L"Oak");
    CString t(L"~~3/4~~");
    t.Trim(L'~');
    EXPECT_EQ(t, L"3/4");
    CString u(L"xyabcyx");
    // The argument is a set of characters, not a prefix, and the "yx" on the right stays.
    u.TrimLeft(L"xy");
    EXPECT_EQ(u, L"abcyx");
    CString v(L"Straße Éa");
    v.MakeUpper();
    // Upper-casing works character by character, so ß, which has no single-character result here,
    // stays as it is.
    EXPECT_EQ(v, L"STRAßE ÉA");
    EXPECT_EQ(CString(L"ÉCOLE").CompareNoCase(L"école"), 0);
    EXPECT_LT(CString(L"apple").CompareNoCase(L"BANANA"), 0);
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
}

TEST(CString, TokenizeSkipsEmptyTokensAndEndsWithMinusOne)
{
    const CString s(L",,a,b,,c,");
    int pos = 0;
    std::vector<std::wstring> tokens;
    // Tokenize moves pos forward and sets it to -1 when no token is left. The test on pos runs
    // before the push, so the empty string returned with -1 is not collected.
    for (CString tok = s.Tokenize(L",", pos); pos != -1; tok = s.Tokenize(L",", pos))
        tokens.push_back(tok.str());
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    int none = 0;
    EXPECT_TRUE(CString(L",,,").Tokenize(L",", none).IsEmpty());
    EXPECT_EQ(none, -1);
}

TEST(CString, FormatReadsFrameworkConversionsInAnyLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that previous
    // points to.
    const std::string saved = previous ? previous : "C";
    const bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

    CString s;
    s.Format(L"%s-%d/%d", L"Birch", 3, 4);
    EXPECT_EQ(s, L"Birch-3/4");
    // The decimal point must stay a point even while the German locale, which uses a comma, is
    // active.
    s.Format(L"%f", 1.5);
    EXPECT_EQ(s, L"1.500000");
    s.Format(L"%.2f%%", 12.345);
    EXPECT_EQ(s, L"12.35%"); // 12.345 is stored just above the midpoint
    // %I64d takes a 64-bit integer, and %S takes a narrow string in a wide pattern.
    s.Format(L"%I64d %c %S", 1234567890123LL, L'x', "narrow");
    EXPECT_EQ(s, L"1234567890123 x narrow");
    s.Format(L"%s'%s", L"5", L"6\"");
    EXPECT_EQ(s, L"5'6\"");
    s.AppendFormat(L" (%d)", 2);
    EXPECT_EQ(s, L"5'6\" (2)");
    // 2.25 is an exact tie in binary and rounds to the even digit, giving 2.2, padded to five
    // characters.
    EXPECT_EQ(FormatString(L"%5.1f|%-3d|", 2.25, 7), L"  2.2|7  |");

    std::setlocale(LC_ALL, saved.c_str());
    if (!haveComma)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked in the C locale only";
}

TEST(CString, FormatMessageInsertsWithoutRereading)
{
    CString s;
    // Inserted text is not scanned again, so the "%1" inside the third argument survives.
    s.FormatMessage(L"%1: [%2] %3", L"9:15:02 AM", L"Info", L"%1 stays");
    EXPECT_EQ(s, L"9:15:02 AM: [Info] %1 stays");
    // A printf conversion between exclamation marks formats the argument, here the second one as
    // an integer.
    s.FormatMessage(L"%2!d! of %1 (100%%)", L"ten", 3);
    EXPECT_EQ(s, L"3 of ten (100%)");
    s.FormatMessage(L"%1%1", L"ab");
    EXPECT_EQ(s, L"abab");
}

TEST(CString, BufferAccess)
{
    CString s(L"abc");
    wchar_t* buf = s.GetBuffer(10);
    wcscpy(buf, L"longer");
    // Without an argument, ReleaseBuffer takes the length from the terminator, so the terminator
    // written at index 2 below cuts "longer" to "lo".
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"longer");
    buf = s.GetBuffer();
    buf[2] = L'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"lo");
    s.GetBufferSetLength(1);
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, L"l");
}

TEST(CString, LoadStringUsesTheInstalledTable)
{
    CString::SetStringLoader([](UINT id, CString& text) {
        if (id != 151)
            return false;
        text = L"Plankora";
        return true;
    });
    CString s(L"old");
    EXPECT_TRUE(s.LoadString(151));
    EXPECT_EQ(s, L"Plankora");
    EXPECT_FALSE(s.LoadString(9));
    // A failed load empties the string; the text of the earlier load does not remain.
    EXPECT_TRUE(s.IsEmpty());
    CString::SetStringLoader(nullptr);
}

TEST(TextEncoding, RoundTripsAndReplacesMalformedInput)
{
    const CString text(L"Æ 3/4\" ply – 板 \U0001F600");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    // A character above U+FFFF takes a surrogate pair in UTF-16.
    EXPECT_EQ(ToUtf16(CString(L"\U0001F600")).size(), 2u);

    EXPECT_EQ(FromUtf8("a\xC3"), CString(L"a\uFFFD"));
    // C0 AF is an overlong form of a slash; the two bytes together give one replacement character.
    EXPECT_EQ(FromUtf8("\xC0\xAF"), CString(L"\uFFFD"));
    // These bytes would encode the surrogate U+D800, which UTF-8 does not allow.
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9"));
    EXPECT_EQ(FromUtf16(u"\xD800x"), CString(L"\uFFFDx"));
}

TEST(TextEncoding, EightBitCodePages)
{
    // Byte 0x81 has no character assigned in code page 1252 and passes through as U+0081.
    EXPECT_EQ(FromCp1252("\x80\x93\xE9\x81"), CString(L"\u20AC\u201C\u00E9\u0081"));
    bool lossless = false;
    EXPECT_EQ(ToCp1252(CString(L"\u20AC\u00E9"), &lossless), "\x80\xE9");
    EXPECT_TRUE(lossless);
    EXPECT_EQ(ToCp1252(CString(L"\u677F"), &lossless), "?");
    EXPECT_FALSE(lossless);
    // Latin-1 maps a byte to the code point of the same value, so 0x80 is not the euro sign here.
    EXPECT_EQ(FromLatin1("\x80\xFF"), CString(L"\u0080\u00FF"));
    EXPECT_EQ(ToLatin1(CString(L"\u0100"), &lossless), "?");
    EXPECT_FALSE(lossless);
}

TEST(CString, FormatOfLongTextsAndBadPatterns)
{
    // Results longer than any first guess come out whole.
    const CString longName(L'\u00E9', 70000);
    CString s;
    s.Format(L"[%s] %d", longName.GetString(), 7);
    // The four extra characters are the two brackets, the space and the 7.
    EXPECT_EQ(s.GetLength(), 70000 + 4);
    EXPECT_EQ(s.Right(3), L"] 7");
    s.AppendFormat(L"%s", longName.GetString());
    EXPECT_EQ(s.GetLength(), 140004);

    // Patterns the C library refuses (a translated text ending in a lone '%', a narrow text that
    // is not UTF-8) give an empty result at once instead of growing a buffer in search of room.
    s = L"old";
    s.Format(L"50%");
    EXPECT_TRUE(s.IsEmpty());
    s.Format(L"%S", "\xFF\xFE");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, CollationWithoutCase)
{
    EXPECT_EQ(_wcsicoll(L"Birch", L"bIRCH"), 0);
    EXPECT_LT(_wcsicoll(L"apple", L"Birch"), 0);
    EXPECT_GT(_wcsicoll(L"Cherry", L"birch"), 0);
    // A null string sorts before a non-null one.
    EXPECT_GT(_wcsicoll(L"a", nullptr), 0);
}
