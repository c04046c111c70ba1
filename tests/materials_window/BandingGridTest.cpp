/*
 * Drives the banding grid as a user would, with keys, row moves, selections and menu commands, and
 * checks the effect on the database's banding list and the command history. The fixture joins a
 * grid widget, the manager that supplies its rows and a fake host that decides whether editing is
 * allowed and answers the notes dialog. A typed value first lives in the cell editor, then in the
 * pending row, and reaches the banding as an undoable command when the row is left. Tests
 * therefore type, leave the row and only then look at the banding. Pinned bandings are kept in a
 * set that the manager consults through a callback.
 */
#include "RawMaterialsFixture.h"

#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "materials_window/BandingGrid.h"
#include "tests/common/BadEntryText.h"
#include "tests/common/FakeDoc.h"

#include <QImage>

#include <algorithm>

namespace
{
// The view around the banding grid: its edit check, the project and the notes dialog.
class FakeGridHost : public GridHost
{
public:
    // Counts the calls as well as answering, so a test can tell that the grid really asked before
    // it refused an edit.
    bool MayEditNow() override
    {
        ++editChecks;
        return editable;
    }
    IDoc* GetDocument() override { return &doc; }
    // The note is written only when the dialog counts as confirmed; on false the caller's text
    // stays as it was.
    bool EditNote(CString& note) override
    {
        ++notesAsked;
        if (!confirmNote)
            return false;
        note = typedNote;
        return true;
    }

    bool editable = true;
    int editChecks = 0;
    FakeDoc doc;
    bool confirmNote = true;
    CString typedNote;
    int notesAsked = 0;
};
} // namespace

// The banding grid on screen over the default database's bandings, as the tab shows it.
class BandingGridTest : public DefaultDatabaseFixture
{
protected:
    static constexpr RECT kGridRect{0, 0, 1500, 240};
    using Col = BandingGridColumn::Index;

    // The database has to exist before the manager is built, and the manager has to be attached to
    // the grid before its columns are placed and its rows sorted. The view is sized and shown
    // last, so that cells can take keys and be drawn.
    void SetUp() override
    {
        DefaultDatabaseFixture::SetUp();
        grid = std::make_unique<CUGRowMode>();
        ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, kGridRect, nullptr, 1));
        // The callback looks in the set at the time of each call, so a test can pin a banding
        // after the grid is built.
        manager = BuildBandingGrid(
            &gridHost, [this](const IBandingMaterial& banding) { return pinned.count(&banding) != 0; });
        manager->SetNewRowShown(true);
        ASSERT_GE(Bandings().size(), 3u) << "the default database has bandings";
        source = grid->AddDataSource(manager.get());
        ASSERT_EQ(grid->AttachDataSource(source), 0);
        manager->ApplyColumnPositions();
        manager->SortByKeyField();
        view = qobject_cast<QTableView*>(pkui::GetWidget(grid.get()));
        ASSERT_NE(view, nullptr);
        view->resize(kGridRect.right, kGridRect.bottom);
        view->show();
        Refresh();
    }
    // Tears down in reverse order: the grid was given a bare pointer to the manager, so it goes
    // first, and the database goes last.
    void TearDown() override
    {
        grid.reset();
        manager.reset();
        DefaultDatabaseFixture::TearDown();
    }

    MaterialsBase::BandingList& Bandings() const { return database->GetBandingList(); }
    // Gives null when the row is not a banding, for example when there is no such row object.
    std::shared_ptr<IBandingMaterial> Banding(long row) const
    {
        return std::dynamic_pointer_cast<IBandingMaterial>(manager->GetRow(row));
    }
    // Needed after the list or the pinned set is changed behind the grid's back, since the row
    // count and the drawing do not follow by themselves in these tests. Posted messages are
    // delivered here because no event loop runs between the steps.
    void Refresh()
    {
        manager->RefreshRowCount();
        grid->RedrawAll();
        DeliverPostedMessages();
    }
    // Turns a fixed column index into its place on screen; a hidden column gives a negative
    // number.
    int Position(int column) const { return manager->GetColumnPosition(column); }
    // Reads what the view displays and not what the banding stores, so the column index has to be
    // turned into a position first.
    QString Shown(int column, long row) const
    {
        return view->model()->index(static_cast<int>(row), Position(column)).data().toString();
    }
    // Null when no editor is open on the current cell, which is how tests detect a refused edit.
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())); }
    // Types into the cell: the first key opens the editor over the cell's text, which the rest
    // replaces.
    void Type(int column, long row, const QString& text)
    {
        grid->MoveCurrentCell(Position(column), row, GridMove::CtrlClick, 0);
        QTest::keyClicks(view, QStringLiteral("x"));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor opened in column " << column;
        editor->clear();
        QTest::keyClicks(editor, text);
        // Return offers the text to the cell: a valid value closes the editor, a bad one leaves it
        // open with its text. Nothing reaches the banding yet.
        QTest::keyClick(editor, Qt::Key_Return);
        DeliverPostedMessages();
    }
    // Moving to another row is what stores the typed values, so a test calls this before it checks
    // the banding or the undo steps. The sort order may change then, so row numbers taken earlier
    // may no longer fit.
    void LeaveRow(long toRow)
    {
        grid->MoveCurrentCell(0, toRow, GridMove::MouseDrag, 0);
        DeliverPostedMessages();
        Refresh();
    }
    void SelectRows(std::initializer_list<long> rows)
    {
        grid->ClearRowSelection();
        for (const long r : rows)
            grid->SelectWholeRow(r);
    }
    void SaveImage(const char* name)
    {
        grid->SetColumnSizingMode(1, true);
        DeliverPostedMessages();
        const QImage image = view->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QString::fromLatin1(PK_TEST_BINARY_DIR "/") + QString::fromLatin1(name)));
    }
    // Counts the messages containing the fragment since the test began. A test that expects one
    // more has to take the count beforehand, as the bad-value test does.
    int Asks(const CString& fragment) const
    {
        const auto questions = prompts.GetQuestions();
        return static_cast<int>(
            std::count_if(questions.begin(), questions.end(),
                          [&](const PromptRequest& r) { return r.text.Find(fragment) >= 0; }));
    }

    FakeGridHost gridHost;
    // Holds addresses only, compared for identity; the set does not keep a banding alive.
    std::set<const IBandingMaterial*> pinned;
    std::unique_ptr<CUGRowMode> grid;
    std::shared_ptr<SimpleGDMsp> manager;
    int source = -1;
    QTableView* view = nullptr;
};

