/*
 * Reads typed values out of parsed fields and keeps rows of such fields. A record holds two
 * separate lists: cells, which become ordered column texts, and values, which the Add functions
 * append and the Read functions take back through an index the caller carries along. Values are
 * not checked for type, so they must be read in the order they were added. In the conversions a
 * field's number takes precedence over its text. Store and Load pass the tag and both lists
 * through an archive in one fixed order.
 */
#include "import/ParsedFieldRecord.h"

#include "foundation/CDimension.h"
#include "foundation/ResourceText.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{
constexpr int YesTextId = 4550;
constexpr int NoTextId = 4547;
constexpr double MaxDimensionInches = 12000.0;

// Leading blanks, an optional sign, then decimal digits up to the first other character.
long long LeadingInteger(const CString& text)
{
    const std::wstring& s = text.str();
    size_t i = 0;
    while (i < s.size() && std::iswspace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
        negative = s[i++] == L'-';
    long long value = 0;
    // The running value sticks at 2147483648, one above the largest int, so a long run of digits
    // cannot overflow. That extra one lets -2147483648 through exactly, while 99999999999 ends as
    // 2147483647 after the clamp.
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i)
        value = std::min<long long>(value * 10 + (s[i] - L'0'), std::numeric_limits<int>::max() + 1LL);
    value = negative ? -value : value;
    return std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

double LeadingDouble(const CString& text)
{
    wchar_t* end = nullptr;
    // wcstod stops at the first character it cannot use, so 12abc gives 12 and text without a
    // number gives 0. It also accepts inf and nan, which the next test turns into 0.
    const double value = std::wcstod(text.GetString(), &end);
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

namespace ParseFieldValue
{
int AsInt(const CParseField& field)
{
    // The fraction is cut toward zero and the range is held before the cast, because casting an
    // out-of-range double to int is undefined: -2.9 gives -2 and 3000000000 gives 2147483647.
    if (field.HasNumber())
        return std::isfinite(field.m_number)
                   ? static_cast<int>(std::clamp(std::trunc(field.m_number), -2147483648.0, 2147483647.0))
                   : 0;
    return static_cast<int>(LeadingInteger(field.m_text));
}

int AsLong(const CParseField& field)
{
    if (field.HasNumber())
    {
        if (!std::isfinite(field.m_number) || std::fabs(field.m_number) >= 9.2e18)
            return 0;
        // Unlike AsInt this wraps: the low 32 bits are kept, so 3000000000 becomes -1294967296.
        // The limit above keeps the cast to long long defined.
        return static_cast<int>(static_cast<uint32_t>(static_cast<long long>(field.m_number)));
    }
    return static_cast<int>(LeadingInteger(field.m_text));
}

double AsDouble(const CParseField& field)
{
    return field.HasNumber() ? field.m_number : LeadingDouble(field.m_text);
}

bool AsBool(const CParseField& field)
{
    if (field.HasNumber())
        return field.m_number != 0.0;
    return TextIsTrue(field.m_text);
}

bool TextIsTrue(const CString& text)
{
    const CString yes = GetResourceText(YesTextId);
    // An empty translation is passed over, since it would otherwise match a blank field and make
    // it true. The text is not trimmed, so surrounding blanks make it false.
    for (const wchar_t* candidate : {L"yes", yes.GetString(), L"true", L"ok", L"1", L"-1"})
        if (*candidate && text.CompareNoCase(candidate) == 0)
            return true;
    return false;
}

void SetBool(CParseField& field, bool value)
{
    // Text and number are set together so that a reader of either sees the same answer; flags
    // already set stay.
    field.m_text = GetResourceText(value ? YesTextId : NoTextId);
    field.m_number = value ? 1.0 : 0.0;
    field.m_flags |= CParseField::TextFlag | CParseField::NumberFlag;
}

void Store(CArchive& ar, const CParseField& field)
{
    ar << field.m_text << field.m_text2 << field.m_number << field.m_flags << field.m_reserved
       << field.m_extraText;
}

// The order must mirror Store member by member. Members that are not stored keep the value they
// had in the given field.
void Load(CArchive& ar, CParseField& field)
{
    ar >> field.m_text >> field.m_text2 >> field.m_number >> field.m_flags >> field.m_reserved >>
        field.m_extraText;
}
} // namespace ParseFieldValue

bool ParsedFieldRecord::IsBlank() const
{
    // A row without cells counts as blank too. Numbers and the values list are not looked at.
    return std::all_of(m_cells.begin(), m_cells.end(),
                       [](const CParseField& cell) { return cell.m_text.IsEmpty(); });
}

void ParsedFieldRecord::Clear()
{
    m_cells.clear();
    m_values.clear();
}

void ParsedFieldRecord::AddBool(bool value)
{
    CParseField field;
    field.m_number = value ? 1.0 : 0.0;
    field.m_flags = CParseField::NumberFlag;
    m_values.push_back(field);
}

void ParsedFieldRecord::AddText(const CString& text)
{
    CParseField field;
    field.m_text = text;
    field.m_flags = CParseField::TextFlag;
    m_values.push_back(field);
}

void ParsedFieldRecord::AddDouble(double value)
{
    CParseField field;
    field.m_number = value;
    field.m_flags = CParseField::NumberFlag;
    m_values.push_back(field);
}

void ParsedFieldRecord::AddDimension(const CDimension& value)
{
    CParseField field;
    value.GetField(field, 7);
    m_values.push_back(field);
}

bool ParsedFieldRecord::ReadBool(bool& out, size_t& index) const
{
    const size_t at = index++;
    if (at >= m_values.size())
        return false;
    out = ParseFieldValue::AsBool(m_values[at]);
    return true;
}

bool ParsedFieldRecord::ReadInt(int& out, size_t& index) const
{
    const size_t at = index++;
    if (at >= m_values.size())
        return false;
    out = ParseFieldValue::AsInt(m_values[at]);
    return true;
}

bool ParsedFieldRecord::ReadLong(int& out, size_t& index) const
{
    if (index >= m_values.size())
        return false;
    out = ParseFieldValue::AsLong(m_values[index++]);
    return true;
}

bool ParsedFieldRecord::ReadText(CString& out, size_t& index) const
{
    if (index >= m_values.size())
        return false;
    out = m_values[index++].m_text;
    return true;
}

bool ParsedFieldRecord::ReadDimension(CDimension& out, size_t& index) const
{
    // The index has moved on even when the dimension is refused, so the next read starts at the
    // following value. Parsing into a local keeps out unchanged on refusal, which includes sizes
    // beyond 12000 inches either way.
    const size_t at = index++;
    if (at >= m_values.size())
        return false;
    CDimension value;
    if (!value.SetFromField(m_values[at], true, true) || std::fabs(value.GetInches()) > MaxDimensionInches)
        return false;
    out = value;
    return true;
}

bool ParsedFieldRecord::GetValue(CParseField& out, size_t index) const
{
    if (index >= m_values.size())
        return false;
    out = m_values[index];
    return true;
}

std::vector<CString> ParsedFieldRecord::GetVisibleTexts() const
{
    std::vector<const CParseField*> visible;
    for (const CParseField& cell : m_cells)
        if (!cell.m_hidden)
            visible.push_back(&cell);
    // Cells with columns 2, 0, 2 come out as second, first, third. Hidden cells leave no gap, so a
    // position in the result is not a column index.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const CParseField* a, const CParseField* b) { return a->m_column < b->m_column; });
    std::vector<CString> texts;
    texts.reserve(visible.size());
    for (const CParseField* cell : visible)
        texts.push_back(cell->m_text);
    return texts;
}

void ParsedFieldRecord::Store(CArchive& ar) const
{
    ar << m_tag << static_cast<int>(m_cells.size()) << static_cast<int>(m_values.size());
    for (const CParseField& cell : m_cells)
        ParseFieldValue::Store(ar, cell);
    for (const CParseField& value : m_values)
        ParseFieldValue::Store(ar, value);
}

void ParsedFieldRecord::Load(CArchive& ar, size_t fieldLimit)
{
    Clear();
    int cellCount = 0;
    int valueCount = 0;
    ar >> m_tag >> cellCount >> valueCount;
    // Negative counts are refused before the casts, since -1 as size_t plus 2 would wrap to 1 and
    // slip under the limit. After this throw the record is empty but already has the new tag.
    if (cellCount < 0 || valueCount < 0 ||
        static_cast<size_t>(cellCount) + static_cast<size_t>(valueCount) > fieldLimit)
        throw CArchiveException(CArchiveException::badIndex);
    m_cells.resize(static_cast<size_t>(cellCount));
    for (CParseField& cell : m_cells)
        ParseFieldValue::Load(ar, cell);
    m_values.resize(static_cast<size_t>(valueCount));
    for (CParseField& value : m_values)
        ParseFieldValue::Load(ar, value);
}

std::vector<std::vector<CString>> RowsToTextTable(const std::vector<ParsedFieldRecord>& rows)
{
    std::vector<std::vector<CString>> table;
    table.reserve(rows.size());
    for (const ParsedFieldRecord& row : rows)
        table.push_back(row.GetVisibleTexts());
    return table;
}

void AppendTextRow(std::vector<ParsedFieldRecord>& rows, const CString& text)
{
    ParsedFieldRecord row;
    CParseField cell(text, FromColumn);
    cell.m_column = 0;
    row.AddCell(cell);
    rows.push_back(row);
}

void AppendTwoTextRow(std::vector<ParsedFieldRecord>& rows, const CString& first, const CString& second)
{
    ParsedFieldRecord row;
    CParseField a(first, FromColumn);
    a.m_column = 0;
    CParseField b(second, FromColumn);
    b.m_column = 1;
    row.AddCell(a);
    row.AddCell(b);
    rows.push_back(row);
}
