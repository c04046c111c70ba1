/*
 * Exercises a simple list grid from sorting and editing to copying, deleting and column layout,
 * without any real window. The rows are maps from field to text, and the collection turns each
 * change into a command that the shared history runs and can undo. A fake control supplies the
 * selection and an in-memory clipboard. The fixture connects these to the manager under test, and
 * the tests then look at the rows, the history entries and the recorded prompts.
 */
#include "grids/NotesColInfo.h"
#include "grids/SimpleGDMsp.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "foundation/CParseField.h"
#include "platform/core/Prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
constexpr int kName = 12;
constexpr int kSize = 30;
constexpr int kNotes = 61;

// A row that keeps its fields as texts; a size must be a number, and a refused row says so.
class TextRow : public IGridSource
{
public:
    TextRow(const wchar_t* name, const wchar_t* size)
    {
        fields[kName] = name;
        fields[kSize] = size;
    }
    // Open to the tests, which can plant a value here that SetFromText would refuse.
    std::map<int, CString> fields;
    bool deletable = true;

    int GetRowTag() const override { return 0; }
    std::unique_ptr<IGridSource> Clone() const override { return std::make_unique<TextRow>(*this); }
    std::shared_ptr<IGridSource> CreateLike() override
    {
        // Only the size is taken over and the name is always "Like", so a test can tell such a row
        // from a default one and see which row it was modelled on.
        auto like = std::make_shared<TextRow>(L"Like", L"");
        like->fields[kSize] = fields[kSize];
        return like;
    }
    bool CanEditField(int, IDoc*, bool) override { return true; }
    bool CanDelete(IDoc*) override
    {
        // The row itself tells the user why it stays, so the caller has no need to show a second
        // message.
        if (!deletable)
            AfxMessageBox(L"This row stays.");
        return deletable;
    }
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
        // Goes through SetFromText so that a pasted field meets the same check as a typed one.
        return SetFromText(fieldId, field.m_text, nullptr) != CellResultCode::Invalid;
    }
    int SetFromText(int fieldId, const CString& text, const std::shared_ptr<IGridSource>&) override
    {
        // An empty size is allowed. Otherwise the text must read as a number above zero: "-3" is
        // refused, and so is "abc", because it reads as 0. The old text stays when the new one is
        // refused.
        if (fieldId == kSize && !text.IsEmpty() && std::wcstod(text.GetString(), nullptr) <= 0.0)
            return CellResultCode::Invalid;
        fields[fieldId] = text;
        return CellResultCode::Changed;
    }
    void GetFieldValue(int fieldId, CParseField& field) const override { field.m_text = GetText(fieldId); }
    uint64_t GetHintFlags() const override { return 0; }
    uint64_t GetHintFlags2() const override { return 0; }
};

using RowList = std::vector<std::shared_ptr<IGridSource>>;

// A command that adds or removes rows of a list, for the history to undo.
class ListCmd : public CommandBase
{
public:
    // The list is held by reference, so the command must not be used after the collection is gone;
    // the fixture clears the history for that reason. The rows are shared, so undo puts back the
    // same objects.
    ListCmd(RowList& list, RowList rows, bool add, CString name)
        : CommandBase(0, 0, 0, 0), m_list(list), m_rows(std::move(rows)), m_add(add), m_name(std::move(name))
    {
    }
    CString GetDescription() const override { return m_name; }
    // One flag serves both directions: undo does the opposite of what the command was made for.
    void Do() override { Apply(m_add); }
    void Undo() override { Apply(!m_add); }

private:
    void Apply(bool add)
    {
        // Added rows go to the end, so undoing a removal brings a row back but not to its former
        // place. Tests that undo a deletion therefore compare the number of rows.
        for (const auto& row : m_rows)
            if (add)
                m_list.push_back(row);
            else
                m_list.erase(std::remove(m_list.begin(), m_list.end(), row), m_list.end());
    }
    RowList& m_list;
    RowList m_rows;
    bool m_add;
    CString m_name;
};

