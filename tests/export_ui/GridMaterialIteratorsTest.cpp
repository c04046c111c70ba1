// The raw-materials export's iterators over a grid's columns: rows of materials in list order,
// materials without rows skipped, grid columns before the material's own fields, a removed
// column answered by the material.
#include "export/ui/GridMaterialIterators.h"
#include "commands/GDMStorage.h"

#include <gtest/gtest.h>

namespace
{
// The smallest row the grid columns can work on; its one text is enough to tell the rows apart in
// the output.
struct StockRow
{
    CString size;
};

// Plays the material that owns rows. GetStockRows hands out a reference to the list, so the board
// must live as long as someone walks it; the shared pointers in the tests see to that.
struct Board
{
    CString name;
    std::vector<std::shared_ptr<StockRow>> rows;
    const std::vector<std::shared_ptr<StockRow>>& GetStockRows() const { return rows; }
};

using RowStorage = GDMStorageSP<StockRow>;

// A grid column showing the row's size under a field id.
class SizeColumn : public CGridColumnInfo<StockRow, RowStorage>
{
public:
    // The field id is given from outside, so the same class can serve as two different columns
    // over the same rows.
    explicit SizeColumn(int fieldId) : m_fieldId(fieldId) {}
    int GetFieldId() const override { return m_fieldId; }
    void GetFieldValue(const Row& row, CParseField& field) const override
    {
        // The "col:" mark shows that a grid column gave the text. The material's own answer is
        // marked " own:", so the expected lines reveal which of the two was asked.
        field.m_text = L"col:" + row->size;
    }
    // The copy keeps the field id and so answers for the same field as the column it came from.
    std::unique_ptr<CGridColumnInfo> Clone() const override
    {
        return std::make_unique<SizeColumn>(m_fieldId);
    }
    CString GetHeaderText() const override { return L"Size"; }
    // Treats all rows as equal. Together with the empty FillCell and the refusing SetFromField it
    // completes the interface; the tests here look at field texts alone.
    int Compare(const Row&, const Row&) const override { return 0; }
    void FillCell(const Row&, CUGCell*) const override {}
    bool SetFromField(const Row&, const CParseField&, unsigned) override { return false; }

private:
    int m_fieldId;
};

// Answered by the board's own callback in the first test and by a grid column in the second, so
// both sources are tried for one id.
constexpr int IteratedNameField = 12;
constexpr int SizeField = 30;
// Has a column at first, which the first test removes so that the material has to answer in its
// place.
constexpr int NominalField = 28;
constexpr int CodeField = 54;

// Reads an iterator to its end: one line for each position, with one text for each field in the
// order given. IsDone is tested before the first read, so an iterator that starts at its end gives
// no lines. The iterator is used up afterwards.
std::vector<std::vector<CString>> Walk(IteratorStrategy& iterator, std::initializer_list<int> fields)
{
    std::vector<std::vector<CString>> lines;
    for (; !iterator.IsDone(); iterator.Next())
    {
        std::vector<CString> line;
        for (int field : fields)
            line.push_back(iterator.FieldText(field));
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST(GridMaterialIterators, StockRowsFollowTheListSkippingMaterialsWithoutRows)
{
    auto row = [](const wchar_t* size) { return std::make_shared<StockRow>(StockRow{size}); };
    // Boards without rows stand first, in the middle and last, so the iterator must skip them when
    // it starts, between two materials and after the last row. Five boards with three rows between
    // them make three lines.
    const std::vector<std::shared_ptr<Board>> boards = {
        std::make_shared<Board>(Board{L"Empty", {}}),
        std::make_shared<Board>(Board{L"Oak", {row(L"1x4"), row(L"1x6")}}),
        std::make_shared<Board>(Board{L"None", {}}),
        std::make_shared<Board>(Board{L"Ash", {row(L"2x4")}}),
        std::make_shared<Board>(Board{L"Last", {}}),
    };
    SizeColumn size(SizeField);
    SizeColumn nominal(NominalField);
    // The map is built from pointers to the two local columns, so these are declared before it.
    GridColumnMap<StockRow, RowStorage> columns(
        std::vector<CGridColumnInfo<StockRow, RowStorage>*>{&size, &nominal});
    // Field 28 now has no column although one was given. Without this line the third text of each
    // expected line would begin with "col:" and not " own:".
    columns.Remove(NominalField);
    GridStockRowIterator<Board, StockRow, RowStorage> iterator(
        boards, columns,
        [](const Board& board, const std::shared_ptr<StockRow>& r, int field, CString& text) {
            // The callback's bool says whether it knows the field. It fills text and returns true
            // for the name and the nominal size, and returns false for the rest, which comes out
            // as an empty text.
            if (field == IteratedNameField)
                text = board.name;
            else if (field == NominalField)
                text = L" own:" + r->size;
            else
                return false;
            return true;
        });
    // The four fields take four routes: the name from the board, the size from its column, the
    // nominal size from the board since its column is gone, and 99 from nobody.
    const auto lines = Walk(iterator, {IteratedNameField, SizeField, NominalField, 99});
    // Oak gives two lines because it has two rows, with its name repeated on both; the order is
    // that of the boards and, within a board, of its rows.
    const std::vector<std::vector<CString>> expected = {
        {L"Oak", L"col:1x4", L" own:1x4", L""},
        {L"Oak", L"col:1x6", L" own:1x6", L""},
        {L"Ash", L"col:2x4", L" own:2x4", L""},
    };
    EXPECT_EQ(lines, expected);

    // With no material at all the iterator must be done as soon as it is built, before a call to
    // Next.
    const std::vector<std::shared_ptr<Board>> empty;
    GridStockRowIterator<Board, StockRow, RowStorage> none(empty, columns,
                                                           [](auto&, auto&, int, CString&) { return false; });
    EXPECT_TRUE(none.IsDone());
    // A list that is not empty but has no rows must end the same way: the search for a first row
    // runs past the last board.
    const std::vector<std::shared_ptr<Board>> rowless = {std::make_shared<Board>(Board{L"A", {}})};
    GridStockRowIterator<Board, StockRow, RowStorage> noRows(
        rowless, columns, [](auto&, auto&, int, CString&) { return false; });
    EXPECT_TRUE(noRows.IsDone());
}

// Here the material is itself the row, so there is no inner list: two items give two lines.
TEST(GridMaterialIterators, ItemsAreOneLineEachWithTheKindsOwnFields)
{
    struct Item
    {
        CString name;
    };
    using ItemStorage = GDMStorageSP<Item>;
    // Supplies the item's name from a column, where the stock row test took it from the callback.
    class NameColumn : public CGridColumnInfo<Item, ItemStorage>
    {
    public:
        int GetFieldId() const override { return IteratedNameField; }
        void GetFieldValue(const Row& row, CParseField& field) const override { field.m_text = row->name; }
        std::unique_ptr<CGridColumnInfo> Clone() const override { return std::make_unique<NameColumn>(); }
        CString GetHeaderText() const override { return L"Item"; }
        int Compare(const Row&, const Row&) const override { return 0; }
        void FillCell(const Row&, CUGCell*) const override {}
        bool SetFromField(const Row&, const CParseField&, unsigned) override { return false; }
    };
    NameColumn name;
    const std::vector<std::shared_ptr<Item>> items = {std::make_shared<Item>(Item{L"Hinge"}),
                                                      std::make_shared<Item>(Item{L"Pull"})};
    // The callback gets the item without a row, as an item line has nothing below it.
    GridItemIterator<Item, ItemStorage> iterator(
        items, GridColumnMap<Item, ItemStorage>(std::vector<CGridColumnInfo<Item, ItemStorage>*>{&name}),
        [](const Item&, int field, CString& text) {
            // Field 11 has no column in the map, so it falls to the callback, which gives the same
            // kind text for both items.
            if (field != 11)
                return false;
            text = L"Other Items";
            return true;
        });
    // SizeField is known neither to the column nor to the callback here, so its text stays empty.
    const auto lines = Walk(iterator, {11, IteratedNameField, SizeField});
    const std::vector<std::vector<CString>> expected = {{L"Other Items", L"Hinge", L""},
                                                        {L"Other Items", L"Pull", L""}};
    EXPECT_EQ(lines, expected);
}

// The banding grid's columns read any self-describing row; the banding list holds the derived
// materials.
TEST(GridMaterialIterators, ItemsReadThroughTheColumnsOfTheirBaseRowKind)
{
    // The base kind the column is written for. It offers just a virtual description, so a column
    // over it needs no knowledge of the derived material.
    struct Source
    {
        virtual ~Source() = default;
        virtual CString Describe() const = 0;
    };
    // Derived from Source, with the code as its description. The list below holds this type and
    // not the base.
    struct Banding : Source
    {
        explicit Banding(CString c) : code(std::move(c)) {}
        CString Describe() const override { return code; }
        CString code;
    };
    using BaseStorage = GDMStorageSP<Source>;
    // Works on shared pointers to Source, so the iterator has to convert each banding pointer to
    // its base before the column can read it.
    class DescribeColumn : public CGridColumnInfo<Source, BaseStorage>
    {
    public:
        int GetFieldId() const override { return CodeField; }
        void GetFieldValue(const Row& row, CParseField& field) const override
        {
            field.m_text = row->Describe();
        }
        std::unique_ptr<CGridColumnInfo> Clone() const override { return std::make_unique<DescribeColumn>(); }
        CString GetHeaderText() const override { return L"Code"; }
        int Compare(const Row&, const Row&) const override { return 0; }
        void FillCell(const Row&, CUGCell*) const override {}
        bool SetFromField(const Row&, const CParseField&, unsigned) override { return false; }
    };
    DescribeColumn code;
    // A vector of derived pointers is not itself convertible to a vector of base pointers, even
    // though the single pointers are; this is the mix of types that Items has to accept.
    const std::vector<std::shared_ptr<Banding>> bandings = {std::make_shared<Banding>(L"PVC-1"),
                                                            std::make_shared<Banding>(L"OAK-2")};
    // Items takes the raw columns, the list and a kind bit, and returns the iterator by pointer,
    // hence the dereference when it is walked.
    const auto iterator =
        GridMaterialIterators::Items(std::vector<CGridColumnInfo<Source, BaseStorage>*>{&code}, bandings,
                                     GridMaterialIterators::BandingBit);
    // The kind's name comes from the bit passed above, the code from the base column through the
    // virtual call, and the size from nobody.
    const auto lines = Walk(*iterator, {GridMaterialIterators::MaterialTypeField, CodeField, SizeField});
    const std::vector<std::vector<CString>> expected = {{L"Banding", L"PVC-1", L""},
                                                        {L"Banding", L"OAK-2", L""}};
    EXPECT_EQ(lines, expected);
}
