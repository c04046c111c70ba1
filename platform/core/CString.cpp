/*
 * Implements a wide string with int positions on top of the std::wstring m_str. Positions and
 * counts out of range are mostly clamped or ignored instead of raising errors. Formatting runs
 * through one path: the format is translated for the C library, printed into separate storage and
 * only then stored, and FormatMessageV uses the same path for its numeric inserts. Strings by
 * number come from one process-wide loader behind a mutex. Several methods work on the text as a
 * zero-terminated string, so for them an embedded zero character ends it.
 */
#include "platform/core/CString.h"

#include "platform/core/CLocale.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <mutex>
#include <vector>
#include <wchar.h>

namespace
{
int Clamp(int value, int low, int high)
{
    // The lower bound wins if the bounds cross, so a result never falls below low.
    return std::max(low, std::min(value, high));
}

// White space by the same Unicode rules in every process locale.
bool IsBlank(wchar_t ch)
{
    return iswspace_l(static_cast<wint_t>(ch), CLocaleHandle()) != 0;
}

bool InSet(wchar_t ch, LPCTSTR set)
{
    // wcschr also finds the terminating zero of the set, so a zero character must be ruled out
    // separately or trimming would take it for a member.
    return set && std::wcschr(set, ch) != nullptr && ch != L'\0';
}

std::mutex& LoaderMutex()
{
    // Built on first use, so it is ready even when another static object's constructor needs it.
    static std::mutex m;
    return m;
}

CString::StringLoader& Loader()
{
    // Read or replace this only while holding LoaderMutex.
    static CString::StringLoader loader;
    return loader;
}

// Rewrites one framework-style wide format into what the C library's wide printf expects:
// %s and %c are wide there only with an 'l'; %S and %C are the narrow forms; I64/I32 are sizes.
std::wstring TranslateFormat(LPCTSTR format)
{
    // Copies the format piece by piece and changes only size prefixes and string conversions:
    // "%-5s" becomes "%-5ls", "%I64d" becomes "%lld", "%Iu" becomes "%zu" and "%hs" becomes "%s".
    std::wstring out;
    if (!format)
        return out;
    for (const wchar_t* p = format; *p;)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        out += *p++;
        // A doubled percent sign is copied whole, so the second one is not taken for the start of
        // a conversion.
        if (*p == L'%')
        {
            out += *p++;
            continue;
        }
        // The test for zero has to come first: wcschr matches the terminator too, and the loop
        // would run past the end of the format.
        while (*p && std::wcschr(L"-+ #0", *p))
            out += *p++;
        while (*p && (std::iswdigit(static_cast<wint_t>(*p)) || *p == L'*' || *p == L'.'))
            out += *p++;
        bool hasWideFlag = false;
        bool hasNarrowFlag = false;
        // The tests stop at the first mismatch, so a format that ends right after "I" is not read
        // beyond its zero.
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
        {
            out += L"ll";
            p += 3;
        }
        else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
        {
            // I32 is dropped without a substitute, as a plain int conversion already has 32 bits.
            p += 3;
        }
        else if (p[0] == L'I')
        {
            out += L"z";
            p += 1;
        }
        else
        {
            while (*p && std::wcschr(L"hlLqjzt", *p))
            {
                if (*p == L'l' || *p == L'w')
                    hasWideFlag = true;
                if (*p == L'h')
                    hasNarrowFlag = true;
                out += *p++;
            }
            if (*p == L'w')
            {
                hasWideFlag = true;
                ++p;
            }
        }
        if (!*p)
            break;
        const wchar_t conv = *p++;
        switch (conv)
        {
        case L's':
        case L'c':
            if (hasNarrowFlag)
            {
                // %hs: drop the h, the C library's plain %s is narrow.
                const auto h = out.rfind(L'h');
                if (h != std::wstring::npos)
                    out.erase(h, 1);
            }
            else if (!hasWideFlag)
                out += L'l';
            out += conv;
            break;
        case L'S':
            out += L's';
            break;
        case L'C':
            out += L'c';
            break;
        default:
            out += conv;
            break;
        }
    }
    return out;
}