// Keeps the texts from before and after an edit and writes one or the other into the same row, so
// pointers to that row stay valid through undo and redo.
class EditCmd : public CommandBase
{
public:
    EditCmd(std::shared_ptr<TextRow> row, const TextRow& copy)
        : CommandBase(0, 0, 0, 0), m_row(std::move(row)), m_before(*m_row), m_after(copy)
    {
    }
    CString GetDescription() const override { return L"Edit"; }
    void Do() override { m_row->fields = m_after.fields; }
    void Undo() override { m_row->fields = m_before.fields; }

private:
    // Declared before the two copies because members are initialized in this order: the earlier
    // texts are copied through this pointer.
    std::shared_ptr<TextRow> m_row;
    TextRow m_before;
    TextRow m_after;
};

class ListCollection : public IGridSourceCollection
{
public:
    RowList rows;
    // The hint that came with the last new-row command; -1 means none was asked for.
    int newRowHint = -1;

    Row CreateRow() override { return std::make_shared<TextRow>(L"Default", L"1"); }
    std::shared_ptr<CommandBase> MakeNewRowCommand(const Row& row, int hint) override
    {
        newRowHint = hint;
        return std::make_shared<ListCmd>(rows, RowList{row}, true, L"New");
    }
    std::shared_ptr<CommandBase> MakeDeleteCommand(const Row& row) override
    {
        return std::make_shared<ListCmd>(rows, RowList{row}, false, L"Delete");
    }
    std::shared_ptr<CommandBase> MakeEditCommand(const Row& row, const Row& copy) override
    {
        // The casts hold because this collection and its rows create nothing but TextRow objects.
        return std::make_shared<EditCmd>(std::static_pointer_cast<TextRow>(row),
                                         static_cast<TextRow&>(*copy));
    }
    std::shared_ptr<CommandBase> MakePasteCommand(const Rows& pasted, int) override
    {
        // All pasted rows go into one command, so a single undo removes them together.
        return std::make_shared<ListCmd>(rows, pasted, true, L"Paste");
    }
    int GetDeleteTextId() const override { return 4108; }
    int GetKeyFieldId() const override { return kName; }
    long GetCount() const override { return static_cast<long>(rows.size()); }
    long IndexOf(const Row& row) const override
    {
        // Rows are found by pointer, not by content, so two rows with equal texts stay distinct. A
        // row that is not in the list gives -1.
        const auto it = std::find(rows.begin(), rows.end(), row);
        return it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
    }
    Row GetRow(long index) const override { return rows[static_cast<size_t>(index)]; }
    void Sort(const Columns& columns, bool ascending) override { SortGridSources(rows, columns, ascending); }
    // The test's commands change the list themselves.
    void Add(const Row& row) override { rows.push_back(row); }
    void Remove(const Row& row) override
    {
        // The usual erase and remove pair; a row that is not in the list changes nothing.
        rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
    }
    void Restore(const Row& row) override { rows.push_back(row); }
};

class NoClipboard : public IGridClipboard
{
public:
    bool Put(const CString&, unsigned, const CString& privateText) override
    {
        // Only the private form is kept. The plain text and the format number are ignored, so a
        // paste in these tests has to use the private form.
        stored = privateText;
        return true;
    }
    bool GetPrivate(unsigned, CString& privateText) override
    {
        privateText = stored;
        // Before the first copy there is nothing stored, and the clipboard says so by returning
        // false.
        return !stored.IsEmpty();
    }
    bool GetText(CString&) override { return false; }
    CString stored;
};

// The grid control as far as a data source sees it: a selection and a clipboard.
class FakeGrid : public IGridControl
{
public:
    std::vector<long> selected;
    NoClipboard clipboard;

    bool IsCurrentSource(const CUGDataSource*) const override { return true; }
    // The first selected row also serves as the current one, and -1 stands for no selection.
    long CurrentRow() const override { return selected.empty() ? -1 : selected.front(); }
    int CurrentColumn() const override { return 0; }
    void MoveCurrentCell(int, long, int, unsigned) override {}
    int LastMoveType() const override { return GridMove::NoButton; }
    unsigned LastMoveKeys() const override { return 0; }
    void ClearRowSelection() override { selected.clear(); }
    void SelectWholeRow(long row) override { selected.push_back(row); }
    bool IsRowSelected(long row) const override
    {
        return std::find(selected.begin(), selected.end(), row) != selected.end();
    }
    long FirstSelectedRow() const override { return selected.empty() ? -1 : selected.front(); }
    std::vector<long> SelectedRows() const override { return selected; }
    bool IsEditorOpen() const override { return false; }
    int EditorPosition() const override { return -1; }
    void FinishEditor() override {}
    void CancelEditor() override {}
    int ColumnCount() const override { return 0; }
    void SetColumnCount(int) override {}
    int ColumnAt(int) const override { return -1; }
    void SetColumnAt(int, int) override {}
    int GetGridItalicFont() const override { return -1; }
    void RedrawGrid() override {}
    void RedrawGridRow(long) override {}
    void SuspendGridRedraw() override {}
    void ResumeGridRedraw() override {}
    void ApplyColumnSizing() override {}
    void FocusGrid() override {}
    void ClearMenu() override { menu.clear(); }
    void AddMenuEntry(int id, const CString&, bool enabled, bool) override { menu.emplace_back(id, enabled); }
    IGridClipboard& Clipboard() override { return clipboard; }
    // Runs the task at once instead of later, so its effect is visible as soon as the manager's
    // method returns.
    void PostTask(std::function<void()> task) override { task(); }

