/*
 * Turns copied grid rows into two texts and reads two kinds back. The private form escapes tabs
 * and line ends inside cells, so FromPrivate can split on the raw separators first and unescape
 * each piece afterwards; it is strict and hands over either all records or none. ToText flattens
 * cells for other programs instead, and SplitText is the lenient reader for text with spreadsheet
 * quoting.
 */
#include "grids/GridRowRecord.h"

#include <cwchar>

namespace GridRecordText
{
namespace
{
const wchar_t kMarker[] = L"PKGRIDROWS\t1";

// The backslash itself is doubled, so a cell holding a typed backslash and t stays distinct from
// one holding a real tab.
void AppendEscaped(std::wstring& out, const CString& text)
{
    for (const wchar_t c : text.str())
    {
        switch (c)
        {
        case L'\\':
            out += L"\\\\";
            break;
        case L'\t':
            out += L"\\t";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        default:
            out += c;
        }
    }
}

// Reverses AppendEscaped. A backslash at the very end or before an unknown letter fails, and out
// is written only on success.
bool Unescape(const std::wstring& in, CString& out)
{
    std::wstring text;
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] != L'\\')
        {
            text += in[i];
            continue;
        }
        if (++i >= in.size())
            return false;
        switch (in[i])
        {
        case L'\\':
            text += L'\\';
            break;
        case L't':
            text += L'\t';
            break;
        case L'n':
            text += L'\n';
            break;
        case L'r':
            text += L'\r';
            break;
        default:
            return false;
        }
    }
    out = CString(text.c_str());
    return true;
}

bool ReadInt(const std::wstring& text, long& value)
{
    // Eleven characters fit the longest 32-bit value, -2147483648. Empty text must be refused
    // here, because wcstol would stop at once on the terminator and the check below would accept
    // it as 0.
    if (text.empty() || text.size() > 11)
        return false;
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);
    // Anything left after the digits, as in 12a, makes the text invalid.
    return end && *end == L'\0';
}

// Gives one part more than there are separators, so empty parts survive: an empty line yields one
// empty part, and a trailing separator yields an empty last part. FromPrivate relies on both.
std::vector<std::wstring> Split(const std::wstring& line, wchar_t at)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t next = line.find(at, start);
        parts.push_back(line.substr(start, next == std::wstring::npos ? std::wstring::npos : next - start));
        if (next == std::wstring::npos)
            return parts;
        start = next + 1;
    }
}
} // namespace

CString ToText(const std::vector<GridRowRecord>& records)
{
    std::wstring out;
    for (const GridRowRecord& record : records)
    {
        std::vector<const CParseField*> shown;
        for (const CParseField& cell : record.cells)
            if (!cell.m_hidden && cell.m_column >= 0)
                shown.push_back(&cell);
        // Cells come in column-index order but must be printed in display order, so each goes into
        // the slot its m_column names. Three shown cells at positions 2, 0 and 1 are printed
        // second, third, first. A slot that no cell claims stays null and prints as an empty
        // field, which keeps the later ones aligned.
        std::vector<const CParseField*> ordered(shown.size(), nullptr);
        for (const CParseField* cell : shown)
            if (static_cast<size_t>(cell->m_column) < ordered.size())
                ordered[static_cast<size_t>(cell->m_column)] = cell;
        for (size_t i = 0; i < ordered.size(); ++i)
        {
            if (i)
                out += L'\t';
            if (ordered[i])
            {
                // Other programs read a tab or line break inside a cell as a new cell or row.
                CString text = ordered[i]->m_text;
                text.Replace(L'\t', L' ');
                // The pair goes before the single characters, so a Windows line break becomes one
                // space and not two.
                text.Replace(L"\r\n", L" ");
                text.Replace(L'\n', L' ');
                text.Replace(L'\r', L' ');
                out += text.str();
            }
        }
        out += L"\r\n";
    }
    return CString(out.c_str());
}

CString ToPrivate(const std::vector<GridRowRecord>& records)
{
    std::wstring out = kMarker;
    out += L'\n';
    for (const GridRowRecord& record : records)
    {
        // A line is the tag followed by a position and a text for each cell, so it always has an
        // odd number of parts. A record with tag 7 and one cell "oak" at position 0 becomes 7, 0,
        // oak, with tabs between. Hidden cells are written too, with -1 as their position, so the
        // column-index order is kept.
        out += std::to_wstring(record.tag);
        for (const CParseField& cell : record.cells)
        {
            out += L'\t';
            out += std::to_wstring(cell.m_hidden ? -1 : cell.m_column);
            out += L'\t';
            AppendEscaped(out, cell.m_text);
        }
        out += L'\n';
    }
    return CString(out.c_str());
}

