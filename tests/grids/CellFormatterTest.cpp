#include "grids/CellResultCode.h"
#include "grids/ICellFormatter.h"

#include "foundation/CParseField.h"
#include "platform/grid/CUGCell.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A row that keeps its fields as texts; numbers are the texts read as numbers.
class TextRow : public IGridSource
{
public:
    std::map<int, CString> fields;
    int stores = 0;

    int GetRowTag() const override { return 0; }
    std::unique_ptr<IGridSource> Clone() const override { return std::make_unique<TextRow>(*this); }
    std::shared_ptr<IGridSource> CreateLike() override { return std::make_shared<TextRow>(); }
    bool CanEditField(int, IDoc*, bool) override { return true; }
    bool CanDelete(IDoc*) override { return true; }
    bool IsPinned(IDoc*) override { return false; }
    void PrepareForInsert() override {}
    CString GetText(int fieldId) const override
    {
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

constexpr int kField = 12;
constexpr int kNotes = 61;
} // namespace

TEST(CellFormatterTest, ACheckBoxIsCheckedOnlyForTheTextOne)
{
    const BoolCellFormatter formatter;
    const std::pair<const wchar_t*, bool> cases[] = {{L"1", true},     {L"0", false},  {L"-1", false},
                                                     {L"true", false}, {L"1 ", false}, {L"", false}};
    for (const auto& [text, checked] : cases)
    {
        TextRow row;
        row.fields[kField] = text;
        CUGCell cell;
        formatter.FillCell(row, cell, kField);
        EXPECT_EQ(cell.GetCellType(), UGCT_CHECKBOX);
        EXPECT_EQ(cell.IsChecked(), checked) << CString(text).str().size();
    }
    TextRow row;
    CUGCell cell;
    cell.SetNumber(1.0);
    EXPECT_EQ(formatter.SetFromCell(row, cell, kField, nullptr), CellResultCode::Changed);
    EXPECT_EQ(row.GetText(kField), CString(L"1"));
}

TEST(CellFormatterTest, TypedTextLosesLineFeedsAndRetypingChangesNothing)
{
    const TextCellFormatter text;
    TextRow row;
    row.fields[kField] = L"Oak";
    EXPECT_EQ(text.SetFromText(row, L"Oak", kField, nullptr), CellResultCode::Unchanged);
    EXPECT_EQ(row.stores, 0);
    EXPECT_EQ(text.SetFromText(row, L"two\r\nlines\n", kField, nullptr), CellResultCode::Changed);
    EXPECT_EQ(row.GetText(kField), CString(L"two\rlines"));

    const DropListCellFormatter list(nullptr, L"Oak\nPine\n");
    CUGCell chosen;
    chosen.SetText(L"two\rlines");
    EXPECT_EQ(list.SetFromCell(row, chosen, kField, nullptr), CellResultCode::Unchanged);
    chosen.SetText(L"Pine");
    EXPECT_EQ(list.SetFromCell(row, chosen, kField, nullptr), CellResultCode::Changed);
    CUGCell filled;
    list.FillCell(row, filled, kField);
    EXPECT_EQ(filled.GetCellType(), UGCT_DROPLIST);
    EXPECT_EQ(filled.GetLabelText(), CString(L"Oak\nPine\n"));
    EXPECT_EQ(filled.GetCellTypeEx(), UGCT_DROPLISTHIDEBUTTON);
}

TEST(CellFormatterTest, TextsSortNaturallyAndNumbersByTheirExactValue)
{
    const TextCellFormatter text;
    const MoneyCellFormatter money;
    TextRow a, b;
    a.fields[kField] = L"Shelf 2";
    b.fields[kField] = L"shelf 10";
    EXPECT_LT(text.Compare(a, b, kField), 0);
    a.fields[kField] = L"1.00001";
    b.fields[kField] = L"1.00002";
    EXPECT_EQ(money.Compare(a, b, kField), -1);
    EXPECT_EQ(money.Compare(b, a, kField), 1);
    EXPECT_EQ(money.Compare(a, a, kField), 0);
}

TEST(CellFormatterTest, ANoteMarksTheCellOnlyWhenThereIsOne)
{
    TextCellWithNotesFormatter formatter(kNotes);
    constexpr int kNoteType = 5;
    formatter.SetNoteCellType(kNoteType);
    TextRow row;
    row.fields[kField] = L"Oak";
    CUGCell plain;
    formatter.FillCell(row, plain, kField);
    EXPECT_EQ(plain.GetCellType(), UGCT_NORMAL);
    row.fields[kNotes] = L"knots";
    CUGCell noted;
    formatter.FillCell(row, noted, kField);
    EXPECT_EQ(noted.GetCellType(), kNoteType);
    EXPECT_EQ(noted.GetLabelText(), CString(L"knots"));
    EXPECT_EQ(noted.GetText(), CString(L"Oak"));
}
