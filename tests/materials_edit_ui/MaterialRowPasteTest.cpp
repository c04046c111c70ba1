// Reading the labor and other-items grids' rows back from the clipboard: good, damaged and
// foreign clipboard contents, and rows a column refuses.
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/NamesOf.h"

#include "commands/CmdHistory.h"
#include "commands/GDMStorage.h"
#include "materials/NMCategory.h"
#include "materials_edit/ui/MaterialRowPaste.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

namespace
{
// The two grids need different formats, so that rows copied from one are not taken for rows of the
// other.
constexpr unsigned LaborFormat = 0xC101;
constexpr unsigned OtherFormat = 0xC102;

// Holds at most one private text under one format, both set directly by the tests. Put and GetText
// report failure, so a paste can succeed only through the private form.
class FakeClipboard : public IGridClipboard
{
public:
    bool Put(const CString&, unsigned, const CString&) override { return false; }
    bool GetPrivate(unsigned format, CString& text) override
    {
        // No content and content of another format look the same to the caller: false, with text
        // left as it was.
        if (!privateText || format != privateFormat)
            return false;
        text = *privateText;
        return true;
    }
    bool GetText(CString&) override { return false; }

    unsigned privateFormat = LaborFormat;
    std::optional<CString> privateText;
};

template <class M>
using Storage = GDMStorageSP<M>;

// A column of a name, or of a cost that must be a number, as a grid's columns parse pasted fields.
template <class M>
class PasteColumn : public CGridColumnInfo<M, Storage<M>>
{
public:
    using Row = typename Storage<M>::ItemRef;
    explicit PasteColumn(bool cost) : m_cost(cost) {}

    int GetFieldId() const override { return m_cost ? 35 : 12; }
    void GetFieldValue(const Row&, CParseField&) const override {}
    std::unique_ptr<CGridColumnInfo<M, Storage<M>>> Clone() const override
    {
        // The copy has the same kind but starts without the costs collected so far.
        return std::make_unique<PasteColumn>(m_cost);
    }
    CString GetHeaderText() const override { return m_cost ? L"Cost" : L"Name"; }
    int Compare(const Row&, const Row&) const override { return 0; }
    void FillCell(const Row&, CUGCell*) const override {}
    bool SetFromField(const Row& row, const CParseField& field, unsigned flags) override
    {
        // Refuses a call that does not carry exactly the paste flag, so a parser passing other
        // flags would have its rows refused.
        if (flags != PasteFieldFlag)
            return false;
        if (!m_cost)
        {
            row->SetName(field.m_text);
            return true;
        }
        // The private form carries texts; the column reads its number from the text, as typing does.
        const std::wstring text = field.m_text.str();
        wchar_t* end = nullptr;
        const double value = std::wcstod(text.c_str(), &end);
        // The whole text must be a number: for "25x" the reading stops before the x, and for "abc"
        // it never starts. Empty text needs its own check, because there the end pointer does
        // equal the end of the text.
        if (text.empty() || end != text.c_str() + text.size())
            return false;
        // The number is kept in the column and not written to the row, so the tests tell rows
        // apart by name.
        costs.push_back(value);
        return true;
    }
    std::vector<double> costs;

private:
    bool m_cost;
};

// Builds a row of a name and a cost. Without a value the cost cell reads "abc", which the column
// refuses; withCost set to false leaves the cell out altogether.
GridRowRecord Record(const CString& name, std::optional<double> cost, bool withCost = true)
{
    GridRowRecord record;
    CParseField nameField(name, 0);
    record.cells.push_back(nameField);
    if (withCost)
    {
        record.cells.emplace_back(cost ? CString(std::to_wstring(*cost)) : CString(L"abc"), 0);
    }
    return record;
}

class MaterialRowPasteTest : public DatabaseFixture
{
protected:
    PasteColumn<CLaborMaterial> name{false};
    PasteColumn<CLaborMaterial> cost{true};
    // The order matters: a record's first cell goes to the first column and its second to the
    // next. The pointers refer to the two members above, which therefore have to be declared
    // first.
    std::vector<CGridColumnInfo<CLaborMaterial, Storage<CLaborMaterial>>*> columns{&name, &cost};
    FakeClipboard clipboard;
};
} // namespace

