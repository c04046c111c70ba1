/*
 * Formats numbers, currency amounts, dates and times as text, and answers queries for single
 * locale settings, with the interface of the matching Windows calls. Each formatting call checks
 * its input, takes a snapshot of the settings, builds the whole text in a string and only then
 * copies it out. Numbers stay decimal text throughout, so rounding brings in no binary error;
 * dates and times go through a list of picture tokens. The one changeable shared state is the
 * pointer to the user's settings, which is guarded by a mutex. The CString helpers at the end wrap
 * the sizing call and the filling call.
 */
#include "platform/core/LocaleFormat.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

std::mutex& SettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Holds the current user settings, which start as a default-constructed LocaleSettings. Touch the
// slot only while holding SettingsMutex().
std::shared_ptr<const LocaleSettings>& UserSettingsSlot()
{
    static std::shared_ptr<const LocaleSettings> settings = std::make_shared<const LocaleSettings>();
    return settings;
}

// Copies the pointer under the lock, and the caller then reads without it. That works because the
// settings object is const and is replaced as a whole, never edited; an older object lives on
// until its last reader lets go.
std::shared_ptr<const LocaleSettings> UserSettings()
{
    const std::lock_guard lock(SettingsMutex());
    return UserSettingsSlot();
}

std::shared_ptr<const LocaleSettings> SettingsFor(LCID locale)
{
    static const auto usEnglish = std::make_shared<const LocaleSettings>();
    // Only the low 16 bits are compared, so sort bits in the upper half do not matter. Any locale
    // other than US English or the invariant one gets the user's settings, whatever language it
    // names.
    if ((locale & 0xFFFF) == LANG_EN_US || locale == LOCALE_INVARIANT)
        return usEnglish;
    return UserSettings();
}

// Returns 0 so that a caller can set the error and leave in one statement.
int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// Copies text to the caller's buffer the way the system calls do.
int CopyOut(const std::wstring& text, LPWSTR buffer, int cch)
{
    const int needed = static_cast<int>(text.size()) + 1;
    // A size query must be answered before the buffer is checked, since such callers pass a null
    // buffer. The answer counts the terminator: "1,234" needs 6.
    if (cch == 0)
        return needed;
    if (cch < 0 || !buffer)
        return Fail(ERROR_INVALID_PARAMETER);
    // Nothing is cut short: if the text and its terminator do not fit, the buffer is left as it
    // was.
    if (cch < needed)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return needed;
}

// Group sizes from the least significant group on; the last one repeats when asked to.
struct Grouping
{
    std::vector<int> sizes;
    bool repeatLast = false;
};

// Each decimal digit is a group size, and a final 0 turns repetition off, the reverse of its
// meaning in the text form. 3 groups as 1,234,567, 32 as 12,34,567 and 30 as 1234,567. A plain 0
// leaves no sizes and so no grouping.
Grouping GroupingFromNumber(UINT value)
{
    Grouping g;
    const std::wstring digits = std::to_wstring(value);
    for (wchar_t ch : digits)
        g.sizes.push_back(ch - L'0');
    if (!g.sizes.empty() && g.sizes.back() == 0)
        g.sizes.pop_back();
    else
        g.repeatLast = true;
    return g;
}

