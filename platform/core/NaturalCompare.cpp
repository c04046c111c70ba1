#include "platform/core/NaturalCompare.h"

#include "platform/core/CLocale.h"

#include <cwctype>

namespace
{

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// The letter an accented Latin letter is built on (lower case), else the lower-case character.
wchar_t BaseLetter(wchar_t ch)
{
    const wchar_t lower = static_cast<wchar_t>(ToLowerChar(static_cast<wint_t>(ch)));
    if (lower < 0xE0 || lower > 0x17F)
        return lower;
    // Latin-1 supplement, lower-case letters U+00E0..U+00FF.
    static const char latin1[] = "aaaaaaaceeeeiiii"  // E0..EF
                                 "dnooooo/ouuuuyty"; // F0..FF
    if (lower <= 0xFF)
    {
        const char base = latin1[lower - 0xE0];
        return base == '/' ? lower : static_cast<wchar_t>(base);
    }
    // Latin Extended-A, U+0100..U+017F, in upper/lower pairs.
    static const char extendedA[] = "aaaaaaccccccccdd"  // 100..10F
                                    "ddeeeeeeeeeegggg"  // 110..11F
                                    "gggghhhhiiiiiiii"  // 120..12F
                                    "iiiijjkkklllllll"  // 130..13F
                                    "lllnnnnnnnnnoooo"  // 140..14F
                                    "oooorrrrrrssssss"  // 150..15F
                                    "ssttttttuuuuuuuu"  // 160..16F
                                    "uuuuwwyyyzzzzzzs"; // 170..17F
    return static_cast<wchar_t>(extendedA[lower - 0x100]);
}

// Punctuation and symbols, then digits, then letters.
int Rank(wchar_t ch)
{
    if (IsDigit(ch))
        return 1;
    if (iswalpha_l(static_cast<wint_t>(ch), CLocaleHandle()))
        return 2;
    return 0;
}

int Sign(long long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Compares the digit runs at *pa and *pb by value and moves both past their runs.
int CompareNumbers(const wchar_t*& pa, const wchar_t*& pb)
{
    while (*pa == L'0')
        ++pa;
    while (*pb == L'0')
        ++pb;
    const wchar_t* sa = pa;
    const wchar_t* sb = pb;
    while (IsDigit(*pa))
        ++pa;
    while (IsDigit(*pb))
        ++pb;
    const long long lengthA = pa - sa;
    const long long lengthB = pb - sb;
    if (lengthA != lengthB)
        return Sign(lengthA - lengthB);
    for (; sa != pa; ++sa, ++sb)
        if (*sa != *sb)
            return Sign(*sa - *sb);
    return 0;
}

// One pass over both texts; with accents, characters compare by their lower-case form,
// without, by the letter they are built on.
int ComparePass(const wchar_t* a, const wchar_t* b, bool withAccents)
{
    while (*a && *b)
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            const int c = CompareNumbers(a, b);
            if (c != 0)
                return c;
            continue;
        }
        const int rankA = Rank(*a);
        const int rankB = Rank(*b);
        if (rankA != rankB)
            return Sign(rankA - rankB);
        const wchar_t ca =
            withAccents ? static_cast<wchar_t>(ToLowerChar(static_cast<wint_t>(*a))) : BaseLetter(*a);
        const wchar_t cb =
            withAccents ? static_cast<wchar_t>(ToLowerChar(static_cast<wint_t>(*b))) : BaseLetter(*b);
        if (ca != cb)
            return Sign(static_cast<long long>(ca) - static_cast<long long>(cb));
        ++a;
        ++b;
    }
    if (*a)
        return 1;
    if (*b)
        return -1;
    return 0;
}

} // namespace

int StrCmpLogicalW(LPCWSTR a, LPCWSTR b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    const int primary = ComparePass(a, b, false);
    if (primary != 0)
        return primary;
    return ComparePass(a, b, true);
}
