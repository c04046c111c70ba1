/*
 * Cuts delimited text into records of cleaned fields. RecordCutter works on one record at a time:
 * NextField takes the raw text up to the next delimiter, asking FindClosing whether an opening
 * quote really closes, and Clean then trims, strips and shortens it. A quoted field may pull later
 * lines into the working text, so Cut reports the line it ended on and SplitSourceLines goes on
 * after it. ReadHeaderAndExamples condenses the finished records into column titles and sample
 * values.
 */
#include "import/DelimitedFieldSplitter.h"

#include <cwctype>
#include <string>

namespace
{
constexpr wchar_t Quote = L'"';
constexpr wchar_t Apostrophe = L'\'';

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n' || ch == L'\f' || ch == L'\v';
}

// For each line, the first line at or after it that holds a double quote (lines.size() when none),
// so that the closing quote of a field left open at its line's end is found without rescanning.
std::vector<size_t> NextQuoteLines(const std::vector<CString>& lines)
{
    std::vector<size_t> next(lines.size() + 1, lines.size());
    for (size_t i = lines.size(); i-- > 0;)
        next[i] = lines[i].Find(Quote) >= 0 ? i : next[i + 1];
    return next;
}

class RecordCutter
{
public:
    // The spec, the lines and the table are kept by reference or pointer, so they must outlive the
    // cutter. A null nextQuote limits each record to a single line.
    RecordCutter(const DelimiterSpec& spec, const std::vector<CString>& lines,
                 const std::vector<size_t>* nextQuote)
        : m_spec(spec), m_delimiter(spec.delimiter.str()), m_lines(lines), m_nextQuote(nextQuote)
    {
    }

    // Cuts the record starting at line `first`; `last` is the line it ends on.
    ParsedFieldRecord Cut(size_t first, size_t& last)
    {
        // Both members are set anew for each record, which lets one cutter serve a whole source.
        m_text = m_lines[first].str();
        m_last = first;
        ParsedFieldRecord record;
        if (m_text.empty())
        {
            record.AddCell(CParseField(CString(), FromColumn));
            last = m_last;
            return record;
        }
        size_t pos = 0;
        // A delimiter at the very end still yields a field: "a,b," cut at commas gives a, b and an
        // empty third cell, because the end is reported only by the call that finds no further
        // delimiter.
        for (;;)
        {
            bool atEnd = false;
            record.AddCell(CParseField(Clean(NextField(pos, atEnd)), FromColumn));
            if (atEnd)
                break;
        }
        last = m_last;
        return record;
    }

private:
    bool DelimiterAt(size_t pos) const
    {
        // An empty delimiter matches nowhere, so the whole line becomes one field. Without that
        // test it would match everywhere and the cutting would never advance.
        return !m_delimiter.empty() && m_text.compare(pos, m_delimiter.size(), m_delimiter) == 0;
    }

    // Where the quote opened before pos closes: on this text, on a later line at a field's end, or
    // nowhere. A quote left open at the end of its line closes on a later line only where the field
    // ends (blanks, then a delimiter or the line's end); otherwise it is an ordinary character, so
    // that a stray quote cannot take in the records after it.
    enum class Closing
    {
        ThisText,
        LaterLine,
        Never
    };
    Closing FindClosing(size_t pos) const
    {
        if (FindClosingQuote(m_text, pos) != std::wstring::npos)
            return Closing::ThisText;
        if (!m_nextQuote)
            return Closing::Never;
        // The table jumps straight to lines that hold a quote. A line with only doubled quotes is
        // content and is passed over; the first line with a single quote decides the outcome, even
        // if that quote does not end a field.
        for (size_t line = (*m_nextQuote)[m_last + 1]; line < m_lines.size(); line = (*m_nextQuote)[line + 1])
        {
            const std::wstring& text = m_lines[line].str();
            const size_t quote = FindClosingQuote(text, 0);
            if (quote == std::wstring::npos)
                continue;
            return EndsField(text, quote + 1) ? Closing::LaterLine : Closing::Never;
        }
        return Closing::Never;
    }