// "3;0" repeats threes, "3;2;0" a three then twos, "3" a single group of three.
Grouping GroupingFromText(const CString& text)
{
    Grouping g;
    int value = 0;
    bool any = false;
    std::vector<int> parts;
    for (wchar_t ch : text.str())
    {
        if (ch >= L'0' && ch <= L'9')
        {
            value = value * 10 + (ch - L'0');
            any = true;
            // Capping a size at 9 also keeps a long run of digits from overflowing value.
            if (value > 9)
                value = 9;
        }
        else if (ch == L';')
        {
            // An empty field counts as 0. Characters other than digits and semicolons are skipped.
            parts.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    // The last size has no semicolon after it, so it is added here; text that ends in a semicolon
    // adds nothing more.
    if (any)
        parts.push_back(value);
    // Only a final 0 means repetition and is removed: "3;0" becomes the size 3, repeated, while
    // "3" stays a single group.
    if (!parts.empty() && parts.back() == 0)
    {
        parts.pop_back();
        g.repeatLast = true;
    }
    for (int p : parts)
        g.sizes.push_back(p);
    return g;
}

// Cuts groups off the right end, then joins them in reverse order. "1234567" with a repeated 3
// yields 567, 234 and 1, hence "1,234,567"; without repetition the rest stays whole, as in
// "1234,567".
std::wstring GroupDigits(const std::wstring& digits, const Grouping& grouping, const std::wstring& separator)
{
    // This check also protects the call to back() below, because repeatLast can be set while sizes
    // is empty, as it is for the text "0".
    if (grouping.sizes.empty() || grouping.sizes.front() == 0)
        return digits;
    std::vector<std::wstring> groups; // least significant first
    size_t end = digits.size();
    size_t index = 0;
    while (end > 0)
    {
        int size = 0;
        if (index < grouping.sizes.size())
            size = grouping.sizes[index];
        else if (grouping.repeatLast)
            size = grouping.sizes.back();
        // A size of 0 means no more grouping. The ">=" makes a last group that fits exactly end
        // the loop, so "123" gets no separator in front.
        if (size <= 0 || static_cast<size_t>(size) >= end)
        {
            groups.push_back(digits.substr(0, end));
            break;
        }
        groups.push_back(digits.substr(end - static_cast<size_t>(size), static_cast<size_t>(size)));
        end -= static_cast<size_t>(size);
        ++index;
    }
    std::wstring out;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    {
        if (!out.empty())
            out += separator;
        out += *it;
    }
    return out;
}

struct PlainNumber
{
    bool negative = false;
    std::wstring integer; // without leading zeros, "" for zero
    std::wstring fraction;
};

// Accepts an optional minus, digits and one optional point, with at least one digit on either
// side: "-007.50" gives 7 and 50, and ".5" and "5." pass. A plus sign, blanks, an exponent or a
// lone "-" fail. It appends to out, which must therefore arrive freshly constructed, and may leave
// it half filled on failure.
bool ParsePlainNumber(LPCWSTR value, PlainNumber& out)
{
    if (!value)
        return false;
    const wchar_t* p = value;
    if (*p == L'-')
    {
        out.negative = true;
        ++p;
    }
    bool anyDigit = false;
    while (*p >= L'0' && *p <= L'9')
    {
        // Skips zeros until the first other digit, which keeps the integer part empty for zero;
        // IsZero and Magnitude rely on that.
        if (!(out.integer.empty() && *p == L'0'))
            out.integer += *p;
        anyDigit = true;
        ++p;
    }
    if (*p == L'.')
    {
        ++p;
        while (*p >= L'0' && *p <= L'9')
        {
            out.fraction += *p++;
            anyDigit = true;
        }
    }
    return anyDigit && *p == L'\0';
}

// Rounds half away from zero to the given number of decimals.
void Round(PlainNumber& n, size_t decimals)
{
    if (n.fraction.size() <= decimals)
    {
        // Too few decimals are padded: 1.5 to three decimals becomes 1.500.
        n.fraction.append(decimals - n.fraction.size(), L'0');
        return;
    }
    // The first dropped digit alone decides, since anything from 5 upwards is at least half. The
    // sign is stored apart, so this works on the magnitude.
    const bool up = n.fraction[decimals] >= L'5';
    n.fraction.resize(decimals);
    if (!up)
        return;
    // Joining both parts lets a carry cross the decimal point. 9.996 to two decimals gives "999",
    // which turns into "000", gains a 1 in front and splits into 10 and 00.
    std::wstring all = n.integer + n.fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i)
    {
        if (all[static_cast<size_t>(i)] == L'9')
        {
            all[static_cast<size_t>(i)] = L'0';
            continue;
        }
        ++all[static_cast<size_t>(i)];
        break;
    }
    // Every digit was a 9, or there were none: 0.5 to no decimals starts from an empty string and
    // becomes 1.
    if (i < 0)
        all.insert(all.begin(), L'1');
    n.integer = all.substr(0, all.size() - decimals);
    n.fraction = all.substr(all.size() - decimals);
}

bool IsZero(const PlainNumber& n)
{
    if (!n.integer.empty())
        return false;
    for (wchar_t ch : n.fraction)
        if (ch != L'0')
            return false;
    return true;
}

// The digits without a sign: grouped integer part, separator and decimals.
std::wstring Magnitude(PlainNumber n, UINT digits, bool leadingZero, const Grouping& grouping,
                       const std::wstring& decimalSep, const std::wstring& thousandSep)
{
    Round(n, digits);
    std::wstring text;
    // Without a leading zero 0.5 prints as ".5", but with no decimals the 0 is needed, or the text
    // would be empty.
    if (!n.integer.empty())
        text = GroupDigits(n.integer, grouping, thousandSep);
    else if (leadingZero || digits == 0)
        text = L"0";
    if (digits > 0)
        text += decimalSep + n.fraction;
    return text;
}

// The common form of a caller's format structure and of the locale settings, so the formatting
// functions need not know which one they got. Plain numbers leave positiveOrder and symbol unused.
struct Record
{
    UINT digits;
    bool leadingZero;
    Grouping grouping;
    std::wstring decimalSep;
    std::wstring thousandSep;
    UINT negativeOrder;
    UINT positiveOrder;
    std::wstring symbol;
};

// With a caller's format no flag at all is allowed; otherwise only LOCALE_NOUSEROVERRIDE is.
bool CheckFlags(DWORD flags, bool withFormat)
{
    if (withFormat)
        return flags == 0;
    return (flags & ~LOCALE_NOUSEROVERRIDE) == 0;
}

std::wstring FormatNumberRecord(const PlainNumber& n, const Record& r, const std::wstring& negativeSign)
{
    PlainNumber rounded = n;
    Round(rounded, r.digits);
    // The sign is decided after rounding, so that -0.004 to two decimals prints as "0.00" and not
    // "-0.00". Magnitude rounds the original again for itself.
    const bool negative = n.negative && !IsZero(rounded);
    const std::wstring m = Magnitude(n, r.digits, r.leadingZero, r.grouping, r.decimalSep, r.thousandSep);
    if (!negative)
        return m;
    switch (r.negativeOrder)
    {
    case 0:
        return L"(" + m + L")";
    case 2:
        return negativeSign + L" " + m;
    case 3:
        return m + negativeSign;
    case 4:
        return m + L" " + negativeSign;
    // Order 1, the minus directly in front. The callers keep the value within 0 to 4.
    default:
        return negativeSign + m;
    }
}

// Puts the symbol, the sign and the magnitude together by order number. As with plain numbers, an
// amount that rounds to zero loses its sign and takes the positive layout.
std::wstring FormatCurrencyRecord(const PlainNumber& n, const Record& r, const std::wstring& neg)
{
    PlainNumber rounded = n;
    Round(rounded, r.digits);
    const bool negative = n.negative && !IsZero(rounded);
    const std::wstring m = Magnitude(n, r.digits, r.leadingZero, r.grouping, r.decimalSep, r.thousandSep);
    const std::wstring& s = r.symbol;
    if (!negative)
    {
        switch (r.positiveOrder)
        {
        case 1:
            return m + s;
        case 2:
            return s + L" " + m;
        case 3:
            return m + L" " + s;
        // Order 0, the symbol directly in front.
        default:
            return s + m;
        }
    }
    switch (r.negativeOrder)
    {
    case 0:
        return L"(" + s + m + L")";
    case 1:
        return neg + s + m;
    case 2:
        return s + neg + m;
    case 3:
        return s + m + neg;
    case 4:
        return L"(" + m + s + L")";
    case 5:
        return neg + m + s;
    case 6:
        return m + neg + s;
    case 7:
        return m + s + neg;
    case 8:
        return neg + m + L" " + s;
    case 9:
        return neg + s + L" " + m;
    case 10:
        return m + L" " + s + neg;
    case 11:
        return s + L" " + m + neg;
    case 12:
        return s + L" " + neg + m;
    case 13:
        return m + neg + L" " + s;
    case 14:
        return L"(" + s + L" " + m + L")";
    // Order 15, as the callers let nothing higher through.
    default:
        return L"(" + m + L" " + s + L")";
    }
}

// The month indexes the table, so it must lie within 1 to 12. February has 29 days in 2000 but 28
// in 1900, which divides by 100 and not by 400.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

// 0 = Sunday.
int DayOfWeek(int year, int month, int day)
{
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day falls at the end of the
    // counted year. For 1 January 2000 the sum is 1999 + 499 - 19 + 4 + 0 + 1 = 2484, which leaves
    // 6, a Saturday.
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

std::wstring TwoDigits(int value)
{
    std::wstring s = std::to_wstring(value);
    return s.size() < 2 ? L"0" + s : s;
}

// One piece of a picture: either a run of the same field letter with its length, or literal text.
struct Token
{
    wchar_t letter; // 0 for literal text
    int count;
    std::wstring text;
};

// Splits a picture such as "h:mm tt" into fields and literals. Only the given letters, matched by
// case, are fields; other characters are copied as they are, so a time letter in a date picture
// prints as itself.
std::vector<Token> Tokenize(const std::wstring& picture, const wchar_t* letters)
{
    std::vector<Token> tokens;
    // Merges neighbouring literals into one token, which lets DropFields remove a whole separator
    // by taking off a single token.
    auto literal = [&](const std::wstring& text) {
        if (!tokens.empty() && tokens.back().letter == 0)
            tokens.back().text += text;
        else
            tokens.push_back({0, 0, text});
    };
    for (size_t i = 0; i < picture.size();)
    {
        const wchar_t ch = picture[i];
        if (ch == L'\'')
        {
            std::wstring text;
            ++i;
            while (i < picture.size())
            {
                if (picture[i] == L'\'')
                {
                    // A doubled quote inside quoted text stands for one apostrophe: 'o''clock'
                    // gives o'clock. A quote that is never closed takes in the rest of the
                    // picture.
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'')
                    {
                        text += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += picture[i++];
            }
            // Two quotes with nothing between them, outside quoted text, also give one apostrophe.
            if (text.empty() && i >= 2 && picture[i - 2] == L'\'' && picture[i - 1] == L'\'')
                text = L"'";
            literal(text);
            continue;
        }
        if (std::wstring_view(letters).find(ch) != std::wstring_view::npos)
        {
            // The length of the run chooses the style, so "dddd" must become one token of four and
            // not four tokens.
            size_t j = i;
            while (j < picture.size() && picture[j] == ch)
                ++j;
            tokens.push_back({ch, static_cast<int>(j - i), {}});
            i = j;
            continue;
        }
        literal(std::wstring(1, ch));
        ++i;
    }
    return tokens;
}

// Drops the fields with one of the given letters and the text that separates each from the
// field before it.
void DropFields(std::vector<Token>& tokens, const wchar_t* letters)
{
    std::vector<Token> kept;
    for (const Token& t : tokens)
    {
        if (t.letter && std::wstring_view(letters).find(t.letter) != std::wstring_view::npos)
        {
            // Without its seconds "h:mm:ss tt" becomes "h:mm tt": the colon before them goes, and
            // the blank after them stays to separate the marker. The size test spares literal text
            // that opens the picture.
            if (!kept.empty() && kept.back().letter == 0 && kept.size() > 1)
                kept.pop_back();
            continue;
        }
        kept.push_back(t);
    }
    // A dropped first field leaves its trailing separator in front.
    if (!kept.empty() && kept.front().letter == 0 && !tokens.empty() && tokens.front().letter &&
        std::wstring_view(letters).find(tokens.front().letter) != std::wstring_view::npos)
        kept.erase(kept.begin());
    tokens.swap(kept);
}

std::wstring Render(const std::vector<Token>& tokens, const SYSTEMTIME& t, const LocaleSettings& s)
{
    std::wstring out;
    // Counts from Sunday as 0, the order in which the day name arrays are indexed below.
    const int dow = DayOfWeek(t.wYear, t.wMonth, t.wDay);
    for (const Token& k : tokens)
    {
        switch (k.letter)
        {
        case 0:
            out += k.text;
            break;
        case L'd':
            if (k.count == 1)
                out += std::to_wstring(t.wDay);
            else if (k.count == 2)
                out += TwoDigits(t.wDay);
            else if (k.count == 3)
                out += s.abbrevDayNames[static_cast<size_t>(dow)].str();
            else
                out += s.dayNames[static_cast<size_t>(dow)].str();
            break;
        case L'M':
            if (k.count == 1)
                out += std::to_wstring(t.wMonth);
            else if (k.count == 2)
                out += TwoDigits(t.wMonth);
            else if (k.count == 3)
                out += s.abbrevMonthNames[t.wMonth - 1u].str();
            else
                out += s.monthNames[t.wMonth - 1u].str();
            break;
        case L'y':
            if (k.count == 1)
                out += std::to_wstring(t.wYear % 100);
            else if (k.count == 2)
                out += TwoDigits(t.wYear % 100);
            else
            {
                std::wstring year = std::to_wstring(t.wYear);
                // Three or more letters print the full year, padded to at least four digits.
                out += std::wstring(year.size() < 4 ? 4 - year.size() : 0, L'0') + year;
            }
            break;
        case L'g':
            out += L"A.D.";
            break;
        case L'h':
        {
            // On the 12-hour clock 0 and 12 both print as 12, and 13 prints as 1.
            const int hour = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
            out += k.count == 1 ? std::to_wstring(hour) : TwoDigits(hour);
            break;
        }
        case L'H':
            out += k.count == 1 ? std::to_wstring(t.wHour) : TwoDigits(t.wHour);
            break;
        case L'm':
            out += k.count == 1 ? std::to_wstring(t.wMinute) : TwoDigits(t.wMinute);
            break;
        case L's':
            out += k.count == 1 ? std::to_wstring(t.wSecond) : TwoDigits(t.wSecond);
            break;
        case L't':
        {
            const std::wstring& marker = (t.wHour < 12 ? s.am : s.pm).str();
            // A single "t" prints just the first character of the marker.
            out += k.count == 1 ? marker.substr(0, 1) : marker;
            break;
        }
        default:
            break;
        }
    }
    return out;
}

SYSTEMTIME NowIfNull(const SYSTEMTIME* time)
{
    SYSTEMTIME now{};
    if (time)
        return *time;
    GetLocalTime(&now);
    return now;
}

} // namespace

LocaleSettings GetUserLocaleSettings()
{
    return *UserSettings();
}

void SetUserLocaleSettings(const LocaleSettings& settings)
{
    // The copy is made before the lock is taken, so the lock covers little more than the pointer
    // exchange. Readers that already hold the former settings keep them.
    auto copy = std::make_shared<const LocaleSettings>(settings);
    const std::lock_guard lock(SettingsMutex());
    UserSettingsSlot() = std::move(copy);
}

const LocaleSettings& UsEnglishLocaleSettings()
{
    static const LocaleSettings settings;
    return settings;
}

// Returns a copy of its own, whereas GetLocaleSettings shares the stored object.
LocaleSettings ResolveLocale(LCID locale)
{
    return *SettingsFor(locale);
}

std::shared_ptr<const LocaleSettings> GetLocaleSettings(LCID locale)
{
    return SettingsFor(locale);
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR lpLCData, int cchData)
{
    const auto s = SettingsFor(locale);
    const bool asNumber = (type & LOCALE_RETURN_NUMBER) != 0;
    // The modifier bits must go before the switch, or no item would match. asNumber has already
    // kept the one that matters later.
    type &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_RETURN_NUMBER);
    std::wstring text;
    // Stays -1 for items that are text; the code after the switch tells the two kinds apart by
    // this.
    int number = -1;
    switch (type)
    {
    case LOCALE_ILANGUAGE:
        text = L"0409";
        break;
    case LOCALE_SENGLANGUAGE:
        text = s->englishLanguage.str();
        break;
    case LOCALE_SENGCOUNTRY:
        text = s->englishCountry.str();
        break;
    case LOCALE_SLIST:
        text = s->listSeparator.str();
        break;
    case LOCALE_IMEASURE:
        number = s->measure;
        break;
    case LOCALE_SDECIMAL:
        text = s->decimalSep.str();
        break;
    case LOCALE_STHOUSAND:
        text = s->thousandSep.str();
        break;
    case LOCALE_SGROUPING:
        text = s->grouping.str();
        break;
    case LOCALE_IDIGITS:
        number = s->digits;
        break;
    case LOCALE_ILZERO:
        number = s->leadingZero;
        break;
    case LOCALE_INEGNUMBER:
        number = s->negNumber;
        break;
    case LOCALE_SCURRENCY:
        text = s->currencySymbol.str();
        break;
    case LOCALE_SMONDECIMALSEP:
        text = s->monDecimalSep.str();
        break;
    case LOCALE_SMONTHOUSANDSEP:
        text = s->monThousandSep.str();
        break;
    case LOCALE_SMONGROUPING:
        text = s->monGrouping.str();
        break;
    case LOCALE_ICURRDIGITS:
        number = s->currDigits;
        break;
    case LOCALE_ICURRENCY:
        number = s->posCurr;
        break;
    case LOCALE_INEGCURR:
        number = s->negCurr;
        break;
    case LOCALE_SSHORTDATE:
        text = s->shortDate.str();
        break;
    case LOCALE_SLONGDATE:
        text = s->longDate.str();
        break;
    case LOCALE_STIMEFORMAT:
        text = s->timeFormat.str();
        break;
    case LOCALE_SSHORTTIME:
        text = s->shortTime.str();
        break;
    case LOCALE_S1159:
        text = s->am.str();
        break;
    case LOCALE_S2359:
        text = s->pm.str();
        break;
    case LOCALE_SPOSITIVESIGN:
        text = s->positiveSign.str();
        break;
    case LOCALE_SNEGATIVESIGN:
        text = s->negativeSign.str();
        break;
    default:
        if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
            text = s->dayNames[(type - LOCALE_SDAYNAME1 + 1) % 7].str();
        else if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
            text = s->abbrevDayNames[(type - LOCALE_SABBREVDAYNAME1 + 1) % 7].str();
        else if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
            text = s->monthNames[type - LOCALE_SMONTHNAME1].str();
        else if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
            text = s->abbrevMonthNames[type - LOCALE_SABBREVMONTHNAME1].str();
        else
            return Fail(ERROR_INVALID_FLAGS);
        break;
    }
    if (asNumber)
    {
        // Text items cannot be asked for as a number.
        if (number < 0)
            return Fail(ERROR_INVALID_FLAGS);
        // The number travels in the buffer's first characters.
        constexpr int units = static_cast<int>((sizeof(DWORD) + sizeof(wchar_t) - 1) / sizeof(wchar_t));
        // Sizes count in characters, rounded up: a DWORD takes two where wchar_t has 2 bytes and
        // one where it has 4. No terminator is written or counted.
        if (cchData == 0)
            return units;
        if (!lpLCData || cchData < units)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        const DWORD value = static_cast<DWORD>(number);
        // Copied bytewise, since the buffer is typed as characters and not as a DWORD.
        std::memcpy(lpLCData, &value, sizeof value);
        return units;
    }
    if (number >= 0)
        text = std::to_wstring(number);
    return CopyOut(text, lpLCData, cchData);
}

// Takes the layout either from lpFormat or from the locale, never a mixture, except that the
// negative sign always comes from the locale. Returns the characters written with the terminator,
// the size needed when cchNumber is 0, or 0 after setting the last error.
int GetNumberFormatW(LCID locale, DWORD dwFlags, LPCWSTR lpValue, const NUMBERFMTW* lpFormat,
                     LPWSTR lpNumberStr, int cchNumber)
{
    if (!CheckFlags(dwFlags, lpFormat != nullptr))
        return Fail(ERROR_INVALID_FLAGS);
    PlainNumber n;
    if (!ParsePlainNumber(lpValue, n))
        return Fail(ERROR_INVALID_PARAMETER);
    // Holding the pointer keeps this snapshot alive to the end, even if the user settings are
    // replaced meanwhile.
    const auto s = SettingsFor(locale);
    Record r{};
    if (lpFormat)
    {
        // A caller's values out of range are refused, while stored settings are clamped below. The
        // separators must not be null, because they are turned into strings.
        if (lpFormat->NumDigits > 9 || lpFormat->LeadingZero > 1 || lpFormat->NegativeOrder > 4 ||
            !lpFormat->lpDecimalSep || !lpFormat->lpThousandSep)
            return Fail(ERROR_INVALID_PARAMETER);
        r.digits = lpFormat->NumDigits;
        r.leadingZero = lpFormat->LeadingZero != 0;
        r.grouping = GroupingFromNumber(lpFormat->Grouping);
        r.decimalSep = lpFormat->lpDecimalSep;
        r.thousandSep = lpFormat->lpThousandSep;
        r.negativeOrder = lpFormat->NegativeOrder;
    }
    else
    {
        // Clamped before the cast, as a negative setting would turn into a huge unsigned count.
        r.digits = static_cast<UINT>(std::clamp(s->digits, 0, 9));
        r.leadingZero = s->leadingZero != 0;
        r.grouping = GroupingFromText(s->grouping);
        r.decimalSep = s->decimalSep.str();
        r.thousandSep = s->thousandSep.str();
        r.negativeOrder = static_cast<UINT>(std::clamp(s->negNumber, 0, 4));
    }
    return CopyOut(FormatNumberRecord(n, r, s->negativeSign.str()), lpNumberStr, cchNumber);
}

// Follows the same steps as GetNumberFormatW, with the monetary separators, grouping and digits
// and with a symbol. The leading zero setting is the one plain numbers use too.
int GetCurrencyFormatW(LCID locale, DWORD dwFlags, LPCWSTR lpValue, const CURRENCYFMTW* lpFormat,
                       LPWSTR lpCurrencyStr, int cchCurrency)
{
    if (!CheckFlags(dwFlags, lpFormat != nullptr))
        return Fail(ERROR_INVALID_FLAGS);
    PlainNumber n;
    if (!ParsePlainNumber(lpValue, n))
        return Fail(ERROR_INVALID_PARAMETER);
    const auto s = SettingsFor(locale);
    Record r{};
    if (lpFormat)
    {
        if (lpFormat->NumDigits > 9 || lpFormat->LeadingZero > 1 || lpFormat->NegativeOrder > 15 ||
            lpFormat->PositiveOrder > 3 || !lpFormat->lpDecimalSep || !lpFormat->lpThousandSep ||
            !lpFormat->lpCurrencySymbol)
            return Fail(ERROR_INVALID_PARAMETER);
        r.digits = lpFormat->NumDigits;
        r.leadingZero = lpFormat->LeadingZero != 0;
        r.grouping = GroupingFromNumber(lpFormat->Grouping);
        r.decimalSep = lpFormat->lpDecimalSep;
        r.thousandSep = lpFormat->lpThousandSep;
        r.negativeOrder = lpFormat->NegativeOrder;
        r.positiveOrder = lpFormat->PositiveOrder;
        r.symbol = lpFormat->lpCurrencySymbol;
    }
    else
    {
        r.digits = static_cast<UINT>(std::clamp(s->currDigits, 0, 9));
        r.leadingZero = s->leadingZero != 0;
        r.grouping = GroupingFromText(s->monGrouping);
        r.decimalSep = s->monDecimalSep.str();
        r.thousandSep = s->monThousandSep.str();
        r.negativeOrder = static_cast<UINT>(std::clamp(s->negCurr, 0, 15));
        r.positiveOrder = static_cast<UINT>(std::clamp(s->posCurr, 0, 3));
        r.symbol = s->currencySymbol.str();
    }
    return CopyOut(FormatCurrencyRecord(n, r, s->negativeSign.str()), lpCurrencyStr, cchCurrency);
}

int GetDateFormatW(LCID locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat, LPWSTR lpDateStr,
                   int cchDate)
{
    const DWORD kinds = dwFlags & (DATE_SHORTDATE | DATE_LONGDATE);
    // A picture of the caller's own excludes both format flags, and the two flags exclude each
    // other. With neither a picture nor a flag, the short date is used.
    if ((dwFlags & ~(DATE_SHORTDATE | DATE_LONGDATE | LOCALE_NOUSEROVERRIDE)) != 0 ||
        kinds == (DATE_SHORTDATE | DATE_LONGDATE) || (lpFormat && kinds != 0))
        return Fail(ERROR_INVALID_FLAGS);
    const SYSTEMTIME t = NowIfNull(lpDate);
    // The month is checked before DaysInMonth is called, because that function indexes a table
    // with it.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
        t.wDay > DaysInMonth(t.wYear, t.wMonth))
        return Fail(ERROR_INVALID_PARAMETER);
    const auto s = SettingsFor(locale);
    const std::wstring picture = lpFormat                 ? std::wstring(lpFormat)
                                 : kinds == DATE_LONGDATE ? s->longDate.str()
                                                          : s->shortDate.str();
    const auto tokens = Tokenize(picture, L"dMyg");
    return CopyOut(Render(tokens, t, *s), lpDateStr, cchDate);
}