    std::vector<std::pair<int, bool>> menu;
};

class EditableHost : public GridHost
{
public:
    bool MayEditNow() override { return editable; }
    IDoc* GetDocument() override { return nullptr; }
    bool EditNote(CString&) override { return false; }
    // Tests switch this off to make the manager treat the rows as locked.
    bool editable = true;
};
} // namespace

class SimpleGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The history is shared by the whole program, so entries left by another test would spoil
        // the counts of undo steps.
        GetCmdHistory().Clear();
        collection = std::make_shared<ListCollection>();
        // The names differ in case and two sizes are equal, which the sorting test needs to show
        // case handling and stability.
        collection->rows = {std::make_shared<TextRow>(L"Oak", L"2"), std::make_shared<TextRow>(L"ash", L"2"),
                            std::make_shared<TextRow>(L"Maple", L"1")};
        manager =
            std::make_shared<SimpleGDMsp>(&host, collection, std::make_shared<GridContextMenuMgr>(100), 1);
        const auto text = std::make_shared<TextCellFormatter>();
        // The order of these calls gives the column numbers used in the tests: 0 is the name, 1
        // the size and 2 the notes. Fields have their own, separate numbers.
        manager->AddColumn(std::make_shared<SimpleColInfo>(4496, kName, text));
        manager->AddColumn(
            std::make_shared<SimpleColInfo>(4497, kSize, std::make_shared<DimensionCellFormatter>()));
        manager->AddColumn(std::make_shared<NotesColInfo>(kNotes));
        manager->SetClipboardFormat(1);
        manager->SetGridControl(&grid);
    }
    // The recorded commands refer to this test's collection, so they are dropped before the
    // fixture's members are destroyed.
    void TearDown() override { GetCmdHistory().Clear(); }
    std::vector<CString> Names() const
    {
        // Gives the names in list order, so one comparison checks both which rows are there and
        // how they are sorted.
        std::vector<CString> names;
        for (const auto& row : collection->rows)
            names.push_back(row->GetText(kName));
        return names;
    }

    // Must be declared before the scope below, which is given its address. Members are destroyed
    // in reverse order, so the scope ends while the provider still exists.
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    // The manager is given the addresses of the host and the grid, so both are declared ahead of
    // it and outlive the fixture's own pointer to it.
    EditableHost host;
    FakeGrid grid;
    std::shared_ptr<ListCollection> collection;
    std::shared_ptr<SimpleGDMsp> manager;
};

TEST_F(SimpleGridTest, SortingIsStableAndTheFirstColumnIsTheKey)
{
    manager->SortByKeyField();
    EXPECT_EQ(Names(), (std::vector<CString>{L"ash", L"Maple", L"Oak"}));
    // By size: the two rows of size 2 keep the order the name sort gave them, twice over.
    int size = 1;
    // Here size holds the number of the size column, not a size. The first call sorts upwards,
    // with Maple's 1 before the two rows of size 2.
    manager->SortBy(&size, 1, 1);
    EXPECT_EQ(Names(), (std::vector<CString>{L"Maple", L"ash", L"Oak"}));
    // The same column again turns the order round. Descending still keeps ash before Oak, which
    // simply reversing the list would not.
    manager->SortBy(&size, 1, 1);
    EXPECT_EQ(Names(), (std::vector<CString>{L"ash", L"Oak", L"Maple"})) << "descending the second time";
    // The first entry is the main key and the next one decides ties: Maple with size 1 leads, then
    // ash and Oak by name. The order is upwards again.
    int both[] = {1, 0};
    manager->SortBy(both, 2, 1);
    EXPECT_EQ(Names(), (std::vector<CString>{L"Maple", L"ash", L"Oak"}));
}