bool FromPrivate(const CString& text, std::vector<GridRowRecord>& records)
{
    std::vector<std::wstring> lines = Split(text.str(), L'\n');
    if (lines.empty() || lines.front() != kMarker)
        return false;
    // Each written line ends in a line feed, so a complete block always splits into an empty last
    // part.
    if (!lines.back().empty())
        return false; // a cut-off block
    lines.pop_back();
    std::vector<GridRowRecord> read;
    for (size_t l = 1; l < lines.size(); ++l)
    {
        const std::vector<std::wstring> parts = Split(lines[l], L'\t');
        // The tag plus pairs of position and text; an even count means that half a pair is lost.
        if (parts.size() % 2 != 1)
            return false;
        GridRowRecord record;
        long tag = 0;
        if (!ReadInt(parts[0], tag))
            return false;
        record.tag = static_cast<int>(tag);
        for (size_t i = 1; i + 1 < parts.size(); i += 2)
        {
            CParseField cell;
            long column = 0;
            if (!ReadInt(parts[i], column) || column < -1 || !Unescape(parts[i + 1], cell.m_text))
                return false;
            cell.m_flags = CParseField::TextFlag;
            cell.m_column = static_cast<int>(column);
            cell.m_hidden = column < 0 ? 1 : 0;
            record.cells.push_back(cell);
        }
        read.push_back(std::move(record));
    }
    // The caller's records are replaced only here, after each line has passed.
    records = std::move(read);
    return true;
}

// Walks the text once, collecting characters into cell; a tab closes the cell, and a line end
// closes both the cell and the row.
std::vector<std::vector<CString>> SplitText(const CString& text)
{
    std::vector<std::vector<CString>> rows;
    std::vector<CString> row;
    std::wstring cell;
    const std::wstring& in = text.str();
    bool rowHasContent = false;
    auto endCell = [&] {
        row.push_back(CString(cell.c_str()));
        if (!cell.empty())
            rowHasContent = true;
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        // A blank line is a row of one empty cell and is dropped. A line holding just a tab has
        // two empty cells and is kept, since it still stands for a row.
        if (rowHasContent || row.size() > 1)
            rows.push_back(row);
        row.clear();
        rowHasContent = false;
    };
    size_t i = 0;
    while (i < in.size())
    {
        const wchar_t c = in[i];
        // A quote opens a quoted cell only at the start of a cell, so the inch mark in 5" stays
        // plain text.
        if (c == L'"' && cell.empty())
        {
            // A quoted cell, as spreadsheets write one holding tabs, line breaks or quotes.
            size_t j = i + 1;
            std::wstring quoted;
            bool closed = false;
            while (j < in.size())
            {
                if (in[j] == L'"')
                {
                    // Two quotes in a row stand for one quote inside the cell and do not close it.
                    if (j + 1 < in.size() && in[j + 1] == L'"')
                    {
                        quoted += L'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                quoted += in[j++];
            }
            // The closing quote must be followed by a separator or the end of the text. Otherwise,
            // as in "a"b, the scan resumes just after the opening quote and the quotes are kept as
            // text.
            if (closed && (j >= in.size() || in[j] == L'\t' || in[j] == L'\r' || in[j] == L'\n'))
            {
                cell = quoted;
                rowHasContent = rowHasContent || !quoted.empty();
                // Continues on the separator itself, so the code below ends the cell in the usual
                // way.
                i = j;
                continue;
            }
            cell += c; // not a quoted cell after all: the quote is text
            ++i;
            continue;
        }
        if (c == L'\t')
            endCell();
        else if (c == L'\r' || c == L'\n')
        {
            endRow();
            // A carriage return with its line feed is one line end; without the skip the line feed
            // would close a second, empty row.
            if (c == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n')
                ++i;
        }
        else
            cell += c;
        ++i;
    }
    // Picks up a last line without a line end. After a final line end both are empty, and no extra
    // row is added.
    if (!cell.empty() || !row.empty())
        endRow();
    return rows;
}
} // namespace GridRecordText