    // The first quote at or after pos that is not one of a doubled pair.
    static size_t FindClosingQuote(const std::wstring& text, size_t pos)
    {
        // Moving on by two skips both quotes of a pair. In a""b" the pair at 1 is passed over and
        // the quote at 4 is returned.
        for (size_t q = text.find(Quote, pos); q != std::wstring::npos; q = text.find(Quote, q + 2))
            if (q + 1 >= text.size() || text[q + 1] != Quote)
                return q;
        return std::wstring::npos;
    }

    bool EndsField(const std::wstring& text, size_t pos) const
    {
        for (; pos < text.size(); ++pos)
        {
            // The delimiter is tested before blanks, because a tab can be both.
            if (!m_delimiter.empty() && text.compare(pos, m_delimiter.size(), m_delimiter) == 0)
                return true;
            if (!IsBlank(text[pos]))
                return false;
        }
        return true;
    }

    bool TakeNextLine()
    {
        if (!m_nextQuote || m_last + 1 >= m_lines.size())
            return false;
        ++m_last;
        // The line break is put back between the joined lines, so it becomes part of the field's
        // text. Advancing m_last is what later tells the caller how many lines the record used.
        m_text += L'\n';
        m_text += m_lines[m_last].str();
        return true;
    }

    struct Field
    {
        std::wstring text;
        bool quoted = false;
    };

    Field NextField(size_t& pos, bool& atEnd)
    {
        Field field;
        size_t p = pos;
        // Blanks are skipped only to look for an opening quote. Stopping at a delimiter keeps an
        // empty tab-separated field from running into the next one.
        while (p < m_text.size() && IsBlank(m_text[p]) && !DelimiterAt(p))
            ++p;
        const Closing closing = p < m_text.size() && m_text[p] == Quote ? FindClosing(p + 1) : Closing::Never;
        if (closing != Closing::Never)
        {
            field.quoted = true;
            size_t q = p + 1;
            for (;;)
            {
                // The text ran out inside the quotes. FindClosing has already established that a
                // later line closes the field, so taking lines one by one reaches that quote.
                if (q >= m_text.size())
                {
                    if (!TakeNextLine())
                        break;
                    continue;
                }
                if (m_text[q] == Quote)
                {
                    // A doubled quote adds one quote to the field and reading goes on; a single
                    // one closes it.
                    if (q + 1 < m_text.size() && m_text[q + 1] == Quote)
                    {
                        field.text += Quote;
                        q += 2;
                        continue;
                    }
                    ++q;
                    break;
                }
                field.text += m_text[q++];
            }
            // Text after the closing quote up to the delimiter stays part of the field.
            size_t end = q;
            while (end < m_text.size() && !DelimiterAt(end))
                ++end;
            std::wstring rest = m_text.substr(q, end - q);
            // "12" x4 before a delimiter gives the field 12 x4.
            field.text += rest;
            p = end;
        }
        else
        {
            // The field starts at pos, not at p, so leading blanks are still in it until Clean
            // trims them. An opening quote that never closes also comes here: "abc,d cut at commas
            // gives "abc and d.
            size_t end = pos;
            while (end < m_text.size() && !DelimiterAt(end))
                ++end;
            field.text = m_text.substr(pos, end - pos);
            p = end;
        }
        // Otherwise p stands on a delimiter, and the next field starts just behind it.
        if (p >= m_text.size())
            atEnd = true;
        else
            pos = p + m_delimiter.size();
        return field;
    }