TEST_F(BandingGridTest, FourteenColumnsShowTheBandingsSortedByNameAndTheNotesStayHidden)
{
    const auto& columns = manager->GetColumns();
    ASSERT_EQ(columns.size(), static_cast<size_t>(Col::Count));
    // The notes column is the one that is counted but not visible, hence one less than the total.
    EXPECT_EQ(manager->GetVisibleColumnCount(), Col::Count - 1);
    EXPECT_LT(Position(Col::Notes), 0);
    EXPECT_TRUE(columns[Col::Notes]->IsAlwaysHidden());
    EXPECT_FALSE(columns[Col::Notes]->IsListedInColumnMenu());
    EXPECT_EQ(columns[Col::Name]->GetHeaderText(), CString(L"Banding Material"));
    EXPECT_EQ(columns[Col::Units]->GetHeaderText(), CString(L"Units      "));
    EXPECT_EQ(columns[Col::Height]->GetHeaderText(), CString(L"<Height>"));
    CUGCell units;
    columns[Col::Units]->FillCell(manager->GetRow(0), &units);
    EXPECT_EQ(CString(units.GetLabelText()), database->GetLinealUnitChoices()) << "the four banding units";
    // Compares each name with the one above it, ignoring case; equal names are allowed.
    for (long r = 1; r < manager->GetRowCount(); ++r)
        EXPECT_LE(Banding(r - 1)->GetName().CompareNoCase(Banding(r)->GetName()), 0) << r;
    EXPECT_EQ(Shown(Col::Name, 0), QString::fromStdWString(Banding(0)->GetName().GetString()));

    // A note never shows as a column, but marks the name.
    manager->SetOption(GridNotify::NoteType, 77, 0);
    BandingStockData data = Banding(0)->GetStockData();
    data.SetSpecialNotes(L"Pre-glued");
    Banding(0)->SetStockData(data);
    CUGCell cell;
    columns[Col::Name]->FillCell(manager->GetRow(0), &cell);
    // The 77 is simply the type given as the NoteType option above. A name cell takes that type
    // when its banding has a note, and its label then holds the note instead of the name.
    EXPECT_EQ(cell.GetCellType(), 77);
    EXPECT_EQ(CString(cell.GetLabelText()), CString(L"Pre-glued"));
    grid->MoveCurrentCell(Position(Col::Markup), 1, GridMove::CtrlClick, 0);
    SaveImage("banding_grid.png");
}

