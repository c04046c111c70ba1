#pragma once

#include "foundation/CParseField.h"
#include "platform/core/CString.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CArchive;
class CDimension;

// Where an import field's text came from.
enum FieldSource
{
    FromColumn = 0,
    ColumnMissing = 1,
    NotImported = 2,
    BlankColumn = 3,
    Generated = 4
};

// The typed readings of a field: the number when the field carries one, else its text read the way
// the C runtime's _wtoi/_wtol/_wtof read text (leading blanks, sign, digits, 0 when none).
namespace ParseFieldValue
{
int AsInt(const CParseField& field);
int AsLong(const CParseField& field);
double AsDouble(const CParseField& field);
bool AsBool(const CParseField& field);
// The whole text, ignoring case, is one of yes, the translated "Yes", true, ok, 1 or -1.
bool TextIsTrue(const CString& text);
void SetBool(CParseField& field, bool value);

// The stored form: text, second text, number, flags, reserved integer, extra text. The column,
// alignment, hidden flag and source status are not stored.
void Store(CArchive& ar, const CParseField& field);
void Load(CArchive& ar, CParseField& field);
// The fewest bytes a stored field takes (three empty strings, the number and two integers).
inline constexpr size_t MinStoredBytes = 3 + 8 + 4 + 4;
} // namespace ParseFieldValue

// A row of fields: the cells of a grid row or of a split import line, and the typed values one
// object writes and reads back in order.
class ParsedFieldRecord
{
public:
    ParsedFieldRecord() = default;
    explicit ParsedFieldRecord(size_t cellCount) : m_cells(cellCount) {}

    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    void AddCell(const CParseField& field) { m_cells.push_back(field); }
    void ReserveCells(size_t count) { m_cells.reserve(count); }
    size_t GetCellCount() const { return m_cells.size(); }
    const CParseField& GetCell(size_t index) const { return m_cells[index]; }
    CParseField& GetCell(size_t index) { return m_cells[index]; }
    const std::vector<CParseField>& GetCells() const { return m_cells; }
    const std::vector<CParseField>& GetValues() const { return m_values; }
    // Every cell text is empty (a line of blanks or empty quotes).
    bool IsBlank() const;
    void Clear();

    void AddBool(bool value);
    void AddText(const CString& text);
    void AddDouble(double value);
    void AddDimension(const CDimension& value);
    void AddValue(const CParseField& field) { m_values.push_back(field); }

    // Each reads the value at the index; false, output untouched, when the index is past the end.
    // ReadBool, ReadInt and ReadDimension advance the index always; ReadLong and ReadText only when
    // a value was read.
    bool ReadBool(bool& out, size_t& index) const;
    bool ReadInt(int& out, size_t& index) const;
    bool ReadLong(int& out, size_t& index) const;
    bool ReadText(CString& out, size_t& index) const;
    bool ReadDimension(CDimension& out, size_t& index) const;
    bool GetValue(CParseField& out, size_t index) const;

    // The texts of the visible cells ordered by column index (stable).
    std::vector<CString> GetVisibleTexts() const;

    void Store(CArchive& ar) const;
    // A count larger than fieldLimit fields is refused as a damaged archive, before anything is
    // made of it, so foreign data cannot claim memory it does not carry.
    void Load(CArchive& ar, size_t fieldLimit = std::numeric_limits<size_t>::max());

private:
    int m_tag = 0;
    std::vector<CParseField> m_cells;
    std::vector<CParseField> m_values;
};

std::vector<std::vector<CString>> RowsToTextTable(const std::vector<ParsedFieldRecord>& rows);
void AppendTextRow(std::vector<ParsedFieldRecord>& rows, const CString& text);
void AppendTwoTextRow(std::vector<ParsedFieldRecord>& rows, const CString& first, const CString& second);
