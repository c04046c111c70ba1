/*
 * Converts rows of parsed fields to and from what the clipboard carries. Copying builds
 * tab-separated text for other programs and, when a format name is given, a binary block that
 * keeps the rows in stored form; both are placed in one call. Pasting reads only the binary block,
 * never the text. BuildRowBlock and ReadRowBlock must agree on the layout: an int row count
 * followed by the stored rows.
 */
#include "import/CClipboardParser.h"

#include "import/IImportClipboard.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

CString QuoteClipboardField(const CString& text, const CString& separator)
{
    if (text.Find(separator) < 0 && text.FindOneOf(L"\"\r\n") < 0)
        return text;
    CString quoted = text;
    // Quotes are doubled before the outer pair is added, so the outer pair stays single: 3" oak
    // becomes "3"" oak".
    quoted.Replace(L"\"", L"\"\"");
    return L"\"" + quoted + L"\"";
}

namespace CClipboardParser
{
CString BuildText(const std::vector<ParsedFieldRecord>& rows)
{
    const CString tab = L"\t";
    CString text;
    for (const ParsedFieldRecord& row : rows)
    {
        const std::vector<CString> cells = row.GetVisibleTexts();
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (i > 0)
                text += tab;
            text += QuoteClipboardField(cells[i], tab);
        }
        text += L"\r\n";
    }
    return text;
}

std::vector<uint8_t> BuildRowBlock(const std::vector<ParsedFieldRecord>& rows, bool skipFirstRow)
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file's length is read, so that data still
        // buffered in the archive has reached the file.
        CArchive ar(&file, CArchive::store);
        // The count written has to match the rows that follow: five rows with the first skipped
        // store 4. An empty list stores 0, and the subtraction cannot wrap.
        const size_t first = skipFirstRow && !rows.empty() ? 1 : 0;
        ar << static_cast<int>(rows.size() - first);
        for (size_t i = first; i < rows.size(); ++i)
            rows[i].Store(ar);
    }
    std::vector<uint8_t> block(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(block.data(), static_cast<UINT>(block.size()));
    return block;
}

bool ReadRowBlock(const std::vector<uint8_t>& block, std::vector<ParsedFieldRecord>& rows)
{
    std::vector<uint8_t> bytes = block;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try
    {
        CArchive ar(&file, CArchive::load);
        int count = 0;
        ar >> count;
        // Every row takes at least its three counts, so a count the block cannot hold is refused.
        constexpr size_t MinRowBytes = 12;
        // The bound is checked before any row is loaded: a block of 120 bytes can hold at most 10
        // rows, so a count of 11 is refused.
        if (count < 0 || static_cast<size_t>(count) > bytes.size() / MinRowBytes)
            return false;
        for (int i = 0; i < count; ++i)
        {
            ParsedFieldRecord row;
            // The second argument limits what a row may claim to hold, derived from the block's
            // size in the same way as the row count.
            row.Load(ar, bytes.size() / ParseFieldValue::MinStoredBytes);
            rows.push_back(std::move(row));
        }
        return true;
    }
    catch (const CException&)
    {
        return false;
    }
}

bool CopyRowsToClipboard(IImportClipboard& clipboard, const std::vector<ParsedFieldRecord>& rows,
                         bool skipFirstRow, const CString& formatName)
{
    // The text holds every row even when skipFirstRow is set; only the private block leaves the
    // first one out.
    const CString text = BuildText(rows);
    const std::vector<uint8_t> block =
        formatName.IsEmpty() ? std::vector<uint8_t>() : BuildRowBlock(rows, skipFirstRow);
    return clipboard.Place(text, formatName, block);
}

bool GetRowsFromClipboard(IImportClipboard& clipboard, std::vector<ParsedFieldRecord>& rows,
                          const CString& formatName)
{
    std::vector<uint8_t> block;
    if (!clipboard.HasFormat(formatName) || !clipboard.ReadFormat(formatName, block))
        return false;
    return ReadRowBlock(block, rows);
}
} // namespace CClipboardParser