TEST_F(SimpleGridTest, ARowAddedUnderAnotherIsModelledOnItAndAnEmptyListGetsTheDefault)
{
    // The list has rows 0 to 2, so the new row goes below Maple, whose size 1 it takes over.
    manager->AddNewRow(3);
    ASSERT_EQ(collection->rows.size(), 4u);
    EXPECT_EQ(collection->rows.back()->GetText(kName), CString(L"Like"));
    EXPECT_EQ(collection->rows.back()->GetText(kSize), CString(L"1")) << "modelled on the row above";
    EXPECT_EQ(collection->newRowHint, 1);
    // Emptied directly and not by a command, so the history still holds the first addition only.
    collection->rows.clear();
    // With no row to model the new one on, the collection's CreateRow supplies it.
    manager->AddNewRow(0);
    ASSERT_EQ(collection->rows.size(), 1u);
    EXPECT_EQ(collection->rows.front()->GetText(kName), CString(L"Default"));
    // Takes back the latest command alone, which is the default row's.
    GetCmdHistory().Undo();
    EXPECT_TRUE(collection->rows.empty());
}

TEST_F(SimpleGridTest, ARowThatMayNotGoKeepsTheWholeSelectionAndAskedOnce)
{
    // The middle row refuses, so the test would notice if the rows before it were deleted first.
    std::static_pointer_cast<TextRow>(collection->rows[1])->deletable = false;
    grid.selected = {0, 1, 2};
    manager->DeleteSelectedRows();
    EXPECT_EQ(collection->rows.size(), 3u);
    // One prompt in all for three selected rows.
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);

    // Leaves out the row that refuses, so both others can go.
    grid.selected = {0, 2};
    manager->DeleteSelectedRows();
    EXPECT_EQ(Names(), (std::vector<CString>{L"ash"}));
    // The collection makes one delete command for each row, yet the history must show a single
    // entry for the two.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u) << "one undo step for the rows";
    GetCmdHistory().Undo();
    EXPECT_EQ(collection->rows.size(), 3u);
}

TEST_F(SimpleGridTest, APastedRecordAColumnRefusesIsLeftOutAndTheOthersAreOneCommand)
{
    // A size the rows refuse, as another program's clipboard might hold.
    std::static_pointer_cast<TextRow>(collection->rows[1])->fields[kSize] = L"-3";
    // Written straight into the field map, because SetFromText would refuse a negative size.
    grid.selected = {0, 1, 2};
    // Copying does not check the values, so the record with -3 reaches the clipboard like the
    // others.
    ASSERT_TRUE(manager->CopyRows(false));
    manager->Paste();
    // The originals stay as they were, and Oak and Maple are added in their copied order. The
    // record of ash is dropped because its size is refused on the way into a new row.
    EXPECT_EQ(Names(), (std::vector<CString>{L"Oak", L"ash", L"Maple", L"Oak", L"Maple"}));
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetUndoText(), CString(L"&Undo Paste\tCtrl+Z"));
    GetCmdHistory().Undo();
    EXPECT_EQ(collection->rows.size(), 3u);

    // The clipboard still holds the records, so the host's answer is the only thing that has
    // changed since the paste that worked.
    host.editable = false;
    manager->Paste();
    EXPECT_EQ(collection->rows.size(), 3u) << "nothing while the rows may not change";
}

TEST_F(SimpleGridTest, AnUnchangedRowEditRecordsNothingAndAChangedOneIsOneStep)
{
    // Typing the size the row already has still reports a change for the cell. The edit is then
    // abandoned, so it must leave no entry in the history.
    ASSERT_EQ(manager->SetCellText(0, 1, L"2"), CellResultCode::Changed);
    manager->AbandonRowEdit();
    // Opens an edit and ends it with nothing typed, so there is no difference to record.
    manager->BeginRowEdit(0);
    manager->EndEditAndCommit();
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
    // Row 0, column 1: Oak's size goes from 2 to 5. Ending the edit commits it as one command,
    // which the undo below takes back.
    ASSERT_EQ(manager->SetCellText(0, 1, L"5"), CellResultCode::Changed);
    manager->EndEditAndCommit();
    EXPECT_EQ(collection->rows[0]->GetText(kSize), CString(L"5"));
    GetCmdHistory().Undo();
    EXPECT_EQ(collection->rows[0]->GetText(kSize), CString(L"2"));
}