void AppendFormatted(std::wstring& target, LPCTSTR format, va_list args)
{
    const std::wstring fmt = TranslateFormat(format);
    CLocaleScope cLocale;
    std::array<wchar_t, 512> buffer{};
    va_list copy;
    // The arguments may have to be walked twice, and a va_list that was used cannot be used again,
    // so each attempt works on its own copy.
    va_copy(copy, args);
    const int written = std::vswprintf(buffer.data(), buffer.size(), fmt.c_str(), copy);
    va_end(copy);
    // A result of up to 511 characters fits together with its zero. The target is changed only
    // after printing, so an argument may point into the target string itself.
    if (written >= 0)
    {
        target.append(buffer.data(), static_cast<size_t>(written));
        return;
    }
    // The wide printf reports a long result and a bad format alike; a growing stream tells them
    // apart without guessing at sizes.
    wchar_t* data = nullptr;
    size_t size = 0;
    FILE* stream = open_wmemstream(&data, &size);
    if (!stream)
        return;
    va_copy(copy, args);
    const int streamed = std::vfwprintf(stream, fmt.c_str(), copy);
    va_end(copy);
    // data and size are settled only once the stream is flushed or closed, so closing comes before
    // they are read.
    std::fclose(stream);
    if (streamed >= 0 && data)
        target.append(data, size);
    // The stream's memory was allocated by the C library and belongs to the caller, also when
    // printing failed.
    std::free(data);
}
} // namespace

CString::CString(const wchar_t* text, int length)
{
    // Takes exactly length characters without looking for a zero, so the caller must own that
    // many. A null pointer or a length of zero or less gives an empty string.
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(wchar_t ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(static_cast<size_t>(repeat), ch);
}

wchar_t CString::GetAt(int index) const
{
    // An index outside the text reads as a zero character; asking for the position just past the
    // end is therefore allowed.
    if (index < 0 || index >= GetLength())
        return L'\0';
    return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index >= 0 && index < GetLength())
        m_str[static_cast<size_t>(index)] = ch;
}