TEST_F(BandingGridTest, ATypedOverhangIsOneUndoableCommandThatMarksTheDatabaseModified)
{
    const auto banding = Banding(0);
    const CDimension overhang = banding->GetBandingInfo().GetOverhang();
    const size_t steps = UndoSteps();

    Type(Col::Overhang, 0, QStringLiteral("0.125"));
    EXPECT_TRUE(banding->GetBandingInfo().GetOverhang().IsEqual(overhang))
        << "nothing is stored before the row is left";
    LeaveRow(1);

    EXPECT_TRUE(banding->GetBandingInfo().GetOverhang().IsEqual(CDimension::FromInches(0.125)));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(database->IsDirty());
    // The row is searched for by its banding, not assumed to be row 0. Finding the same object
    // proves that the edit changed the banding in place instead of replacing it.
    EXPECT_EQ(Banding(manager->FindRow(banding)), banding) << "the row keeps its identity";

    GetCmdHistory().Undo();
    EXPECT_TRUE(banding->GetBandingInfo().GetOverhang().IsEqual(overhang));
    EXPECT_FALSE(database->IsDirty()) << "undoing the only change gives back the saved state";
    GetCmdHistory().Redo();
    EXPECT_TRUE(banding->GetBandingInfo().GetOverhang().IsEqual(CDimension::FromInches(0.125)));
    EXPECT_TRUE(database->IsDirty());
}

