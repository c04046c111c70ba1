/*
 * Tests how cell formatters carry a field between a row and a grid cell, in both directions, and
 * how they compare two rows. The row behind them is a map from field number to text, so a test can
 * set any content and read back exactly what a formatter stored. A counter in the row tells a real
 * store from one the formatter held back.
 */
#include "grids/CellResultCode.h"
#include "grids/ICellFormatter.h"

#include "foundation/CParseField.h"
#include "platform/grid/CUGCell.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A row that keeps its fields as texts; numbers are the texts read as numbers.
class FormattedRow : public IGridSource
{
public:
    std::map<int, CString> fields;
    // Counts the SetFromText calls, so a test can show that retyping the same text never reaches
    // the row.
    int stores = 0;

    int GetRowTag() const override { return 0; }
    std::unique_ptr<IGridSource> Clone() const override { return std::make_unique<FormattedRow>(*this); }
    std::shared_ptr<IGridSource> CreateLike() override { return std::make_shared<FormattedRow>(); }
    bool CanEditField(int, IDoc*, bool) override { return true; }
    bool CanDelete(IDoc*) override { return true; }
    bool IsPinned(IDoc*) override { return false; }
    void PrepareForInsert() override {}
    CString GetText(int fieldId) const override
    {
        // A field that was never set reads as empty text, and through GetNumber as 0. The lookup
        // uses find because the method is const and must not add an entry.
        const auto found = fields.find(fieldId);
        return found == fields.end() ? CString() : found->second;
    }
    double GetNumber(int fieldId) const override
    {
        return std::wcstod(GetText(fieldId).GetString(), nullptr);
    }
    bool SetFromField(int fieldId, const CParseField& field, UINT) override
    {
        fields[fieldId] = field.m_text;
        return true;
    }
    int SetFromText(int fieldId, const CString& text, const std::shared_ptr<IGridSource>&) override
    {
        ++stores;
        fields[fieldId] = text;
        return CellResultCode::Changed;
    }
    void GetFieldValue(int fieldId, CParseField& field) const override { field.m_text = GetText(fieldId); }
    uint64_t GetHintFlags() const override { return 0; }
    uint64_t GetHintFlags2() const override { return 0; }
};

constexpr int kFormattedField = 12;
constexpr int kFormattedNotes = 61;
} // namespace

TEST(CellFormatterTest, ACheckBoxIsCheckedOnlyForTheTextOne)
{
    const BoolCellFormatter formatter;
    // The match is exact: "-1" and "true" do not count as checked, and neither does "1 " with its
    // trailing space.
    const std::pair<const wchar_t*, bool> cases[] = {{L"1", true},     {L"0", false},  {L"-1", false},
                                                     {L"true", false}, {L"1 ", false}, {L"", false}};
    for (const auto& [text, checked] : cases)
    {
        FormattedRow row;
        row.fields[kFormattedField] = text;
        CUGCell cell;
        formatter.FillCell(row, cell, kFormattedField);
        EXPECT_EQ(cell.GetCellType(), UGCT_CHECKBOX);
        EXPECT_EQ(cell.IsChecked(), checked) << CString(text).str().size();
    }
    FormattedRow row;
    CUGCell cell;
    // The way back goes through a number: 1.0 in the cell is stored as the text "1", the one text
    // that FillCell shows as checked.
    cell.SetNumber(1.0);
    EXPECT_EQ(formatter.SetFromCell(row, cell, kFormattedField, nullptr), CellResultCode::Changed);
    EXPECT_EQ(row.GetText(kFormattedField), CString(L"1"));
}

TEST(CellFormatterTest, TypedTextLosesLineFeedsAndRetypingChangesNothing)
{
    const TextCellFormatter text;
    FormattedRow row;
    row.fields[kFormattedField] = L"Oak";
    EXPECT_EQ(text.SetFromText(row, L"Oak", kFormattedField, nullptr), CellResultCode::Unchanged);
    EXPECT_EQ(row.stores, 0);
    // Both line feeds go and the carriage return stays, so "two\r\nlines\n" is stored as
    // "two\rlines".
    EXPECT_EQ(text.SetFromText(row, L"two\r\nlines\n", kFormattedField, nullptr), CellResultCode::Changed);
    EXPECT_EQ(row.GetText(kFormattedField), CString(L"two\rlines"));

    // The list's choices are one text with a newline after each choice, which FillCell hands to
    // the cell as its label.
    const DropListCellFormatter list(nullptr, L"Oak\nPine\n");
    CUGCell chosen;
    chosen.SetText(L"two\rlines");
    // The row already holds this text, so choosing it again is no change, even though it is not
    // among the list's choices.
    EXPECT_EQ(list.SetFromCell(row, chosen, kFormattedField, nullptr), CellResultCode::Unchanged);
    chosen.SetText(L"Pine");
    EXPECT_EQ(list.SetFromCell(row, chosen, kFormattedField, nullptr), CellResultCode::Changed);
    CUGCell filled;
    list.FillCell(row, filled, kFormattedField);
    EXPECT_EQ(filled.GetCellType(), UGCT_DROPLIST);
    EXPECT_EQ(filled.GetLabelText(), CString(L"Oak\nPine\n"));
    EXPECT_EQ(filled.GetCellTypeEx(), UGCT_DROPLISTHIDEBUTTON);
}

TEST(CellFormatterTest, TextsSortNaturallyAndNumbersByTheirExactValue)
{
    const TextCellFormatter text;
    const MoneyCellFormatter money;
    FormattedRow a, b;
    // The digits compare as numbers and case is ignored, so 2 comes before 10; a plain character
    // comparison would put "shelf 10" first.
    a.fields[kFormattedField] = L"Shelf 2";
    b.fields[kFormattedField] = L"shelf 10";
    EXPECT_LT(text.Compare(a, b, kFormattedField), 0);
    // The two amounts differ in the fifth decimal only, so comparing them rounded to cents would
    // call them equal.
    a.fields[kFormattedField] = L"1.00001";
    b.fields[kFormattedField] = L"1.00002";
    EXPECT_EQ(money.Compare(a, b, kFormattedField), -1);
    EXPECT_EQ(money.Compare(b, a, kFormattedField), 1);
    EXPECT_EQ(money.Compare(a, a, kFormattedField), 0);
}

TEST(CellFormatterTest, ANoteMarksTheCellOnlyWhenThereIsOne)
{
    TextCellWithNotesFormatter formatter(kFormattedNotes);
    // An arbitrary cell type number; the test needs just one that differs from the normal type.
    constexpr int kNoteType = 5;
    formatter.SetNoteCellType(kNoteType);
    FormattedRow row;
    row.fields[kFormattedField] = L"Oak";
    // The notes field is not set yet, so it reads as empty and the cell keeps its normal type.
    CUGCell plain;
    formatter.FillCell(row, plain, kFormattedField);
    EXPECT_EQ(plain.GetCellType(), UGCT_NORMAL);
    row.fields[kFormattedNotes] = L"knots";
    CUGCell noted;
    formatter.FillCell(row, noted, kFormattedField);
    EXPECT_EQ(noted.GetCellType(), kNoteType);
    // The note goes into the label and the field's own text stays in the cell, so neither replaces
    // the other.
    EXPECT_EQ(noted.GetLabelText(), CString(L"knots"));
    EXPECT_EQ(noted.GetText(), CString(L"Oak"));
}