    CString Clean(Field field) const
    {
        CString text(std::move(field.text));
        text.Trim();
        // Double quotes in a quoted field were already resolved by NextField, and stripping again
        // would remove quotes that belong to the text. Only wrapping apostrophes are still taken
        // off.
        if (!field.quoted)
            StripFieldQuotes(text);
        else if (text.GetLength() >= 2 && text[0] == Apostrophe &&
                 text.ReverseFind(Apostrophe) == text.GetLength() - 1)
            text = text.Mid(1, text.GetLength() - 2);
        // Trimmed a second time because removing quotes or apostrophes can expose blanks that
        // stood inside them.
        text.Trim();
        if (m_spec.stripAfterAt)
        {
            const int at = text.Find(L'@');
            if (at >= 0)
                text = text.Left(at);
        }
        if (text.GetLength() > MaxImportFieldLength)
            text = text.Left(MaxImportFieldLength);
        return text;
    }

    const DelimiterSpec& m_spec;
    std::wstring m_delimiter;
    const std::vector<CString>& m_lines;
    const std::vector<size_t>* m_nextQuote;
    std::wstring m_text;
    size_t m_last = 0;
};
} // namespace

void StripFieldQuotes(CString& field)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (field.GetLength() >= 2 && field[0] == Quote && field.ReverseFind(Quote) == field.GetLength() - 1)
        field = field.Mid(1, field.GetLength() - 2);
    // One pass can leave new pairs behind: four quotes in a row become two, then one. The loop
    // therefore reduces a run of any length to a single quote.
    while (field.Find(L"\"\"") >= 0)
        field.Replace(L"\"\"", L"\"");
    if (field.GetLength() >= 2 && field[0] == Apostrophe &&
        field.ReverseFind(Apostrophe) == field.GetLength() - 1)
        field = field.Mid(1, field.GetLength() - 2);
}

ParsedFieldRecord SplitDelimitedLine(const DelimiterSpec& spec, const CString& line)
{
    // A named local, because the cutter keeps a reference to the lines while it works.
    const std::vector<CString> lines{line};
    RecordCutter cutter(spec, lines, nullptr);
    size_t last = 0;
    return cutter.Cut(0, last);
}

std::vector<SourceRecord> SplitSourceLines(const DelimiterSpec& spec, const std::vector<CString>& lines)
{
    const std::vector<size_t> nextQuote = NextQuoteLines(lines);
    RecordCutter cutter(spec, lines, &nextQuote);
    std::vector<SourceRecord> records;
    records.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        size_t last = i;
        SourceRecord record;
        record.fields = cutter.Cut(i, last);
        record.lineNumber = static_cast<int>(i + 1);
        records.push_back(std::move(record));
        i = last;
    }
    return records;
}

void ReadHeaderAndExamples(const std::vector<SourceRecord>& records, std::vector<CString>& header,
                           std::vector<CString>& examples)
{
    header.clear();
    examples.clear();
    if (records.empty())
        return;
    for (const CParseField& cell : records.front().fields.GetCells())
        header.push_back(cell.m_text);
    examples.assign(header.size(), CString());
    // Remembers which columns have their example, so that the first non-empty text wins and later
    // rows do not replace it.
    std::vector<bool> filled(header.size(), false);
    for (size_t r = 1; r < records.size(); ++r)
    {
        const ParsedFieldRecord& fields = records[r].fields;
        for (size_t k = 0; k < fields.GetCellCount(); ++k)
        {
            // A row wider than the header adds a column with an empty title. The three lists grow
            // together so that index k is valid in each; k rises by one, so one new entry is
            // enough.
            if (k >= header.size())
            {
                header.emplace_back();
                examples.emplace_back();
                filled.push_back(false);
            }
            if (!filled[k] && !fields.GetCell(k).m_text.IsEmpty())
            {
                examples[k] = fields.GetCell(k).m_text;
                filled[k] = true;
            }
        }
    }
}

void ReadHeaderAndExamples(const DelimiterSpec& spec, const std::vector<CString>& lines,
                           std::vector<CString>& header, std::vector<CString>& examples)
{
    ReadHeaderAndExamples(SplitSourceLines(spec, lines), header, examples);
}