TEST_F(BandingGridTest, ABadValueIsRefusedWithAMessageAndTheEditorStaysOpen)
{
    const auto banding = Banding(0);
    BandingStockData data = banding->GetStockData();
    // A known markup is set first, so the last check can tell a kept value from a cleared one.
    // Setting it straight on the banding makes no command, so the database still counts as
    // unmodified at the end.
    data.SetMarkup(CMarkup(CString(L"15%")));
    banding->SetStockData(data);
    const CString name = banding->GetName();
    const CString cost = banding->GetText(IBandingMaterial::UnitCostField);
    const CString markup = banding->GetText(IBandingMaterial::MarkupField);
    const CString height = banding->GetText(IBandingMaterial::HeightField);
    struct Case
    {
        int column;
        const char* typed;
    };
    // Covers an empty name, text that is not a number and negative amounts.
    const Case cases[] = {
        {Col::Name, ""},       {Col::UnitCost, "abc"}, {Col::UnitCost, "-5"},
        {Col::Height, "tall"}, {Col::Height, "-1"},    {Col::Markup, "lots"},
    };
    const size_t steps = UndoSteps();
    for (const Case& c : cases)
    {
        const int asked = Asks(kBadEntry);
        Type(c.column, 0, QString::fromLatin1(c.typed));
        ASSERT_NE(Editor(), nullptr) << c.typed;
        EXPECT_EQ(Editor()->text(), QString::fromLatin1(c.typed)) << "the typed text is kept";
        EXPECT_EQ(Asks(kBadEntry), asked + 1) << c.typed;
        // Escape drops the refused text and closes the editor, so the next case can open a fresh
        // one.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        DeliverPostedMessages();
    }
    // Leaving the row is the moment when values would be stored, so only after it do the unchanged
    // fields prove anything.
    LeaveRow(1);
    EXPECT_EQ(banding->GetName(), name);
    EXPECT_EQ(banding->GetText(IBandingMaterial::UnitCostField), cost);
    EXPECT_EQ(banding->GetText(IBandingMaterial::HeightField), height);
    EXPECT_EQ(banding->GetText(IBandingMaterial::MarkupField), markup) << "a typo does not clear the markup";
    EXPECT_EQ(UndoSteps(), steps) << "refused values make no undo step";
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(BandingGridTest, NothingChangesWhileTheDatabaseMayNotBeEdited)
{
    gridHost.editable = false;
    const size_t count = Bandings().size();
    grid->MoveCurrentCell(Position(Col::Overhang), 0, GridMove::CtrlClick, 0);
    QTest::keyClicks(view, QStringLiteral("9"));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_GT(gridHost.editChecks, 0);

    SelectRows({0});
    // Copying still succeeds because it changes nothing. It also fills the clipboard, so the paste
    // that follows has rows to insert and is stopped by the edit check alone.
    ASSERT_TRUE(manager->CopyRows(false));
    manager->Paste();
    manager->DeleteSelectedRows();
    manager->ExecuteRowCommand(RowCommandKind::EditNote);
    EXPECT_EQ(gridHost.notesAsked, 0);
    EXPECT_EQ(Bandings().size(), count);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(BandingGridTest, ANewRowIsModelledOnTheLastRowOrIsTheDefaultInAnEmptyGrid)
{
    const long last = manager->GetRowCount() - 1;
    const auto model = Banding(last);
    const size_t count = Bandings().size();
    // The row index equal to the row count is the blank entry row below the last banding. With 5
    // bandings, rows 0 to 4 hold them and typing goes into row 5.
    Type(Col::Name, manager->GetRowCount(), QStringLiteral("Cherry 7/8"));
    LeaveRow(0);
    ASSERT_EQ(Bandings().size(), count + 1);
    // The new banding is appended to the list wherever the sorted grid shows it, so it is found at
    // the back.
    const auto added = Bandings().back();
    EXPECT_EQ(added->GetName(), CString(L"Cherry 7/8"));
    EXPECT_TRUE(added->GetBandingInfo().GetOverhang().IsEqual(model->GetBandingInfo().GetOverhang()));
    EXPECT_TRUE(added->GetBandingInfo().GetHeight().IsEqual(model->GetBandingInfo().GetHeight()));
    // Overhang and height come from the last row, but the code does not: it starts empty.
    EXPECT_TRUE(added->GetBandingInfo().GetCode().IsEmpty());
    EXPECT_TRUE(database->IsDirty());
    GetCmdHistory().Undo();
    GetCmdHistory().Undo();
    EXPECT_EQ(Bandings().size(), count) << "the row and its name go back with two undo steps";

    // The copied list shares ownership of the bandings, so they survive the clear and can be put
    // back at the end. Clearing goes around the command history, so undo could not bring them
    // back.
    MaterialsBase::BandingList saved = Bandings();
    Bandings().clear();
    Refresh();
    manager->AddNewRow(0);
    ASSERT_EQ(Bandings().size(), 1u);
    EXPECT_EQ(Bandings().front()->GetName(), CString(L"New"));
    GetCmdHistory().Undo();
    EXPECT_TRUE(Bandings().empty());
    Bandings() = saved;
}

TEST_F(BandingGridTest, DeletingRowsIsOneUndoStepAndAPinnedRowStopsTheWholeDelete)
{
    const size_t count = Bandings().size();
    const auto second = Banding(1);
    // The pinned banding is the middle one of the three selected, so a delete that checked row by
    // row would already have removed the first.
    pinned.insert(second.get());
    SelectRows({0, 1, 2});
    manager->DeleteSelectedRows();
    EXPECT_EQ(Bandings().size(), count) << "not even the rows before the pinned one go";
    EXPECT_EQ(Asks(L"It may not be deleted unless you first unpin the diagram."), 1);
    EXPECT_EQ(UndoSteps(), 0u);

    gridHost.doc.locked = 1;
    // First and third are held by shared pointer, as second is, so the objects stay alive through
    // the delete and can be compared by identity after the undo.
    const auto first = Banding(0);
    const auto third = Banding(2);
    SelectRows({0, 1, 2});
    manager->DeleteSelectedRows();
    EXPECT_EQ(Bandings().size(), count - 3) << "a locked project pins nothing";
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(GetCmdHistory().GetUndoText(), CString(L"&Undo Delete Material\tCtrl+Z"));
    GetCmdHistory().Undo();
    ASSERT_EQ(Bandings().size(), count);
    // Undo takes the deletions back last first, each banding back at the end of the list.
    EXPECT_EQ(Bandings()[count - 3], third);
    EXPECT_EQ(Bandings()[count - 2], second);
    EXPECT_EQ(Bandings()[count - 1], first);
}

TEST_F(BandingGridTest, APinnedBandingKeepsItsDecrementButTakesANewOverhang)
{
    const auto banding = Banding(0);
    pinned.insert(banding.get());
    Refresh();
    EXPECT_TRUE(manager->HasRowColour(manager->GetRow(0)));
    // CanEditCell does more than answer: when it refuses a pinned row it also shows the message,
    // which the next check counts.
    EXPECT_FALSE(manager->CanEditCell(Col::ThicknessDecrement, 0));
    EXPECT_EQ(Asks(L"Its Thickness Decrement may not be changed"), 1);
    // Pinning locks only some fields, so the overhang of the same row can still be typed and
    // stored.
    Type(Col::Overhang, 0, QStringLiteral("0.0625"));
    LeaveRow(1);
    EXPECT_TRUE(banding->GetBandingInfo().GetOverhang().IsEqual(CDimension::FromInches(0.0625)));

    gridHost.doc.locked = 1;
    EXPECT_FALSE(manager->HasRowColour(manager->GetRow(manager->FindRow(banding))));
    // The row is looked up anew because leaving it refreshed the grid.
    EXPECT_TRUE(manager->CanEditCell(Col::ThicknessDecrement, manager->FindRow(banding)));
}

TEST_F(BandingGridTest, TwoCopiedRowsPasteAsOneUndoEntryWithTheirNotes)
{
    // The note is set before copying, since it has no visible column and must travel with the row
    // all the same.
    BandingStockData data = Banding(0)->GetStockData();
    data.SetSpecialNotes(L"Iron on");
    Banding(0)->SetStockData(data);
    const CString firstName = Banding(0)->GetName();
    SelectRows({0, 1});
    ASSERT_TRUE(manager->CopyRows(false));
    const size_t count = Bandings().size();
    manager->Paste();
    ASSERT_EQ(Bandings().size(), count + 2);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(GetCmdHistory().GetUndoText(), CString(L"&Undo Paste\tCtrl+Z"));
    // Pasted rows are appended in the order they were copied, so the entry at the old count is the
    // copy of row 0.
    const auto pasted = Bandings()[count];
    EXPECT_EQ(pasted->GetName(), firstName + L" (1)") << "a pasted name stays unique";
    EXPECT_EQ(pasted->GetStockData().GetSpecialNotes(), CString(L"Iron on"));
    GetCmdHistory().Undo();
    EXPECT_EQ(Bandings().size(), count);
}

TEST_F(BandingGridTest, TheRowMenuHasItsSevenEntriesEnabledByTheSelection)
{
    const auto& items = manager->GetMenuMgr()->GetItems();
    ASSERT_EQ(items.size(), 7u);
    // Command ids follow the entry order without gaps, the separator included: entry 0 has 6120
    // and entry 6 has 6126.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetCommandId(), 6120 + static_cast<int>(i));
    EXPECT_EQ(items[0]->GetText(), CString(L"Add/Edit Note"));
    EXPECT_TRUE(items[2]->GetText().IsEmpty()) << "the separator";

    // With two rows selected the note commands are off, as they work on a single row, while delete
    // and copy take several.
    SelectRows({0, 1});
    EXPECT_FALSE(manager->UpdateRowCommand(RowCommandKind::EditNote));
    EXPECT_FALSE(manager->UpdateRowCommand(RowCommandKind::DeleteNote));
    EXPECT_TRUE(manager->UpdateRowCommand(RowCommandKind::Delete));
    EXPECT_TRUE(manager->UpdateRowCommand(RowCommandKind::Copy));
    SelectRows({0});
    EXPECT_TRUE(manager->UpdateRowCommand(RowCommandKind::EditNote));
    EXPECT_FALSE(manager->UpdateRowCommand(RowCommandKind::DeleteNote)) << "the row has no note";

    gridHost.confirmNote = false;
    manager->ExecuteRowCommand(RowCommandKind::EditNote);
    EXPECT_EQ(UndoSteps(), 0u) << "a cancelled notes dialog records nothing";
    gridHost.confirmNote = true;
    gridHost.typedNote = L"Edge only";
    const auto banding = Banding(0);
    manager->ExecuteRowCommand(RowCommandKind::EditNote);
    EXPECT_EQ(banding->GetStockData().GetSpecialNotes(), CString(L"Edge only"));
    EXPECT_EQ(UndoSteps(), 1u);
    // The row is selected again through its banding, in case storing the note moved it.
    SelectRows({manager->FindRow(banding)});
    EXPECT_TRUE(manager->UpdateRowCommand(RowCommandKind::DeleteNote));
    manager->ExecuteRowCommand(RowCommandKind::DeleteNote);
    EXPECT_TRUE(banding->GetStockData().GetSpecialNotes().IsEmpty());
    EXPECT_EQ(UndoSteps(), 2u);
    // Takes back the removal only; the earlier step that added the note remains in the history.
    GetCmdHistory().Undo();
    EXPECT_EQ(banding->GetStockData().GetSpecialNotes(), CString(L"Edge only"));

    EXPECT_FALSE(manager->OnContextMenuStart(Col::Name, -1, UG_TOPHEADING)) << "no heading menu";
}