int CString::Compare(LPCTSTR other) const
{
    const int c = m_str.compare(other ? other : L"");
    // Callers get exactly -1, 0 or 1, whatever size the library's result has.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCTSTR other) const
{
    const wchar_t* a = m_str.c_str();
    const wchar_t* b = other ? other : L"";
    for (;; ++a, ++b)
    {
        const wint_t ca = ToLowerChar(*a);
        const wint_t cb = ToLowerChar(*b);
        // The shorter string meets its zero first and sorts lower: "ab" against "ABC" compares 0
        // with "c" and gives -1.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

int CString::Collate(LPCTSTR other) const
{
    // The order follows the current C locale's collation, unlike Compare, which goes by character
    // values.
    const int c = std::wcscoll(m_str.c_str(), other ? other : L"");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CollateNoCase(LPCTSTR other) const
{
    CString a(*this);
    CString b(other);
    a.MakeLower();
    b.MakeLower();
    return a.Collate(b);
}

CString CString::Left(int count) const
{
    count = Clamp(count, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = Clamp(first, 0, GetLength());
    // The count is limited after first, because it depends on the corrected start. In "abcdef",
    // Mid(4, 10) keeps first at 4, cuts count to 2 and returns "ef".
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return CString(m_str.substr(static_cast<size_t>(GetLength() - count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const
{
    // With a null set nothing matches and the result is empty, whereas SpanExcluding then returns
    // the text up to its first zero.
    return Left(static_cast<int>(std::wcsspn(m_str.c_str(), charSet ? charSet : L"")));
}

CString CString::SpanExcluding(LPCTSTR charSet) const
{
    return Left(static_cast<int>(std::wcscspn(m_str.c_str(), charSet ? charSet : L"")));
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto pos = m_str.find(ch, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR sub, int start) const
{
    // A start equal to the length is accepted here, unlike in the search for one character, so an
    // empty text is found at the very end: in "abc" from 3 the result is 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto pos = m_str.find(sub, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const auto pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR charSet) const
{
    if (!charSet || !*charSet)
        return -1;
    const auto pos = m_str.find_first_of(charSet);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    for (auto& c : m_str)
        if (c == oldCh)
        {
            c = newCh;
            ++count;
        }
    return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    // An empty search text would match at the same position again and again, and the loop would
    // never end.
    if (!oldText || !*oldText)
        return 0;
    const std::wstring_view from(oldText);
    const std::wstring_view to(newText ? newText : L"");
    std::wstring result;
    int count = 0;
    size_t pos = 0;
    for (;;)
    {
        const size_t hit = m_str.find(from, pos);
        if (hit == std::wstring::npos)
            break;
        result.append(m_str, pos, hit - pos);
        result.append(to);
        // Searching goes on after the match in the old text, so inserted text is never replaced
        // again: "aaa" with "aa" to "a" gives "aa" and a count of 1. m_str stays untouched until
        // the end, so both arguments may point into it.
        pos = hit + from.size();
        ++count;
    }
    if (count)
    {
        result.append(m_str, pos, std::wstring::npos);
        m_str = std::move(result);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    const auto before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, wchar_t ch)
{
    // An index outside the text inserts at the nearer end.
    index = Clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCTSTR text)
{
    index = Clamp(index, 0, GetLength());
    if (text)
        m_str.insert(static_cast<size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index moves to 0 without shortening the count: Delete(-2, 3) removes the first
    // three characters. A count beyond the end is cut to what is left.
    index = std::max(index, 0);
    if (count > 0 && index < GetLength())
        m_str.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

CString& CString::Trim()
{
    // The right end goes first, so that the erase on the left has fewer characters to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(LPCTSTR targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsBlank(m_str[i]))
        ++i;
    // The run is counted first and erased once, which moves the remaining text a single time.
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t target)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == target)
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR targets)
{
    size_t i = 0;
    while (i < m_str.size() && InSet(m_str[i], targets))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_str.empty() && IsBlank(m_str.back()))
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t target)
{
    while (!m_str.empty() && m_str.back() == target)
        m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCTSTR targets)
{
    while (!m_str.empty() && InSet(m_str.back(), targets))
        m_str.pop_back();
    return *this;
}

CString& CString::MakeUpper()
{
    // Each character maps to one character, so the length never changes.
    for (auto& c : m_str)
        c = static_cast<wchar_t>(ToUpperChar(c));
    return *this;
}

CString& CString::MakeLower()
{
    for (auto& c : m_str)
        c = static_cast<wchar_t>(ToLowerChar(c));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString CString::Tokenize(LPCTSTR tokens, int& start) const
{
    // A negative start is the end mark set by an earlier call, so calling again stays at the end.
    if (start < 0)
        return CString();
    if (!tokens || !*tokens)
    {
        if (start < GetLength())
            return Mid(start);
    }
    else
    {
        const wchar_t* base = m_str.c_str();
        if (start < GetLength())
        {
            const wchar_t* place = base + start;
            // Leading delimiters are skipped, so runs of them give no empty tokens. In "a,,b" the
            // first call returns "a" and sets start to 2; the second skips the comma at 2, returns
            // "b" and sets start to 5; the third finds start past the end, returns an empty string
            // and sets it to -1.
            const int including = static_cast<int>(std::wcsspn(place, tokens));
            if (start + including < GetLength())
            {
                place += including;
                const int excluding = static_cast<int>(std::wcscspn(place, tokens));
                const int from = start + including;
                // The extra one steps over the delimiter that ended the token. After the last
                // token start may lie beyond the length, which the next call checks before using
                // it.
                start = from + excluding + 1;
                return Mid(from, excluding);
            }
        }
    }
    start = -1;
    return CString();
}

void CString::Format(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args)
{
    // Printing goes into a separate string, so the current text may itself be an argument. If
    // printing fails, the string ends up empty.
    std::wstring result;
    AppendFormatted(result, format, args);
    m_str = std::move(result);
}

void CString::AppendFormatV(LPCTSTR format, va_list args)
{
    AppendFormatted(m_str, format, args);
}

void CString::FormatMessage(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessageV(format, args);
    va_end(args);
}

void CString::FormatMessageV(LPCTSTR format, va_list args)
{
    const std::wstring_view fmt(format ? format : L"");

    // First pass: which insert takes which printf conversion (a plain string unless named).
    std::vector<std::wstring> specs;
    // Reads the insert at a percent sign: one or two digits, then an optional conversion between
    // exclamation marks. "%1!03d!" gives index 1 and spec "03d"; the result is the position after
    // the insert. Without a closing mark the "!" stays ordinary text.
    auto parseInsert = [&](size_t at, int& index, std::wstring& spec) {
        size_t j = at + 1;
        index = 0;
        for (int digits = 0; j < fmt.size() && std::iswdigit(static_cast<wint_t>(fmt[j])) && digits < 2;
             ++digits)
            index = index * 10 + (fmt[j++] - L'0');
        spec.clear();
        if (j < fmt.size() && fmt[j] == L'!')
        {
            const size_t close = fmt.find(L'!', j + 1);
            if (close != std::wstring_view::npos)
            {
                spec.assign(fmt.substr(j + 1, close - j - 1));
                j = close + 1;
            }
        }
        return j;
    };
    auto isInsert = [&](size_t at) {
        return at + 1 < fmt.size() && std::iswdigit(static_cast<wint_t>(fmt[at + 1])) && fmt[at + 1] != L'0';
    };
    for (size_t i = 0; i < fmt.size(); ++i)
    {
        if (fmt[i] != L'%')
            continue;
        if (!isInsert(i))
        {
            // Skips the character after the percent sign, so that "%%1" is not mistaken for insert
            // 1.
            ++i;
            continue;
        }
        int index = 0;
        std::wstring spec;
        const size_t next = parseInsert(i, index, spec);
        // specs is indexed by the insert's number, so slot 0 stays unused; two digits keep the
        // size at 100 or less.
        if (specs.size() <= static_cast<size_t>(index))
            specs.resize(static_cast<size_t>(index) + 1);
        // The first mention of a number fixes its conversion, and later ones reuse the same value.
        if (specs[static_cast<size_t>(index)].empty())
            specs[static_cast<size_t>(index)] = spec.empty() ? L"s" : spec;
        i = next - 1;
    }

    // Arguments arrive in index order; an index no insert names still takes one slot.
    std::vector<std::wstring> values(specs.size());
    // Every argument is fetched once in number order, whatever the order in the text. For "%2
    // %1!03d!" with 7 and "x" the values are "007" and "x", and the message is "x 007". The type
    // given to va_arg must match what the caller passed, or the arguments after it come out wrong.
    for (size_t n = 1; n < specs.size(); ++n)
    {
        const std::wstring& spec = specs[n];
        if (spec.empty())
        {
            (void)va_arg(args, void*);
            continue;
        }
        const wchar_t conv = spec.back();
        const std::wstring one = L"%" + spec;
        CString text;
        if (conv == L's' || conv == L'S')
        {
            const wchar_t* arg = va_arg(args, const wchar_t*);
            text = arg;
        }
        else if (conv == L'f' || conv == L'g' || conv == L'e')
            text.Format(one.c_str(), va_arg(args, double));
        else if (spec.find(L"I64") != std::wstring::npos || spec.find(L"ll") != std::wstring::npos)
            text.Format(one.c_str(), va_arg(args, long long));
        else
            text.Format(one.c_str(), va_arg(args, int));
        values[n] = std::move(text.str());
    }

    std::wstring result;
    for (size_t i = 0; i < fmt.size(); ++i)
    {
        // A percent sign at the very end has nothing to introduce and is copied as it is.
        if (fmt[i] != L'%' || i + 1 >= fmt.size())
        {
            result += fmt[i];
            continue;
        }
        if (isInsert(i))
        {
            int index = 0;
            std::wstring spec;
            const size_t next = parseInsert(i, index, spec);
            result += values[static_cast<size_t>(index)];
            // The loop adds one, so this stops just before the first character after the insert.
            i = next - 1;
            continue;
        }
        const wchar_t escape = fmt[++i];
        // "%0" ends the message at once and drops the text after it. A character with no special
        // meaning stands for itself, so "%%" gives one percent sign.
        if (escape == L'0')
            break;
        if (escape == L'n')
            result += L'\n';
        else if (escape == L't')
            result += L'\t';
        else
            result += escape;
    }
    m_str = std::move(result);
}

LPTSTR CString::GetBuffer()
{
    // The pointer holds only until the string is next resized or assigned.
    return m_str.data();
}

LPTSTR CString::GetBuffer(int minLength)
{
    // The caller may write up to minLength characters and then calls ReleaseBuffer.
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength), L'\0');
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    // Cuts or pads with zeros to exactly this length; a negative length empties the string.
    m_str.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means measuring up to the first zero. After GetBuffer(260) and writing
    // "abc" with its zero, the string shrinks to 3. A given length can only shorten the string,
    // never extend it.
    if (newLength < 0)
        newLength = static_cast<int>(std::wcslen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

bool CString::LoadString(UINT id)
{
    StringLoader loader;
    {
        // The loader is copied under the lock and called outside it, so it may itself load strings
        // or set another loader without a deadlock.
        std::lock_guard lock(LoaderMutex());
        loader = Loader();
    }
    // The loader fills a separate string, so text left by a failed load never shows; the string is
    // emptied instead.
    CString text;
    if (loader && loader(id, text))
    {
        *this = text;
        return true;
    }
    Empty();
    return false;
}

void CString::SetStringLoader(StringLoader loader)
{
    // A LoadString call that has already copied the old loader may still run it after this
    // returns, so whatever that loader uses must live on for a while.
    std::lock_guard lock(LoaderMutex());
    Loader() = std::move(loader);
}

CString FormatString(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    // Goes through FormatV, because a variadic function cannot pass its own arguments on to
    // Format.
    s.FormatV(format, args);
    va_end(args);
    return s;
}
