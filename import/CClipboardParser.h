#pragma once

#include "import/ParsedFieldRecord.h"

#include <cstdint>
#include <vector>

class IImportClipboard;

// Rows of fields on the clipboard: tab-separated text any program pastes and, for the program's
// own grids, a private format that keeps the typed values.
namespace CClipboardParser
{
// Each row's visible texts, quoted where needed and joined by tabs, each row ended by CR LF.
CString BuildText(const std::vector<ParsedFieldRecord>& rows);
// The private block: the row count, then each row; the first row left out when asked.
std::vector<uint8_t> BuildRowBlock(const std::vector<ParsedFieldRecord>& rows, bool skipFirstRow);
// Appends the rows of a block; false at the first that cannot be read (those before it stay).
bool ReadRowBlock(const std::vector<uint8_t>& block, std::vector<ParsedFieldRecord>& rows);

bool CopyRowsToClipboard(IImportClipboard& clipboard, const std::vector<ParsedFieldRecord>& rows,
                         bool skipFirstRow, const CString& formatName);
bool GetRowsFromClipboard(IImportClipboard& clipboard, std::vector<ParsedFieldRecord>& rows,
                          const CString& formatName);
} // namespace CClipboardParser

// A field as delimited text writes it: in double quotes, inner quotes doubled, when it holds the
// separator, a quote or a line break (so a note with a line break keeps its row whole).
CString QuoteClipboardField(const CString& text, const CString& separator);

// The registered names of the grids' private row formats.
namespace ClipboardFormatName
{
inline constexpr const wchar_t* MilledParts = L"PKX_MILLED_PART";
inline constexpr const wchar_t* OtherItems = L"PKX_NONMILLED_PART";
inline constexpr const wchar_t* LaborParts = L"PKX_LABOR_PART";
inline constexpr const wchar_t* Banding = L"PKX_BANDINGSC";
inline constexpr const wchar_t* SheetGoodRows = L"PKX_SGSIZECOST";
inline constexpr const wchar_t* DimLumberRows = L"PKX_DLSIZECOST";
inline constexpr const wchar_t* RoughLumberRows = L"PKX_RLSIZECOST";
inline constexpr const wchar_t* OtherItemRows = L"PKX_NMSIZECOST";
inline constexpr const wchar_t* LaborRows = L"PKX_LABORCOST";
} // namespace ClipboardFormatName