TEST_F(MaterialRowPasteTest, GoodRowsArePastedAndRefusedOrShortRowsLeftOut)
{
    const CString good = GridRecordText::ToPrivate({Record(L"Assembly", 25.0), Record(L"Finish", 40.5)});
    const CString refused = GridRecordText::ToPrivate(
        {Record(L"Assembly", 25.0), Record(L"Bad", std::nullopt), Record(L"Sand", 10.0)});
    // The short row stands first, so that the whole rows after it show that its missing cell does
    // not shift theirs.
    const CString shortRow = GridRecordText::ToPrivate(
        {Record(L"Short", 1.0, false), Record(L"Whole", 2.0), Record(L"Extra", 3.0)});
    // A block without rows is still a valid block: it is read successfully and yields nothing.
    const CString none = GridRecordText::ToPrivate({});
    // The flag read says whether the clipboard's block was accepted at all, while refusals counts
    // the rows dropped from an accepted block.
    struct Case
    {
        const char* what;
        std::optional<CString> text;
        unsigned format;
        bool read;
        std::vector<CString> names;
        int refusals;
    };
    // Damage to the block and a bad row are treated differently. A block short of even its last
    // character gives no rows and no refusals, whereas a bad cell costs only its own row.
    const Case cases[] = {
        {"two good rows", good, LaborFormat, true, {L"Assembly", L"Finish"}, 0},
        {"a cost the column refuses", refused, LaborFormat, true, {L"Assembly", L"Sand"}, 1},
        {"a row without its cost", shortRow, LaborFormat, true, {L"Whole", L"Extra"}, 1},
        {"no rows at all", none, LaborFormat, true, {}, 0},
        {"the block cut short", good.Left(good.GetLength() / 2), LaborFormat, false, {}, 0},
        {"the block cut at its last character", good.Left(good.GetLength() - 1), LaborFormat, false, {}, 0},
        {"spreadsheet text", CString(L"Assembly\t25\r\nFinish\t40\r\n"), LaborFormat, false, {}, 0},
        {"garbage", CString(L"\x01\x02PKGRIDROWS\t9\n\\q\\"), LaborFormat, false, {}, 0},
        {"another grid's rows", good, OtherFormat, false, {}, 0},
        {"an empty clipboard", std::nullopt, LaborFormat, false, {}, 0},
    };
    for (const Case& c : cases)
    {
        clipboard.privateText = c.text;
        // The format the clipboard holds varies, while the one asked for below is always
        // LaborFormat; that is what makes another grid's rows fail.
        clipboard.privateFormat = c.format;
        std::vector<std::shared_ptr<CLaborMaterial>> rows;
        int refusals = 0;
        // The factory supplies an empty material that the columns then fill from the cells. The
        // last argument is called for a refused row.
        const bool read = MaterialRowPaste::ParsePasteRows(
            clipboard, LaborFormat, columns, std::function<std::shared_ptr<CLaborMaterial>()>([] {
                return std::make_shared<CLaborMaterial>();
            }),
            rows, [&refusals] { ++refusals; });
        EXPECT_EQ(read, c.read) << c.what;
        EXPECT_EQ(NamesOf(rows), c.names) << c.what;
        EXPECT_EQ(refusals, c.refusals) << c.what;
    }
}

TEST_F(MaterialRowPasteTest, PastedRowsBecomeOnePasteStepAndKeepTheirNames)
{
    // A material of the same name is already listed, to show that pasting neither replaces it nor
    // renames the new one.
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(CString(L"Assembly")));
    clipboard.privateText = GridRecordText::ToPrivate(
        {Record(L"Assembly", 25.0), Record(L"Bad", std::nullopt), Record(L"Finish", 4.0)});
    std::vector<std::shared_ptr<CLaborMaterial>> rows;
    // The refusal callback is left out here, so the bad row in the middle is dropped silently.
    ASSERT_TRUE(MaterialRowPaste::ParsePasteRows(
        clipboard, LaborFormat, columns,
        std::function<std::shared_ptr<CLaborMaterial>()>([] { return std::make_shared<CLaborMaterial>(); }),
        rows));
    ASSERT_TRUE(PasteLaborMaterials(rows, {}));
    EXPECT_EQ(NamesOf(database->GetLaborList()), (std::vector<CString>{L"Assembly", L"Assembly", L"Finish"}));
    // Must hold before the undo below, which takes back a single step and is expected to remove
    // both pasted rows with it.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    GetCmdHistory().Undo();
    EXPECT_EQ(NamesOf(database->GetLaborList()), (std::vector<CString>{L"Assembly"}));
}

TEST_F(MaterialRowPasteTest, OtherItemsTakeTheGridsCategory)
{
    PasteColumn<CNonMilledMaterial> itemName{false};
    PasteColumn<CNonMilledMaterial> itemCost{true};
    const std::vector<CGridColumnInfo<CNonMilledMaterial, Storage<CNonMilledMaterial>>*> itemColumns{
        &itemName, &itemCost};
    const auto hinges = std::make_shared<NMCategory>(CString(L"Hinges"));
    clipboard.privateFormat = OtherFormat;
    clipboard.privateText =
        GridRecordText::ToPrivate({Record(L"Euro 35", 2.5), Record(L"Bad", std::nullopt)});
    std::vector<std::shared_ptr<CNonMilledMaterial>> rows;
    ASSERT_TRUE(MaterialRowPaste::ParsePasteRows(
        clipboard, OtherFormat, itemColumns, std::function<std::shared_ptr<CNonMilledMaterial>()>([&hinges] {
            auto item = std::make_shared<CNonMilledMaterial>();
            item->SetCategory(hinges);
            return item;
        }),
        rows));
    // Stops the test before rows[0] is read if nothing was pasted. The bad second item must be
    // missing although the factory could give it a category.
    ASSERT_EQ(rows.size(), 1u);
    // Compares pointers: the item has to refer to the grid's own category object, not to one of
    // equal name.
    EXPECT_EQ(rows[0]->GetCategory(), hinges);
}