TEST_F(SimpleGridTest, TheNotesColumnNeverShowsYetTravelsWithACopiedRow)
{
    // Three columns were added and two count as visible; the notes column is reported through
    // HasNotes instead.
    EXPECT_EQ(manager->GetVisibleColumnCount(), 2);
    EXPECT_TRUE(manager->HasNotes());
    EXPECT_LT(manager->GetPrintOption(), 0);
    // Set after the manager was connected, so GetNotes has to read the row itself.
    std::static_pointer_cast<TextRow>(collection->rows[0])->fields[kNotes] = L"Keep dry";
    EXPECT_EQ(manager->GetNotes(0), CString(L"Keep dry"));
    grid.selected = {0};
    ASSERT_TRUE(manager->CopyRows(false));
    manager->Paste();
    ASSERT_EQ(collection->rows.size(), 4u);
    // A copied record holds the cells that are not displayed as well, which is how the note
    // reaches the new row.
    EXPECT_EQ(collection->rows.back()->GetText(kNotes), CString(L"Keep dry"));
    // The print copy sees the pasted row too, hence four rows, but it has no context menu.
    const auto print = manager->CloneForPrinting();
    EXPECT_EQ(print->GetRowCount(), 4);
    EXPECT_EQ(print->GetVisibleColumnCount(), 2);
    EXPECT_EQ(print->GetMenuMgr(), nullptr);
}

namespace
{
// Every shown column at a distinct position from 0, the key column first.
std::string LayoutFault(const IGridColumnManageable::Layout& layout)
{
    // Collects the positions of the shown columns only, since the place of a hidden or unavailable
    // one does not matter. An empty result text means the layout is whole.
    std::vector<int> positions;
    for (const auto& place : layout)
        if (place.available && !place.hidden)
            positions.push_back(place.position);
    std::sort(positions.begin(), positions.end());
    // Once sorted, the positions must equal their own indexes. With 0 and 2, index 1 meets a 2 and
    // reveals the gap; with 0 and 0, it meets the duplicate.
    for (size_t k = 0; k < positions.size(); ++k)
        if (positions[k] != static_cast<int>(k))
            return "shown columns at positions that are not 0, 1, 2 ...";
    // The test for an empty layout comes first, because the other two read its first element.
    if (layout.empty() || layout[0].hidden || layout[0].position != 0)
        return "the key column is not first";
    return "";
}
} // namespace

// Whatever a stored record says, the list's layout after the read, and after showing a hidden
// column, is whole.
TEST_F(SimpleGridTest, AStoredLayoutReadsBackWhole)
{
    using GridState::ColumnState;
    struct Case
    {
        const char* what;
        GridState::ColumnStateRecord record;
    };
    // The values of a column are hidden, included, order key and position, as in the stored file.
    // In the last two cases column 1 is hidden and its key is lower than the key column's or equal
    // to it.
    const Case cases[] = {
        // Saved without the column the project has: it comes back shown, in its order's place.
        {"a column stored as unavailable", {{false, true, 0, 0}, {false, false, 1, -1}, {false, true, 2, 1}}},
        // Order keys from the file put a hidden column before the key column.
        {"order keys before the key column's",
         {{false, true, 5, 0}, {true, true, 0, -1}, {false, true, 6, 1}}},
        {"equal order keys", {{false, true, 3, 0}, {true, true, 3, -1}, {false, true, 3, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same manager takes all the records in turn, so each one must fully replace the
        // layout the previous case left behind.
        ASSERT_TRUE(manager->ApplyColumnState(c.record));
        EXPECT_EQ(LayoutFault(manager->GetColumnLayout()), "");
        // Showing a hidden column has to find it a place among the others, and its stored key must
        // not push it in front of the key column.
        manager->ShowColumn(1);
        EXPECT_EQ(LayoutFault(manager->GetColumnLayout()), "");
        EXPECT_FALSE(manager->GetColumnLayout()[1].hidden);
    }
}