int GetTimeFormatW(LCID locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat, LPWSTR lpTimeStr,
                   int cchTime)
{
    constexpr DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER |
                            TIME_FORCE24HOURFORMAT | LOCALE_NOUSEROVERRIDE;
    if ((dwFlags & ~known) != 0)
        return Fail(ERROR_INVALID_FLAGS);
    const SYSTEMTIME t = NowIfNull(lpTime);
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59)
        return Fail(ERROR_INVALID_PARAMETER);
    const auto s = SettingsFor(locale);
    auto tokens = Tokenize(lpFormat ? std::wstring(lpFormat) : s->timeFormat.str(), L"hHmst");
    // This flag removes the seconds as well, so TIME_NOSECONDS matters only without it.
    if (dwFlags & TIME_NOMINUTESORSECONDS)
        DropFields(tokens, L"ms");
    else if (dwFlags & TIME_NOSECONDS)
        DropFields(tokens, L"s");
    if (dwFlags & TIME_NOTIMEMARKER)
        DropFields(tokens, L"t");
    // Only the letter changes, so "hh" still prints two digits: 15:05 gives "15" where it gave
    // "03". The marker stays unless TIME_NOTIMEMARKER is set too.
    if (dwFlags & TIME_FORCE24HOURFORMAT)
        for (Token& k : tokens)
            if (k.letter == L'h')
                k.letter = L'H';
    return CopyOut(Render(tokens, t, *s), lpTimeStr, cchTime);
}

