#pragma once

#include "platform/core/Tchar.h"

#include <compare>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

// The framework's string class over a wide string. Members keep the framework's names and
// semantics: indexes and counts are in characters, lookups that miss answer -1.
class CString
{
public:
    CString() = default;
    CString(const wchar_t* text) : m_str(text ? text : L"") {}
    CString(const wchar_t* text, int length);
    CString(wchar_t ch, int repeat = 1);
    CString(const std::wstring& text) : m_str(text) {}
    CString(std::wstring&& text) noexcept : m_str(std::move(text)) {}
    CString(std::wstring_view text) : m_str(text) {}

    CString& operator=(const wchar_t* text)
    {
        m_str = text ? text : L"";
        return *this;
    }
    CString& operator=(wchar_t ch)
    {
        m_str.assign(1, ch);
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }

    operator LPCTSTR() const { return m_str.c_str(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::wstring& str() { return m_str; }

    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const wchar_t* text)
    {
        if (text)
            m_str += text;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_str += ch;
        return *this;
    }
    CString& Append(const CString& other) { return *this += other; }
    CString& AppendChar(wchar_t ch) { return *this += ch; }

    // Ordinal comparison by character value: <0, 0, >0.
    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;
    // Comparison by the collation of the process locale.
    int Collate(LPCTSTR other) const;
    int CollateNoCase(LPCTSTR other) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    // Both return how many occurrences changed; callers count them to spot bad input.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t target);
    CString& Trim(LPCTSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t target);
    CString& TrimLeft(LPCTSTR targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t target);
    CString& TrimRight(LPCTSTR targets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    CString Tokenize(LPCTSTR tokens, int& start) const;

    // printf-style wide formats as the framework reads them (%s is a wide string, %S a narrow one,
    // I64 a 64-bit size); numbers always use a point as decimal separator.
    void Format(LPCTSTR format, ...);
    void AppendFormat(LPCTSTR format, ...);
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormatV(LPCTSTR format, va_list args);

    // Message inserts "%1" .. "%99", each an LPCTSTR unless it names its own format as "%1!d!".
    // Inserted text is never read again for inserts.
    void FormatMessage(LPCTSTR format, ...);
    void FormatMessageV(LPCTSTR format, va_list args);

    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int minLength);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads a text from the program's string table; false and empty when the id has none.
    bool LoadString(UINT id);
    using StringLoader = std::function<bool(UINT id, CString& text)>;
    static void SetStringLoader(StringLoader loader);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_str == (b ? b : L""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.m_str <=> b.m_str;
    }
    friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b)
    {
        return a.m_str <=> std::wstring_view(b ? b : L"");
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const wchar_t* b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const wchar_t* a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, wchar_t b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(wchar_t a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

private:
    std::wstring m_str;
};

using CStringW = CString;

template <>
struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};

// Formats into a new string (the two-step Format of the framework in one call).
CString FormatString(LPCTSTR format, ...);