namespace
{

// Runs the same call twice, first with no buffer to learn the size and then to fill one. A failure
// in either gives an empty string.
template <typename Call>
CString Text(Call call)
{
    const int size = call(nullptr, 0);
    if (size <= 0)
        return CString();
    std::wstring buffer(static_cast<size_t>(size), L'\0');
    const int written = call(buffer.data(), size);
    if (written <= 0)
        return CString();
    // The count includes the terminator, which must not become part of the string: "1,234" reports
    // 6 and keeps 5.
    buffer.resize(static_cast<size_t>(written - 1));
    return CString(std::move(buffer));
}

} // namespace

CString FormatNumberText(LCID locale, LPCWSTR value, const NUMBERFMTW* format)
{
    // The flags are 0 because a caller's format allows no others. A null or malformed value gives
    // an empty string.
    return Text([&](LPWSTR b, int n) { return GetNumberFormatW(locale, 0, value, format, b, n); });
}

CString FormatCurrencyText(LCID locale, LPCWSTR value, const CURRENCYFMTW* format)
{
    return Text([&](LPWSTR b, int n) { return GetCurrencyFormatW(locale, 0, value, format, b, n); });
}

CString FormatDateText(LCID locale, DWORD flags, const SYSTEMTIME& date, LPCWSTR format)
{
    // The date comes by reference, so the pointer is never null and the fallback to the current
    // time does not apply here.
    return Text([&](LPWSTR b, int n) { return GetDateFormatW(locale, flags, &date, format, b, n); });
}

CString FormatTimeText(LCID locale, DWORD flags, const SYSTEMTIME& time, LPCWSTR format)
{
    return Text([&](LPWSTR b, int n) { return GetTimeFormatW(locale, flags, &time, format, b, n); });
}
