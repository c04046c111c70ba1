/*
 * Drives the parts list through its grid, mostly with Qt key and mouse events, and checks the
 * parts in the document, the undo history and the cells shown. Typed text goes from a cell editor
 * into a row edit held by the list, and reaches the part as one undoable command when the row is
 * left or the edit is committed. Part rows come first in the grid and are followed by the click
 * line, so the click line's row index equals the number of parts. Tests that post work call
 * DeliverPostedMessages before they look at the result. The undo history, clipboard, preferences
 * and prompt log are shared between the steps of a test, so counts are taken just before the
 * action they measure.
 */
#include "PartsListFixture.h"

#include "commands/CompoundCommand.h"
#include "foundation/PreferenceIds.h"
#include "grids/CellResultCode.h"
#include "grids/ColumnShowAndMoveCmd.h"
#include "materials/CMilledMaterial.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialType.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/ui/CMenu.h"
#include "project/CPartBanding.h"
#include "project/EdgeBandingChoice.h"
#include "tests/common/BadEntryText.h"
#include "tests/common/PromptChecks.h"
#include "tests/common/UndoSteps.h"
#include "ui_resources/UIResources.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>

namespace
{
// Typed lengths are compared within half of this, 1/32 inch, the largest error that rounding to
// the nearest sixteenth can cause. An entry therefore passes whether it is held exactly or to the
// sixteenth.
constexpr double kSixteenth = 1.0 / 16.0;
} // namespace

using PartsListTest = PartsListFixture;

TEST_F(PartsListTest, TypingIntoThreeCellsOfARowIsOneUndoStep)
{
    // Row 1 has to be a real part, because the test ends its edit by moving there. With one part
    // only, row 1 would be the click line.
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    // Counted after the parts are added, so that the difference below comes from the typing alone.
    const size_t before = UndoSteps();

    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Left side"));
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("11 1/4"));
    Type(CPartrixGDM::LengthCol, 0, QStringLiteral("30"));
    EXPECT_TRUE(list->IsRowEditOpen());
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Side"))
        << "the row changes only when the user leaves it";
    LeaveRow(1);

    EXPECT_FALSE(list->IsRowEditOpen());
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Left side"))
        << QString::fromStdWString(Part(0)->GetOwnDescription().str()).toStdString();
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 11.25, 1e-9);
    EXPECT_NEAR(Part(0)->GetLength().GetInches(), 30.0, 1e-9);

    // A single Undo has to bring back all three fields. If each cell made its own step, this call
    // would restore the length of 20 and leave the new description and the width of 11.25.
    GetCmdHistory().Undo();
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Side"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
    EXPECT_NEAR(Part(0)->GetLength().GetInches(), 20.0, 1e-9);
    GetCmdHistory().Redo();
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 11.25, 1e-9);
}

TEST_F(PartsListTest, LengthsAreTakenInEveryUnitTheUserMayType)
{
    struct Case
    {
        const char* typed;
        double inches;
    };
    // Metric entries are converted at 25.4 mm to the inch: 600mm is about 23.622 inches and 61cm,
    // or 610 mm, about 24.016. Rounded to sixteenths these would be 23.625 and 24.0, both within
    // the 1/32 inch allowed.
    const Case cases[] = {
        {"24", 24.0}, {"24 1/2", 24.5},        {"3/4", 0.75},
        {"2'", 24.0}, {"600mm", 600.0 / 25.4}, {"61cm", 610.0 / 25.4},
    };
    AddPart(L"Shelf", 10, 20);
    AddPart(L"Other", 10, 20);
    // The same cell is typed over in each pass. Neighbouring cases differ by far more than the
    // tolerance, and the first differs from the starting 20, so an entry that was silently ignored
    // would leave the previous length and fail.
    for (const Case& c : cases)
    {
        Type(CPartrixGDM::LengthCol, 0, QString::fromLatin1(c.typed));
        LeaveRow(1);
        EXPECT_NEAR(Part(0)->GetLength().GetInches(), c.inches, kSixteenth / 2) << c.typed;
    }
}

TEST_F(PartsListTest, ABadValueIsRefusedWithAMessageAndTheEditorStaysOpen)
{
    AddPart(L"Shelf", 10, 20);
    AddPart(L"Other", 10, 20);
    const size_t before = UndoSteps();
    // Three ways to be no width: text that is not a number, a negative length and zero. Zero is
    // tried as well as -5 because a check for negative values alone would let it through.
    const char* bad[] = {"abc", "-5", "0"};
    for (const char* typed : bad)
    {
        Type(CPartrixGDM::WidthCol, 0, QString::fromLatin1(typed));
        ASSERT_NE(Editor(), nullptr) << typed;
        EXPECT_EQ(Editor()->text(), QString::fromLatin1(typed)) << "the typed text is kept";
        EXPECT_TRUE(Asked(prompts, kBadEntry)) << typed;
        // The refused editor is still open, so it has to be dismissed before the next value can be
        // typed from a fresh start. The posted work then runs, so nothing of this pass is left for
        // the next one.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        DeliverPostedMessages();
    }
    LeaveRow(1);
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
    EXPECT_EQ(UndoSteps(), before) << "refused values make no undo step";

    // Copies are a count and not a length, so the refusal is tried on that column too. The editor
    // staying open is the sign that the value was not taken.
    Type(CPartrixGDM::CopiesCol, 0, QStringLiteral("-2"));
    EXPECT_NE(Editor(), nullptr) << "a negative count is refused";
}

TEST_F(PartsListTest, EscapeDropsTheOpenCellButKeepsTheRowsEarlierChanges)
{
    AddPart(L"Shelf", 10, 20);
    AddPart(L"Other", 10, 20);
    // The first entry ends normally and waits in the row edit. The second ends with Escape in
    // place of the usual closing key, so when the row is committed it holds the new description
    // and the old width of 10.
    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Deep shelf"));
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("15"), Qt::Key_Escape);
    EXPECT_FALSE(list->IsRowEditOpen()) << "Escape commits the row without the open cell";
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Deep shelf"));
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 10.0, 1e-9);
}

TEST_F(PartsListTest, TabMovesTheEditorToTheNextCell)
{
    AddPart(L"Shelf", 10, 20);
    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("12"), Qt::Key_Tab);
    ASSERT_NE(Editor(), nullptr) << "Tab opens the next cell's editor";
    // The view counts columns by display position, while CPartrixGDM's constants name columns
    // wherever they stand. Position translates from the second to the first and gives -1 for a
    // hidden column; a constant used directly as a view column would go wrong once columns are
    // moved or hidden.
    EXPECT_EQ(view->currentIndex().column(), Position(CPartrixGDM::LengthCol));
    QTest::keyClicks(Editor(), QStringLiteral("40"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    // Commits the row edit without moving to another row, so the values typed in both editors are
    // written while the current cell stays in the row.
    list->CommitPendingEdit();
    EXPECT_NEAR(Part(0)->GetWidth().GetInches(), 12.0, 1e-9);
}

TEST_F(PartsListTest, TypingIntoTheNewRowAddsAPart)
{
    // The grid has one row more than the document has parts: 1 row for an empty list here, 2 after
    // the first part is made.
    EXPECT_EQ(grid->GetNumberRows(), 1) << "an empty list shows its new row";
    EXPECT_EQ(grid->GetCurrentRow(), -1) << "and has no current cell";
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 0), QStringLiteral("(Click here to add a part)"));

    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Door"));
    // The commit turns the click line into a part, and the posted work then lets the grid catch
    // up. The row count below is read only after both.
    list->CommitPendingEdit();
    DeliverPostedMessages();
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Door"));
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 1);
    EXPECT_EQ(grid->GetNumberRows(), 2) << "a new empty row follows the new part";

    // The next new row starts as a copy of the last part, without its own description.
    Type(CPartrixGDM::WidthCol, 1, QStringLiteral("5"));
    list->CommitPendingEdit();
    DeliverPostedMessages();
    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString());
    EXPECT_EQ(Part(1)->GetPartID().GetNumber(), 2);
}

// The new row takes the last part's own lengths but not its own texts.
TEST_F(PartsListTest, TheNewRowKeepsTheLastPartsUserLengthsButNotItsUserTexts)
{
    // Fields 62 and 66 are set as texts, 63 and 65 as lengths, so both kinds are covered by two
    // fields each that are not next to each other.
    CMilledPart* last = AddPart(L"Side", 10, 20);
    last->SetCustomText(62, L"walnut");
    last->SetCustomText(66, L"edge grain");
    last->SetCustomDimension(63, CDimension::FromInches(1.5));
    last->SetCustomDimension(65, CDimension::FromInches(0.25));
    // Typing goes into Width alone. Whatever the custom fields of the new part hold afterwards can
    // only have come from the copy of the last part.
    Type(CPartrixGDM::WidthCol, 1, QStringLiteral("5"));
    list->CommitPendingEdit();
    DeliverPostedMessages();
    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetCustomText(62), CString());
    EXPECT_EQ(Part(1)->GetCustomText(66), CString());
    EXPECT_NEAR(Part(1)->GetCustomDimension(63).GetInches(), 1.5, 1e-9);
    EXPECT_NEAR(Part(1)->GetCustomDimension(65).GetInches(), 0.25, 1e-9);
    EXPECT_EQ(Part(0)->GetCustomText(62), CString(L"walnut")) << "the last part keeps its own";
}

// Keys go one by one to whatever has the focus, the grid or the editor its first key opened, with
// the program's posted work done between them, as when a person types.
TEST_F(PartsListTest, EveryKeyTypedIntoTheClickLineReachesTheNewPart)
{
    AddPart(L"Top", 12, 24);
    // The current cell is put on the click line, row 1, by a call, since a plain click or the Down
    // key would make the part before any key was typed. With no editor open, the first key goes to
    // the grid itself.
    grid->MoveCurrentCell(Position(CPartrixGDM::DescriptionCol), 1, GridMove::CtrlClick, 0);
    ASSERT_EQ(Editor(), nullptr);
    // The first letter has two jobs: it makes the part and opens the editor, and it must still end
    // up in the text. If it were used up by opening the editor, the description would read "ide".
    TypeKeyByKey(QStringLiteral("Side"));

    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Side"))
        << QString::fromStdWString(Part(1)->GetOwnDescription().str()).toStdString();
    EXPECT_EQ(grid->GetNumberRows(), 3) << "a new click line follows the new part";
}

// Reaching the click line makes the new part, whether by the Down key or by a click; a list that
// is empty does not step onto its click line when it takes the focus, so the first click counts.
TEST_F(PartsListTest, TheDownKeyOrAClickOntoTheClickLineMakesAPart)
{
    // Clicks the middle of the row's description cell. The event goes to the viewport, because
    // that is the widget of a Qt item view that receives mouse input and whose coordinates
    // visualRect uses; the posted work then runs before the caller checks anything.
    auto click = [this](long row) {
        const QModelIndex cell =
            view->model()->index(static_cast<int>(row), Position(CPartrixGDM::DescriptionCol));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
        DeliverPostedMessages();
    };

    // The focus event is sent straight to the view, so the test does not depend on the window
    // system giving the test window the real focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(view, &focusIn);
    DeliverPostedMessages();
    EXPECT_EQ(grid->GetCurrentRow(), -1) << "an empty list takes the focus without a current cell";
    EXPECT_EQ(PartCount(), 0u);
    click(0);
    ASSERT_EQ(PartCount(), 1u) << "the first click onto the click line makes a part";
    EXPECT_EQ(grid->GetNumberRows(), 2);

    // Row 0 was the click line for the first click but is now part 1, so this click just makes it
    // current. Down then moves to row 1, the click line, which becomes part 2 and pushes the click
    // line to row 2.
    click(0);
    QTest::keyClick(view, Qt::Key_Down);
    DeliverPostedMessages();
    ASSERT_EQ(PartCount(), 2u) << "Down from part 1 onto the click line makes a part";
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(grid->GetNumberRows(), 3);

    // Shift extends the selection from row 1 onto the click line in row 2. Selecting it must not
    // count as reaching it, or a selection dragged to the end of the list would add parts.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    DeliverPostedMessages();
    EXPECT_EQ(PartCount(), 2u) << "a Shift+Down selection makes none";
}

// Every grid starts in the program's grid font, made from the user's grid face and size (tenths
// of a point), with its italic twin for the click line.
TEST_F(PartsListTest, TheGridStartsInTheSharedGridFontOfThePreferences)
{
    const auto resources = UIResources::Instance();
    const struct
    {
        const wchar_t* face;
        int tenths;
    } cases[] = {{L"Verdana", 85}, {L"Tahoma", 120}};
    for (const auto& c : cases)
    {
        // The order matters: the preferences are set, the shared fonts are rebuilt from them, and
        // then a new grid is made. The test is about the font a grid starts with, so a grid from
        // before the reload would not do.
        prefs->SetString(PrefId::FontGridFace, c.face);
        prefs->SetInt(PrefId::FontGridHeight, c.tenths);
        resources->ReloadFonts();
        LOGFONT lf{};
        ASSERT_TRUE(resources->GetGridFont().GetLogFont(&lf));
        CUGRowMode other;
        // This grid has no parts list attached, so its font can only come from the grid's own
        // setup.
        ASSERT_TRUE(other.CreateGrid(WS_VISIBLE, kGridRect, nullptr, 2));
        const QFont font = pkui::GetWidget(&other)->font();
        EXPECT_EQ(font.family(), QString::fromWCharArray(c.face));
        // A Windows LOGFONT height is negative when it gives the character height, hence the
        // absolute value. It is in pixels, as QFont's pixelSize is; at 96 dots per inch, for
        // example, 12 points make 16 pixels.
        EXPECT_EQ(font.pixelSize(), std::abs(lf.lfHeight)) << c.tenths;
        EXPECT_FALSE(font.italic());
        EXPECT_GT(font.pixelSize(), 0);
    }
    // The fonts of the loop's last case, 120 tenths or 12 points, are still loaded here, which is
    // what this comparison relies on.
    EXPECT_GT(std::abs(resources->GetGridFont().m_logFont.lfHeight),
              std::abs(resources->GetSmallVerdanaFont().m_logFont.lfHeight))
        << "12 points are taller than 8";
    // The font resources are one shared instance that outlives this test. The preferences go back
    // to Verdana at 8.5 points and the fonts are reloaded, so that later tests do not measure with
    // 12-point Tahoma.
    prefs->SetString(PrefId::FontGridFace, L"Verdana");
    prefs->SetInt(PrefId::FontGridHeight, 85);
    resources->ReloadFonts();
}

// The click line's prompt is written in the grid font's italic twin and is never edited itself: a
// double click or a key there makes the part, whose cell then takes the keys.
TEST_F(PartsListTest, TheClickLinePromptIsItalicAndReadOnly)
{
    // In an empty list the click line is row 0. This index serves only until AddPart changes the
    // rows; a QModelIndex must not be kept over such a change, so the part's cell gets a new index
    // below, though its row and column are the same.
    const QModelIndex prompt = view->model()->index(0, Position(CPartrixGDM::DescriptionCol));
    EXPECT_EQ(prompt.data().toString(), QStringLiteral("(Click here to add a part)"));
    const QFont font = prompt.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.family(), view->font().family()) << "the grid font's own face";
    EXPECT_FALSE(view->font().italic()) << "the parts themselves are not in italics";
    EXPECT_EQ(prompt.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x00, 0xC8));
    // Without this flag Qt opens no editor on the prompt, so its text cannot become the start of a
    // description.
    EXPECT_FALSE(view->model()->flags(prompt) & Qt::ItemIsEditable);

    AddPart(L"Top", 12, 24);
    const QModelIndex part = view->model()->index(0, Position(CPartrixGDM::DescriptionCol));
    EXPECT_FALSE(part.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_TRUE(view->model()->flags(part) & Qt::ItemIsEditable);
}

// A Shift+click onto the click line selects without making a part; a key typed there then makes
// it, and every key reaches it.
TEST_F(PartsListTest, TypingIntoTheClickLineAfterAShiftClickMakesThePart)
{
    AddPart(L"Top", 12, 24);
    const QModelIndex line = view->model()->index(1, Position(CPartrixGDM::DescriptionCol));
    // A Shift+click is the way to make the click line current while it is still a click line. The
    // two asserts after it confirm that starting point; without them a part made by the click
    // would be mistaken for one made by typing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(line).center());
    DeliverPostedMessages();
    ASSERT_EQ(grid->GetCurrentRow(), 1);
    ASSERT_EQ(PartCount(), 1u) << "a Shift+click makes no part";

    TypeKeyByKey(QStringLiteral("Side"));

    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Side"));
    EXPECT_EQ(grid->GetNumberRows(), 3);
}

// A plain click onto a click line that is already current makes the part, as a click from
// another line does; a second Shift+click there still makes none.
TEST_F(PartsListTest, AClickOntoTheCurrentClickLineMakesThePart)
{
    AddPart(L"Top", 12, 24);
    const QModelIndex line = view->model()->index(1, Position(CPartrixGDM::DescriptionCol));
    // The rectangle is looked up at each click, but the index is taken once. That holds because
    // the Shift+clicks add no row, so row 1 is still the click line when the last click is sent.
    auto click = [&](Qt::KeyboardModifiers keys) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(line).center());
        DeliverPostedMessages();
    };
    click(Qt::ShiftModifier);
    ASSERT_EQ(grid->GetCurrentRow(), 1);
    // This click does not move the current cell, which is already there. It shows that clicks on
    // the current cell are also told apart by the Shift key.
    click(Qt::ShiftModifier);
    ASSERT_EQ(PartCount(), 1u) << "a Shift+click onto the current click line makes no part";

    click(Qt::NoModifier);
    ASSERT_EQ(PartCount(), 2u) << "a click onto the current click line makes the part";
    // The part takes the place of the click line, so the current row stays 1 while the click line
    // moves down to row 2.
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(grid->GetNumberRows(), 3);
}

// A locked project makes no part from the click line: typing there brings the locked message.
TEST_F(PartsListTest, TypingIntoTheClickLineOfALockedProjectMakesNoPart)
{
    AddPart(L"Top", 12, 24);
    const QModelIndex line = view->model()->index(1, Position(CPartrixGDM::DescriptionCol));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(line).center());
    DeliverPostedMessages();
    ASSERT_EQ(grid->GetCurrentRow(), 1);
    // The project is locked only after the click line has become current. The refusal is then
    // provoked by the key, which goes to the view because no editor should open to take it.
    ASSERT_TRUE(doc->Lock());
    QTest::keyClicks(view, QStringLiteral("S"));
    DeliverPostedMessages();
    EXPECT_EQ(PartCount(), 1u);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
}

// Refitting sizes every column to its contents, whatever the sizing mode; the italic prompt fits.
TEST_F(PartsListTest, RefittingFitsEveryColumnToItsContents)
{
    AddPart(L"Drawer front", 6, 35.5);
    // With no automatic sizing, and with each column then set to 5 pixels, any greater width found
    // below must come from RefitColumns.
    grid->SetColumnSizingMode(ColumnSizing::None, false);
    constexpr int kNarrow = 5;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        grid->SetColWidth(c, kNarrow);
    grid->RefitColumns();
    // A redraw lock that the refit takes has to be released again; the count would otherwise stay
    // above zero after the call.
    EXPECT_EQ(grid->GetRedrawLockCount(), 0);
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        EXPECT_GT(grid->GetColWidth(c), kNarrow) << "position " << c;
    const QModelIndex prompt = view->model()->index(1, Position(CPartrixGDM::DescriptionCol));
    // The column must hold the widest text of part rows and click line alike. The two are measured
    // in different fonts, the part in the view's own and the prompt in the italic one from its
    // FontRole, because the same text can differ in width between them.
    const int description = grid->GetColWidth(Position(CPartrixGDM::DescriptionCol));
    EXPECT_GE(description, QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("Drawer front")));
    EXPECT_GE(
        description,
        QFontMetrics(prompt.data(Qt::FontRole).value<QFont>()).horizontalAdvance(prompt.data().toString()));
}

TEST_F(PartsListTest, AHeadingClickSortsAndASecondReversesTheDocumentsOrder)
{
    AddPart(L"B", 10, 30);
    AddPart(L"A", 10, 10);
    AddPart(L"C", 10, 20);
    QHeaderView* header = view->horizontalHeader();
    // Five pixels inside the left edge of the Length heading. The position is worked out once,
    // which is enough because sorting moves rows and not columns.
    const int x = header->sectionViewportPosition(Position(CPartrixGDM::LengthCol)) + 5;
    // Reads the order from the document and not from the grid, so the checks show that sorting
    // rearranges the parts themselves.
    auto order = [this] {
        CString text;
        for (size_t i = 0; i < PartCount(); ++i)
            text += Part(i)->GetOwnDescription();
        return text;
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    // The lengths are B 30, A 10 and C 20, so ascending order is A, C, B. The second click gives
    // B, C, A and the third returns to ascending: the direction alternates for as long as the same
    // heading is clicked.
    EXPECT_EQ(order(), CString(L"ACB"));
    EXPECT_EQ(list->GetSortDirection(), 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    EXPECT_EQ(order(), CString(L"BCA"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    EXPECT_EQ(order(), CString(L"ACB"));
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 0), QStringLiteral("A")) << "the grid shows the new order";

    // Editing a row forgets the sort; renumbering follows the order shown and undoes.
    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("A2"));
    // -1 means that no column is sorted. The edit may have put the row out of order, so the list
    // no longer claims a sort.
    EXPECT_EQ(list->GetSortColumn(), -1);
    // The row edit is still open here, and the renumbering commits it first, as "A2" in the part
    // shows. In the order A, C, B the numbers go from 2, 3, 1 to 1, 2, 3, and the one Undo below
    // gives A its 2 back.
    list->RenumberParts();
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 1);
    EXPECT_EQ(Part(2)->GetPartID().GetNumber(), 3);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"A2"));
    GetCmdHistory().Undo();
    EXPECT_EQ(Part(0)->GetPartID().GetNumber(), 2) << "A was the second part added";
}

TEST_F(PartsListTest, ALockedProjectRefusesEditsExceptInfo)
{
    AddPart(L"Shelf", 10, 20);
    AddPart(L"Other", 10, 20);
    ASSERT_TRUE(doc->Lock());
    ASSERT_NE(doc->IsLocked(), 0);

    grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
    // The key is sent directly to the view because no editor is expected; the locked message has
    // to appear at the first key, before anything can be typed.
    QTest::keyClicks(view, QStringLiteral("9"));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));

    Type(CPartrixGDM::InfoCol, 0, QStringLiteral("checked"));
    LeaveRow(1);
    EXPECT_EQ(Part(0)->GetInfo(), CString(L"checked"));

    const size_t parts = PartCount();
    list->InsertNewRow();
    // A row is selected so that DeleteRows has something it could delete. Without a selection the
    // unchanged count would prove nothing.
    grid->SelectWholeRow(0);
    list->DeleteRows();
    EXPECT_EQ(PartCount(), parts) << "no insert or delete in a locked project";
}

TEST_F(PartsListTest, TabFromAnInfoCellOfALockedProjectGoesNowhereElse)
{
    AddPart(L"Side", 10, 20);
    ASSERT_TRUE(doc->Lock());
    // The only part stands right above the click line, so a Tab that wandered on could make a new
    // part or open a cell that the lock protects.
    Type(CPartrixGDM::InfoCol, 0, QStringLiteral("checked"), Qt::Key_Tab);
    QLineEdit* editor = Editor();
    // The grid reports a display position, which is turned back into a column constant for the
    // comparison. Both outcomes are accepted: no editor at all, or an editor in the Info column,
    // the one that a locked project still lets the user edit.
    const int column = editor != nullptr ? list->FindColumnAtPosition(grid->GetCurrentCol()) : -1;
    EXPECT_TRUE(editor == nullptr || column == CPartrixGDM::InfoCol)
        << "no editor opens in column " << column;
    // An editor that did open is cancelled first, so that the later commit writes just the
    // "checked" typed before the Tab.
    if (editor != nullptr)
        QTest::keyClick(editor, Qt::Key_Escape);
    LeaveRow(0);
    list->CommitPendingEdit();
    DeliverPostedMessages();
    EXPECT_EQ(PartCount(), 1u) << "no part made in the new row";
    EXPECT_EQ(Part(0)->GetInfo(), CString(L"checked"));
}

TEST_F(PartsListTest, PastingAThousandSpreadsheetRowsIsOneStepAndUndoes)
{
    AddPart(L"Existing", 10, 20);
    // The spreadsheet's columns in the order the grid shows them: Part #, Component, Comp Qty,
    // Sub-Assembly, Description, Copies, Total Qty, Thick, Width, Length.
    QString text;
    // The four leading tabs leave the columns before Description empty, and the double tab after
    // the copies skips Total Qty. For i = 2 the row reads "Part 2", 3 copies, 3/4 thick, 7 wide
    // and 22 long; it becomes Part(3), because the existing part holds index 0.
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("\t\t\t\tPart %1\t%2\t\t3/4\t%3\t%4\r\n")
                    .arg(i)
                    .arg(i % 4 + 1)
                    .arg(5 + i % 7)
                    .arg(20 + i % 13);
    {
        // The clipboard is closed, and its object gone, before Paste has to open it for reading.
        CClipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        clipboard.SetText(CString(text.toStdWString()));
        ASSERT_TRUE(clipboard.Close());
    }
    const size_t before = UndoSteps();
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(PartCount(), 1001u);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Part 0")) << "pasted after the existing part";
    // This part comes from the row with i = 999, whose copies are 999 % 4 + 1 = 4; both arms of
    // the expression give that value.
    EXPECT_EQ(Part(1000)->GetCopies(), 1000 % 4 == 0 ? 4 : (999 % 4 + 1));
    EXPECT_NEAR(Part(3)->GetWidth().GetInches(), 7.0, 1e-9);
    EXPECT_NEAR(Part(3)->GetThickness().GetInches(), 0.75, 1e-9);
    // 1001 parts and the click line.
    EXPECT_EQ(grid->GetNumberRows(), 1002);
    GetCmdHistory().Undo();
    EXPECT_EQ(PartCount(), 1u);
    GetCmdHistory().Redo();
    EXPECT_EQ(PartCount(), 1001u);
}

// A spreadsheet names the material type as it likes: full, short or in another of the kind's names.
TEST_F(PartsListTest, APastedMaterialTypeMayBeAnyNameOfTheKind)
{
    struct Case
    {
        const wchar_t* text;
        int mode;
        int kind;
    };
    // The names differ in form on purpose: abbreviations, full names, a hyphenated one, lower
    // case, and one with blanks around it. "DL" and "Solid Lumber" lead to the same kind. Primary
    // and secondary are modes and not kinds, so for them the kind is that of the project's
    // material, a sheet good here.
    const Case cases[] = {
        {L"SG", MaterialMode::Own, MaterialType::SheetGood},
        {L"rough-milled lumber", MaterialMode::Own, MaterialType::RoughLumber},
        {L"DL", MaterialMode::Own, MaterialType::DimLumber},
        {L"Solid Lumber", MaterialMode::Own, MaterialType::DimLumber},
        {L" Primary ", MaterialMode::Primary, MaterialType::SheetGood},
        {L"secondary", MaterialMode::Secondary, MaterialType::SheetGood},
        {L"Rough Lumber", MaterialMode::Own, MaterialType::RoughLumber},
    };
    // Part #, Component, Comp Qty, Sub-Assembly, Description, Copies, Total Qty, Thick, Width,
    // Length, Material Type.
    QString text;
    // One arg call fills both places marked %1, so each part carries its material name as its
    // description too.
    for (const Case& c : cases)
        text += QStringLiteral("\t\t\t\t%1\t1\t\t3/4\t5\t10\t%1\r\n").arg(QString::fromWCharArray(c.text));
    {
        CClipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        clipboard.SetText(CString(text.toStdWString()));
        ASSERT_TRUE(clipboard.Close());
    }
    ASSERT_TRUE(list->Paste());
    // The list was empty, so part i is the row of case i, and the loop below may use one index for
    // both.
    ASSERT_EQ(PartCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(Part(i)->GetMaterialMode(), cases[i].mode) << i;
        ASSERT_NE(Part(i)->GetEffectiveMaterial(), nullptr) << i;
        EXPECT_EQ(Part(i)->GetEffectiveMaterial()->GetTypeCode(), cases[i].kind) << i;
    }

    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    // The text begins with a familiar sheet material, yet the name as a whole belongs to no kind.
    // It must be refused and not matched by its first word.
    clipboard.SetText(L"\t\t\t\tOdd\t1\t\t3/4\t5\t10\tPlywood stack\r\n");
    ASSERT_TRUE(clipboard.Close());
    EXPECT_FALSE(list->Paste()) << "a name of no kind is refused";
    EXPECT_EQ(PartCount(), std::size(cases));
}

TEST_F(PartsListTest, APastedRowThatFailsItsChecksIsReportedAndNothingIsPasted)
{
    AddPart(L"Existing", 10, 20);
    struct Case
    {
        const char* name;
        const wchar_t* text;
    };
    // The first case puts a good row before the bad one. It shows that the whole text is checked
    // before anything is kept, since row A would otherwise stay behind as a second part. The other
    // cases each fail in their only row, on a different column or in a different way.
    const Case cases[] = {
        {"negative copies", L"\t\t\t\tA\t2\t\t3/4\t5\t6\r\n\t\t\t\tB\t-1\t\t3/4\t5\t6\r\n"},
        {"zero width", L"\t\t\t\tA\t2\t\t3/4\t0\t6\r\n"},
        {"length not a length", L"\t\t\t\tA\t2\t\t3/4\t5\tlong\r\n"},
        {"fractional copies", L"\t\t\t\tA\t1.5\t\t3/4\t5\t6\r\n"},
    };
    for (const Case& c : cases)
    {
        {
            CClipboard clipboard;
            ASSERT_TRUE(clipboard.Open());
            clipboard.SetText(c.text);
            ASSERT_TRUE(clipboard.Close());
        }
        const size_t before = UndoSteps();
        EXPECT_FALSE(list->Paste()) << c.name;
        EXPECT_EQ(PartCount(), 1u) << c.name << ": no half-pasted list";
        EXPECT_EQ(UndoSteps(), before) << c.name;
        EXPECT_GT(list->GetLastPasteFailure(), 0) << c.name;
        EXPECT_TRUE(Asked(prompts, kBadEntry)) << c.name;
    }
}

TEST_F(PartsListTest, CopiedRowsPasteBackWholeThroughThePrivateFormat)
{
    CMilledPart* part = AddPart(L"Drawer front", 5.5, 17.25, 4);
    // The tab inside the note would split the cell in two if the row travelled as tab-separated
    // text. Getting it back whole is therefore proof that the paste used the private format.
    part->SetNotes(L"Grain up\tplease");
    part->SetInfo(L"see plan");
    AddPart(L"Back", 20, 30);
    grid->ClearSelections();
    grid->SelectWholeRow(0);
    ASSERT_TRUE(list->CopyRows());

    CString text;
    ASSERT_TRUE(CClipboard::GetText(text));
    // The heading's place is kept, so that the next check can require the row to stand after it.
    // The searched text includes the 4 copies, which shows that the cell following Description is
    // the one shown next to it.
    const int heading = text.Find(L"Description");
    ASSERT_GE(heading, 0) << "other programs get a heading line";
    EXPECT_GT(text.Find(L"\tDrawer front\t4\t"), heading) << "and tab-separated cells in display order";
    EXPECT_EQ(text.Find(L"Grain up"), -1) << "the hidden notes stay out of the text";

    // Without a selection the row is added after the last part, so it is found at index 2 with
    // part number 3 and is not mistaken for its source in row 0.
    grid->ClearSelections();
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(PartCount(), 3u);
    const CMilledPart* pasted = Part(2);
    EXPECT_EQ(pasted->GetOwnDescription(), CString(L"Drawer front"));
    EXPECT_EQ(pasted->GetCopies(), 4);
    EXPECT_EQ(pasted->GetNotes(), CString(L"Grain up\tplease")) << "the private form keeps every column";
    EXPECT_EQ(pasted->GetInfo(), CString(L"see plan"));
    EXPECT_NEAR(pasted->GetLength().GetInches(), 17.25, 1e-9);
    EXPECT_EQ(pasted->GetPartID().GetNumber(), 3);
}

// A pasted row starts with no banded edge: the counts copied for it band in the primary banding, as
// typed ones do on a new part.
TEST_F(PartsListTest, APastedPartKeepsItsPrimaryBanding)
{
    CMilledPart* part = AddPart(L"Shelf", 11, 30);
    ASSERT_TRUE(part->TakesBanding());
    // This is a copy of the part's banding. Changes made to it reach the part only through
    // SetBanding.
    CPartBanding banding = part->GetBanding();
    EdgeBandingChoice primary;
    primary.SetPrimary();
    banding.SetLengthEdgeCount(1, primary);
    part->SetBanding(banding);
    // The summary counts banded edges by direction: "0W-1L" is no width edge and one length edge.
    // The assert on it confirms the source before copying, so that a later match cannot be two
    // equally empty bandings.
    const CString summary = part->GetBanding().FormatSummary(*part, false);
    ASSERT_EQ(summary, CString(L"0W-1L"));
    grid->ClearSelections();
    grid->SelectWholeRow(0);
    ASSERT_TRUE(list->CopyRows());

    grid->ClearSelections();
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(PartCount(), 2u);
    const CMilledPart* pasted = Part(1);
    EXPECT_EQ(pasted->GetBanding().FormatSummary(*pasted, false), summary);
    EXPECT_EQ(pasted->GetBanding().CountLengthEdges(), 1);
    EXPECT_TRUE(pasted->GetBanding().UsesPrimary());
    EXPECT_EQ(Shown(CPartrixGDM::BandingCol, 1), Shown(CPartrixGDM::BandingCol, 0));
}

TEST_F(PartsListTest, DeletingRowsKeepsThePendingEditOfAnotherRow)
{
    AddPart(L"Kept", 10, 20);
    CMilledPart* doomed = AddPart(L"Doomed", 10, 20);
    // Leaves a row edit open in row 0 while row 1 is the one to be deleted. The pending text must
    // neither be lost nor end up in another part when the rows change.
    Type(CPartrixGDM::DescriptionCol, 0, QStringLiteral("Kept and edited"));
    ASSERT_TRUE(list->IsRowEditOpen());
    grid->ClearSelections();
    grid->SelectWholeRow(1);
    list->DeleteRows();
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_NE(Part(0), doomed);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Kept and edited"));
    // Undo brings back the deleted part but not the old description, so the pending edit was
    // committed as a step of its own and not folded into the delete.
    GetCmdHistory().Undo();
    EXPECT_EQ(PartCount(), 2u) << "the delete undoes on its own";
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Kept and edited"));
}

TEST_F(PartsListTest, PinnedPartsAskBeforeTheirSizeOrCopiesChange)
{
    CMilledPart* part = AddPart(L"Pinned", 10, 20, 4);
    AddPart(L"Other", 10, 20);
    // Three of the four copies are pinned. Going down to 2 copies would cut into them and brings
    // the question, while going up to 5 leaves them alone. A new width concerns the pinned copies
    // at any count.
    part->PinCopies(3);
    ASSERT_TRUE(part->HasPinnedCopies());
    EXPECT_EQ(list->GetRowColour(part), PartsListColour::Pinned);

    Type(CPartrixGDM::WidthCol, 0, QStringLiteral("12"));
    EXPECT_TRUE(Asked(prompts, L"pinned layout diagram")) << "the size question";
    Type(CPartrixGDM::CopiesCol, 0, QStringLiteral("2"));
    EXPECT_TRUE(Asked(prompts, L"To reduce the number of copies that far")) << "the copies question";
    LeaveRow(1);
    // Both questions were raised and neither change was taken: the part still has its width of 10
    // and its 4 copies after the row is left.
    EXPECT_NEAR(part->GetWidth().GetInches(), 10.0, 1e-9);
    EXPECT_EQ(part->GetCopies(), 4);

    Type(CPartrixGDM::CopiesCol, 0, QStringLiteral("5"));
    LeaveRow(1);
    EXPECT_EQ(part->GetCopies(), 5) << "more copies than pinned are fine";
}

TEST_F(PartsListTest, FewerCopiesNeverLeaveANegativeDraggedOffCount)
{
    CMilledPart* part = AddPart(L"Shelf", 10, 20, 5);
    AddPart(L"Other", 10, 20);
    // The quantity is multiplied and two copies are marked as dragged off before the count is
    // typed down from 5 to 3. Lowering the copies has to bring that second count along, and it
    // stops at 0.
    ASSERT_TRUE(part->MultiplyQuantity(3));
    part->SetDraggedOffCopies(2);
    Type(CPartrixGDM::CopiesCol, 0, QStringLiteral("3"));
    LeaveRow(1);
    EXPECT_EQ(part->GetCopies(), 3);
    EXPECT_EQ(part->GetDraggedOffCopies(), 0);
}

TEST_F(PartsListTest, ShowAndMoveColumnUndoPutsTheColumnBack)
{
    EXPECT_TRUE(list->AreComponentColumnsShown());
    list->HideComponentColumns();
    EXPECT_FALSE(list->AreComponentColumnsShown());
    // Taken after the component columns are hidden, so this is the state that Undo has to restore:
    // the column hidden again and not merely moved back.
    const IGridColumnManageable::Layout before = list->GetColumnLayout();
    ColumnShowAndMoveArgs args;
    args.grid = list.get();
    args.column = CPartrixGDM::ComponentCol;
    // The moved column lands directly after the anchor. It is hidden when the command runs, so the
    // command has to show it as well as place it.
    args.anchor = CPartrixGDM::LengthCol;
    GetCmdHistory().Execute(std::make_shared<ColumnShowAndMoveCmd>(args));
    EXPECT_TRUE(list->AreComponentColumnsShown());
    EXPECT_EQ(Position(CPartrixGDM::ComponentCol), Position(CPartrixGDM::LengthCol) + 1);
    EXPECT_EQ(list->GetColumnAt(Position(CPartrixGDM::LengthCol) + 1), CPartrixGDM::ComponentCol);
    // The wording may be found in the undo text or in the description of the newest history entry;
    // either is accepted.
    EXPECT_EQ(GetCmdHistory().GetUndoText().Find(L"Move Column") >= 0 ||
                  GetCmdHistory().GetEntries().back()->GetDescription() == CString(L"Move Column"),
              true);

    GetCmdHistory().Undo();
    EXPECT_EQ(Position(CPartrixGDM::ComponentCol), -1) << "hidden again";
    const IGridColumnManageable::Layout after = list->GetColumnLayout();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].hidden, before[i].hidden) << i;
        EXPECT_EQ(after[i].position, before[i].position) << i;
        EXPECT_EQ(after[i].order, before[i].order) << i;
    }
    GetCmdHistory().Redo();
    EXPECT_EQ(Position(CPartrixGDM::ComponentCol), Position(CPartrixGDM::LengthCol) + 1);
}

// The setup wizard finds Width and Length by their indexes and may put Length first.
TEST_F(PartsListTest, TheWidthAndLengthColumnsAreFoundForTheSetupWizard)
{
    const int width = CPartrixGDM::GetWidthColumnIndex();
    const int length = CPartrixGDM::GetLengthColumnIndex();
    EXPECT_EQ(list->GetColumn(width)->GetHeaderText(), CString(L"Width"));
    EXPECT_EQ(list->GetColumn(length)->GetHeaderText(), CString(L"Length"));
    ColumnShowAndMoveArgs args;
    args.grid = list.get();
    args.column = length;
    // Length is placed straight after Thick, which stands just before Width, so the order becomes
    // Thick, Length, Width. The test goes by the indexes that the two functions return, which keep
    // naming the same columns after the move.
    args.anchor = CPartrixGDM::ThickCol;
    GetCmdHistory().Execute(std::make_shared<ColumnShowAndMoveCmd>(args));
    EXPECT_EQ(Position(length) + 1, Position(width)) << "Length now stands before Width";
    EXPECT_EQ(Position(length), Position(CPartrixGDM::ThickCol) + 1);
}

// The part edit tracker steps through the parts list: the open editor's text is kept and the row
// edit committed when it moves on; a cancel drops the open editor's text.
TEST_F(PartsListTest, ThePartEditTrackerStepsThroughTheList)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 10, 20);
    AddPart(L"Back", 10, 20);
    // Emptied so that the step made by the tracker is the only one, and the count below can be
    // exactly 1.
    GetCmdHistory().Clear();
    MultiPartEditTracker tracker(nullptr);
    tracker.SetPartsList(list.get());
    // A click: the row becomes the current row and the selection.
    grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::NoButton, 0);
    EXPECT_FALSE(tracker.HasPreviousPart());
    EXPECT_TRUE(tracker.HasNextPart());

    QTest::keyClicks(view, QStringLiteral("5"));
    ASSERT_NE(Editor(), nullptr);
    // The width is still in an open editor. The move has to take the text from the editor, commit
    // the row edit and only then change rows; in another order the 5 would be lost or go to the
    // wrong part.
    tracker.SelectNextPart();
    DeliverPostedMessages();
    EXPECT_EQ(Part(0)->GetWidth().GetInches(), 5.0) << "the typed width reached the part";
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(grid->GetCurrentCol(), Position(CPartrixGDM::WidthCol)) << "the column stays";
    EXPECT_EQ(grid->SelectedRows(), std::vector<long>{1});

    tracker.SelectNextPart();
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    EXPECT_FALSE(tracker.HasNextPart()) << "the click line is no part";
    EXPECT_TRUE(tracker.HasPreviousPart());
    // A further call on the last part must leave the current row alone. Row 3 is the click line,
    // and stepping onto it could make a part.
    tracker.SelectNextPart();
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    EXPECT_EQ(PartCount(), 3u) << "stepping makes no part";

    QTest::keyClicks(view, QStringLiteral("9"));
    ASSERT_NE(Editor(), nullptr);
    // Closes the editor and drops the typed 9. The commit right after it shows that nothing of the
    // text was left in a row edit, as the width is still 10.
    tracker.ForwardToPartsListAndRedraw();
    EXPECT_EQ(Editor(), nullptr);
    list->CommitPendingEdit();
    EXPECT_EQ(Part(2)->GetWidth().GetInches(), 10.0) << "the cancelled text is dropped";

    tracker.SelectPreviousPart();
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    // Opens a row edit without any typing, on the row the tracker stepped to. It is cancelled at
    // the end so that no pending edit is left over from the test.
    list->BeginEditCurrentRow();
    EXPECT_TRUE(list->IsRowEditOpen());
    EXPECT_EQ(list->GetEditedRow(), 1);
    list->CancelPendingEdit();
}

// Whether the tracker may step to a part before or after is asked of the selection, whatever row
// holds the current cell: a part above the first selected part, below the last one.
TEST_F(PartsListTest, ThePartsBeforeAndAfterAreJudgedByTheSelection)
{
    for (const wchar_t* name : {L"Side", L"Top", L"Back", L"Shelf"})
        AddPart(name, 10, 20);
    struct Case
    {
        const char* what;
        long current;
        std::vector<long> selected;
        bool before;
        bool after;
    };
    // There are four parts in rows 0 to 3, and row 4 is the click line. With rows 1 and 2
    // selected, row 0 lies before and row 3 after, although the current cell is in row 0. With
    // rows 3 and 4 selected, nothing follows, because the click line is not a part.
    const Case cases[] = {
        {"nothing selected", 1, {}, false, false},
        {"the middle rows, current on the first part", 0, {1, 2}, true, true},
        {"the last part, current above it", 1, {3}, true, false},
        {"the first part, current below it", 2, {0}, false, true},
        {"every part", 3, {0, 1, 2, 3}, false, false},
        {"the click line with the last part", 3, {3, 4}, true, false},
    };
    for (const Case& c : cases)
    {
        grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), c.current, GridMove::CtrlClick, 0);
        // Moving the current cell may select its row, so the selection is cleared before the
        // case's own rows are set. The assert below confirms that selecting rows left the current
        // cell where it was.
        grid->ClearRowSelection();
        for (const long row : c.selected)
            grid->SelectWholeRow(row);
        ASSERT_EQ(grid->GetCurrentRow(), c.current) << c.what;
        EXPECT_EQ(list->HasRowBeforeSelection(), c.before) << c.what;
        EXPECT_EQ(list->HasRowAfterSelection(), c.after) << c.what;
    }
    EXPECT_EQ(PartCount(), 4u) << "asking makes no part";
}

// The list tells its tracker which parts are selected, never a part it no longer holds, and ends a
// group edit the tracker holds before the current cell leaves its row.
TEST_F(PartsListTest, TheTrackerFollowsTheSelectionAndItsGroupEditEndsBeforeTheRowChanges)
{
    for (const wchar_t* name : {L"Side", L"Top", L"Back"})
        AddPart(name, 10, 20);
    GetCmdHistory().Clear();
    MultiPartEditTracker tracker(nullptr);
    tracker.SetPartsList(list.get());
    // The two need each other: the tracker got the list above to step through it, and the list
    // gets the tracker here to report selections and to end the group edit.
    list->SetEditTracker(&tracker);

    grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), 1, GridMove::NoButton, 0);
    list->NotifySelection();
    EXPECT_EQ(tracker.GetParts(), std::vector<CPartEx*>{Part(1)});
    // Emptied by another (as the view manager's pinned check does), the same selection fills it again.
    tracker.SetParts({});
    // The selection itself has not changed since the last report. The list must still pass it on,
    // and not skip it as already known, or the tracker would stay empty.
    list->OnSelectionChanged(1, 1);
    EXPECT_EQ(tracker.GetParts(), std::vector<CPartEx*>{Part(1)});

    // Adds row 2 to the selection and leaves row 1 in it, which puts the tracker into its mode for
    // several parts.
    grid->SelectWholeRow(2);
    list->NotifySelection();
    ASSERT_EQ(tracker.GetMode(), MultiPartEditTracker::SeveralParts);
    EXPECT_EQ(tracker.GetParts(), (std::vector<CPartEx*>{Part(1), Part(2)}));

    // Changes pending for the two parts become one step when the user moves to another row.
    tracker.MarkEdited();
    // Counted after MarkEdited and before the move, so the one extra step is the commit of the
    // group edit.
    const size_t steps = UndoSteps();
    grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), 0, GridMove::MouseDrag, 0);
    DeliverPostedMessages();
    EXPECT_FALSE(tracker.IsEditFlagSet()) << "the group edit was committed";
    EXPECT_EQ(UndoSteps(), steps + 1);

    // A deleted part leaves the tracker with the list's rows.
    grid->MoveCurrentCell(Position(CPartrixGDM::WidthCol), 2, GridMove::NoButton, 0);
    list->NotifySelection();
    // Kept only to compare addresses after the delete; the part is not read through this pointer
    // again.
    const CPartEx* deleted = Part(2);
    ASSERT_EQ(tracker.GetParts(), std::vector<CPartEx*>{Part(2)});
    list->DeleteRows();
    ASSERT_EQ(PartCount(), 2u);
    for (const CPartEx* part : tracker.GetParts())
        EXPECT_NE(part, deleted);
    // The tracker is a local object, while the list belongs to the fixture and lives longer. The
    // list has to let go of it here, or it would keep a pointer to a destroyed tracker.
    list->SetEditTracker(nullptr);
}

// The tracker's panel asks for the edited row alone to be drawn again.
TEST_F(PartsListTest, RedrawingTheEditedRowDrawsThatRowOnly)
{
    for (const wchar_t* name : {L"Side", L"Top", L"Back"})
        AddPart(name, 10, 20);
    // Records each dataChanged signal of the model. Its first two arguments are the corners of the
    // changed block, so the rows that were redrawn can be read from them.
    QSignalSpy drawn(view->model(), &QAbstractItemModel::dataChanged);
    list->RedrawEditedRow();
    EXPECT_EQ(drawn.count(), 0) << "no row edit, nothing drawn";

    ASSERT_EQ(list->SetCellText(1, CPartrixGDM::DescriptionCol, L"Bottom"), CellResultCode::Changed);
    // Setting the cell may itself have announced a change. The spy is emptied so that it holds
    // just what RedrawEditedRow sends.
    drawn.clear();
    list->RedrawEditedRow();
    ASSERT_GE(drawn.count(), 1);
    for (const QList<QVariant>& signal : drawn)
    {
        // Both corners are checked: a block that starts in row 1 but runs on into row 2 would pass
        // a check of the first corner alone.
        EXPECT_EQ(signal.at(0).toModelIndex().row(), 1);
        EXPECT_EQ(signal.at(1).toModelIndex().row(), 1);
    }
    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 1), QStringLiteral("Bottom")) << "the row shows the edit";
    list->CancelPendingEdit();
}

TEST_F(PartsListTest, TheColumnStateRoundTripsAndDamagedStateKeepsTheDefaults)
{
    list->HideComponentColumns();
    list->MoveColumn(Position(CPartrixGDM::LengthCol), Position(CPartrixGDM::ThickCol));
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        list->SerializeColumnState(ar);
        // Closing the archive writes out what it still buffers. Taken before that, the bytes could
        // be incomplete.
        ar.Close();
        bytes = file.GetData();
    }
    const IGridColumnManageable::Layout saved = list->GetColumnLayout();

    auto read = [&](const std::vector<BYTE>& data) {
        // Each record is read into a new list without a grid, which starts from the default
        // layout. Nothing read earlier can then hide a field that was not restored.
        CPartrixGDM fresh(*doc, nullptr);
        CMemFile in(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&in, CArchive::load);
        try
        {
            fresh.SerializeColumnState(ar);
        }
        catch (...)
        {
            // A cut-off record ends reading; the grid keeps its defaults.
        }
        return fresh.GetColumnLayout();
    };
    const IGridColumnManageable::Layout restored = read(bytes);
    ASSERT_EQ(restored.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
    {
        EXPECT_EQ(restored[i].hidden, saved[i].hidden) << i;
        EXPECT_EQ(restored[i].position, saved[i].position) << i;
    }

    // The saved layout has hidden columns and a moved Length, so it differs from these defaults.
    // That lets the comparison below also notice a damaged record that was applied in part.
    const IGridColumnManageable::Layout defaults = CPartrixGDM(*doc, nullptr).GetColumnLayout();
    std::vector<std::vector<BYTE>> damaged;
    // The record is cut to nothing, to 3 bytes, to half and to all but its last byte. The last cut
    // matters most: nearly everything can be read, and still none of it may be applied.
    for (size_t cut : {size_t{0}, size_t{3}, bytes.size() / 2, bytes.size() - 1})
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    std::vector<BYTE> garbage(bytes.size(), 0xFF);
    damaged.push_back(garbage);
    // Unlike the cut records, this one has its full length and a single changed byte. It is
    // refused for its content, and the positions of all columns stay at their defaults, not just
    // that of column 0.
    std::vector<BYTE> firstHidden = bytes;
    firstHidden[8] = 1; // column 0 marked hidden
    damaged.push_back(firstHidden);
    for (size_t d = 0; d < damaged.size(); ++d)
    {
        const IGridColumnManageable::Layout got = read(damaged[d]);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].position, defaults[i].position) << "damaged record " << d << ", column " << i;
    }
}

TEST_F(PartsListTest, TheGridStateRecordPutsTheColumnsBackAndNewColumnsFollowTheStoredOnes)
{
    list->HideComponentColumns();
    list->MoveColumn(Position(CPartrixGDM::LengthCol), Position(CPartrixGDM::ThickCol));
    const GridState::ColumnStateRecord saved = list->CaptureColumnState();
    ASSERT_EQ(saved.size(), static_cast<size_t>(CPartrixGDM::ColumnCount));
    // The hidden columns leave no gap: the shown ones stand at 0, 1, 2 ... as the file has them.
    std::vector<int> taken;
    // Hidden columns carry a negative position, so the ones left here are the shown columns.
    // Sorted, they must run 0, 1, 2 with no gap and no number twice.
    for (const GridState::ColumnState& column : saved)
        if (column.position >= 0)
            taken.push_back(column.position);
    std::sort(taken.begin(), taken.end());
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i], static_cast<int>(i)) << "shown column " << i;
    const IGridColumnManageable::Layout arranged = list->GetColumnLayout();
    const IGridColumnManageable::Layout defaults = CPartrixGDM(*doc, nullptr).GetColumnLayout();

    // An older program's record stops before the last columns: the stored ones keep their places,
    // the others come after them in column order.
    constexpr size_t stored = CPartrixGDM::InfoCol + 1;
    GridState::ColumnStateRecord older(saved.begin(), saved.begin() + stored);
    // Keep the stored positions dense, as a record of that program was.
    std::vector<int> positions;
    for (const GridState::ColumnState& column : older)
        if (column.position >= 0)
            positions.push_back(column.position);
    // lower_bound searches by halves and needs the values sorted. The index it returns is the
    // number of smaller positions, which becomes the new position: from 0, 1, 3, 5 the column at 5
    // moves to 3, and the order is unchanged.
    std::sort(positions.begin(), positions.end());
    for (GridState::ColumnState& column : older)
        if (column.position >= 0)
            column.position = static_cast<int>(
                std::lower_bound(positions.begin(), positions.end(), column.position) - positions.begin());

    struct Case
    {
        const char* name;
        GridState::ColumnStateRecord record;
        bool applies;
    };
    GridState::ColumnStateRecord firstMoved = saved;
    // Trades the places of the first column and Description. Each position is still used once, so
    // the record is refused because the first column has left its place and not because of a gap
    // or duplicate.
    std::swap(firstMoved[0].position, firstMoved[CPartrixGDM::DescriptionCol].position);
    GridState::ColumnStateRecord tooLong = saved;
    tooLong.push_back({});
    const Case cases[] = {
        {"whole record", saved, true},
        {"older, shorter record", older, true},
        {"first column moved", firstMoved, false},
        {"more columns than the list", tooLong, false},
    };
    for (const Case& c : cases)
    {
        CPartrixGDM fresh(*doc, nullptr);
        EXPECT_EQ(fresh.ApplyColumnState(c.record), c.applies) << c.name;
        const IGridColumnManageable::Layout got = fresh.GetColumnLayout();
        if (!c.applies)
        {
            for (size_t i = 0; i < got.size(); ++i)
            {
                EXPECT_EQ(got[i].position, defaults[i].position) << c.name << ", column " << i;
            }
            continue;
        }
        for (size_t i = 0; i < c.record.size(); ++i)
        {
            EXPECT_EQ(got[i].hidden, arranged[i].hidden) << c.name << ", column " << i;
            EXPECT_EQ(got[i].position, c.record[i].position) << c.name << ", column " << i;
        }
        // The stored columns that are shown take up positions 0 to positions.size() - 1, so the
        // first new column must get positions.size() and each further one the next number. Hidden
        // and unavailable columns are passed over and use up no number.
        int next = static_cast<int>(positions.size());
        for (size_t i = c.record.size(); i < got.size(); ++i)
        {
            if (!got[i].hidden && got[i].available)
            {
                EXPECT_EQ(got[i].position, next++) << c.name << ", new column " << i;
            }
        }
        // Makes sure that the shorter record really left a shown column to place. Without this the
        // loop above could pass without comparing anything.
        if (c.record.size() < got.size())
        {
            EXPECT_GT(next, static_cast<int>(positions.size())) << "a new column was placed";
        }
    }
}

TEST_F(PartsListTest, TheHeadingMenuHidesAndShowsColumns)
{
    ASSERT_TRUE(list->OnContextMenuStart(Position(CPartrixGDM::BandingCol), -1, UG_TOPHEADING));
    // A column's menu item is FirstColumnItem plus its column constant, so the item stays the same
    // wherever the column is shown. A row of -1 stands for the heading in these calls.
    CMenu* menu = grid->GetPopupMenu();
    EXPECT_EQ(menu->GetMenuState(HeadingMenu::FirstColumnItem + CPartrixGDM::BandingCol, MF_BYCOMMAND) &
                  MF_CHECKED,
              MF_CHECKED);
    // GetMenuState gives UINT(-1) when the menu has no such item, which tells a column that is not
    // offered from one that is merely unchecked.
    EXPECT_EQ(menu->GetMenuState(HeadingMenu::FirstColumnItem + CPartrixGDM::NotesCol, MF_BYCOMMAND),
              UINT(-1))
        << "the Notes column is not offered";
    const int shown = grid->GetNumberCols();
    list->OnContextMenuCommand(0, -1, UG_TOPHEADING, HeadingMenu::FirstColumnItem + CPartrixGDM::BandingCol);
    EXPECT_EQ(grid->GetNumberCols(), shown - 1);
    EXPECT_EQ(Position(CPartrixGDM::BandingCol), -1);
    // The same command as before works the other way now: it hides a shown column and shows a
    // hidden one.
    list->OnContextMenuCommand(0, -1, UG_TOPHEADING, HeadingMenu::FirstColumnItem + CPartrixGDM::BandingCol);
    EXPECT_EQ(grid->GetNumberCols(), shown);
    EXPECT_EQ(Position(CPartrixGDM::BandingCol), Position(CPartrixGDM::MaterialNameCol) + 2)
        << "it comes back at its place in the order";
}

TEST_F(PartsListTest, ADozenPartsLookLikeAPartsList)
{
    struct Row
    {
        const wchar_t* description;
        double width;
        double length;
        int copies;
    };
    const Row rows[] = {
        {L"Side", 23.25, 34.5, 2},         {L"Bottom", 23.25, 34.25, 1},   {L"Top rail", 3.5, 34.25, 2},
        {L"Back", 34.25, 35.0, 1},         {L"Shelf", 22.5, 33.875, 2},    {L"Door", 17.0, 30.0, 2},
        {L"Drawer front", 6.0, 35.5, 1},   {L"Drawer side", 5.0, 22.0, 2}, {L"Drawer back", 4.5, 32.0, 1},
        {L"Drawer bottom", 21.5, 32.5, 1}, {L"Toe kick", 4.0, 34.5, 1},    {L"Nailer", 3.0, 34.25, 2},
    };
    for (const Row& row : rows)
        AddPart(row.description, row.width, row.length, row.copies);
    // Part(4) is "Shelf", the fifth row of the table, which gives the picture one part with a note
    // among parts without.
    Part(4)->SetNotes(L"Adjustable");
    list->HideComponentColumns();
    grid->SetColumnSizingMode(ColumnSizing::FitContents, true);
    DeliverPostedMessages();

    EXPECT_EQ(Shown(CPartrixGDM::DescriptionCol, 6), QStringLiteral("Drawer front"));
    EXPECT_EQ(Shown(CPartrixGDM::CopiesCol, 0), QStringLiteral("2"));
    EXPECT_FALSE(Shown(CPartrixGDM::WidthCol, 0).isEmpty());
    // grab draws the view into an image. The test checks that it is not empty and can be saved,
    // not what it shows; the file goes to the test's build folder, where a person can look at it.
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString path = QStringLiteral(PK_TEST_BINARY_DIR "/parts_list.png");
    EXPECT_TRUE(image.save(path));
}

TEST_F(PartsListTest, TheRowMenuOffersWhatTheSelectionAllows)
{
    AddPart(L"Side", 10, 20)->SetNotes(L"check grain");
    AddPart(L"Top", 12, 24);
    // The menu is opened on row 1, whose part has no note, so the entry for deleting a note has to
    // be greyed. Opening it must also make that row the selection, since the commands act on the
    // selected rows.
    ASSERT_TRUE(list->OnContextMenuStart(Position(CPartrixGDM::DescriptionCol), 1, UG_GRID));
    EXPECT_TRUE(grid->IsSingleRowSelected()) << "the clicked row becomes the selection";
    EXPECT_EQ(grid->GetFirstSelectedRow(), 1);
    CMenu* menu = grid->GetPopupMenu();
    // The menu pointer is captured once and used again after the second OnContextMenuStart, so
    // this relies on the grid filling the same menu object anew. A missing item also counts as not
    // enabled, because GetMenuState then returns a value with all bits set.
    auto enabled = [menu](int id) {
        return (menu->GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    EXPECT_TRUE(enabled(PartRowMenu::EditNote));
    EXPECT_FALSE(enabled(PartRowMenu::DeleteNote)) << "the part has no note";
    EXPECT_TRUE(enabled(PartRowMenu::Copy));
    EXPECT_TRUE(enabled(PartRowMenu::SwapLengthAndWidth));

    // Row 1 is still selected, so this makes two rows. The menu is then opened on row 0, which
    // belongs to the selection, and must leave both rows selected.
    grid->SelectWholeRow(0);
    ASSERT_TRUE(list->OnContextMenuStart(0, 0, UG_GRID));
    EXPECT_FALSE(enabled(PartRowMenu::EditNote)) << "two rows: no note editing";
    EXPECT_FALSE(enabled(PartRowMenu::SwapLengthAndWidth));
    EXPECT_TRUE(enabled(PartRowMenu::Delete));
    EXPECT_TRUE(enabled(PartRowMenu::Cut));
}

TEST_F(PartsListTest, RowMenuCommandsAreUndoableSteps)
{
    AddPart(L"Side", 10, 20);
    AddPart(L"Top", 12, 24);
    grid->ClearSelections();
    grid->SelectWholeRow(0);

    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::EditNote);
    EXPECT_EQ(Part(0)->GetNotes(), CString(L"Edge grain"));
    // From here on the fixture's host answers the note editor as cancelled. The "Edge grain" of
    // the first call was its answer too, as the test passes no text with the command.
    host.confirm = false;
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::EditNote);
    EXPECT_EQ(Part(0)->GetNotes(), CString(L"Edge grain")) << "a cancelled note editor changes nothing";
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::DeleteNote);
    EXPECT_EQ(Part(0)->GetNotes(), CString());
    GetCmdHistory().Undo();
    EXPECT_EQ(Part(0)->GetNotes(), CString(L"Edge grain"));

    grid->ClearSelections();
    grid->SelectWholeRow(1);
    list->OnContextMenuCommand(0, 1, UG_GRID, PartRowMenu::SwapLengthAndWidth);
    // The part was 12 wide and 24 long, so the swap gives 24 by 12, and a single Undo reverses
    // both values together.
    EXPECT_NEAR(Part(1)->GetWidth().GetInches(), 24.0, 1e-9);
    EXPECT_NEAR(Part(1)->GetLength().GetInches(), 12.0, 1e-9);
    GetCmdHistory().Undo();
    EXPECT_NEAR(Part(1)->GetWidth().GetInches(), 12.0, 1e-9);

    grid->ClearSelections();
    grid->SelectWholeRow(0);
    // Cut both copies and deletes. "Top" moves up to index 0, and the paste with nothing selected
    // adds "Side" after it, so the two parts end in reversed order.
    list->OnContextMenuCommand(0, 0, UG_GRID, PartRowMenu::Cut);
    ASSERT_EQ(PartCount(), 1u);
    EXPECT_EQ(Part(0)->GetOwnDescription(), CString(L"Top"));
    grid->ClearSelections();
    list->OnContextMenuCommand(0, -1, UG_GRID, PartRowMenu::Paste);
    ASSERT_EQ(PartCount(), 2u);
    EXPECT_EQ(Part(1)->GetOwnDescription(), CString(L"Side"));
    EXPECT_EQ(Part(1)->GetNotes(), CString(L"Edge grain")) << "the cut row comes back whole";
}

TEST_F(PartsListTest, AListOutlivingItsGridNoLongerReachesIt)
{
    AddPart(L"Side", 10, 20);
    // Destroys the grid while the list lives on. The list must have let go of its pointer by then,
    // because each call below would otherwise go to a destroyed grid.
    grid.reset();
    EXPECT_EQ(list->GetGridControl(), nullptr);
    AddPart(L"Top", 12, 24); // the document's update reaches the list, which has no grid now
    list->RefreshList();
    EXPECT_FALSE(list->CopyRows());
    // The list counts the two parts alone, while the grid's row count also includes the click
    // line.
    EXPECT_EQ(list->GetRowCount(), 2);
}

// The text export asks for the rows with the extra flag: after every column's cell come the rough-cut
// and final-cut width and length as lengths, shown last, under their own headings. The clipboard
// copy asks without it and gets none of them.
TEST_F(PartsListTest, TheExportFlagEndsEachRowWithTheFourCutSizes)
{
    auto padded = std::make_shared<CSheetGoodEx>(L"Padded ply");
    // Works on a copy of the saw setup, so the padding takes effect only when the copy is set back
    // on the material.
    CSawSetupEx sawSetup = padded->GetSawSetup();
    sawSetup.SetPadding(CDimension::FromInches(0.125));
    padded->SetSawSetup(sawSetup);
    CMilledPart* part = AddPart(L"Shelf", 11.25, 30.5, 2);
    part->SetOwnMaterial(padded);
    // The rough size depends on the material's padding and is worked out again after the material
    // is set. With 1/8 inch on each side, 11.25 by 30.5 becomes 11.5 by 30.75, the first two
    // values expected below.
    part->UpdateRoughCutSize();
    // Hidden from the heading menu, the description leaves the sizes last all the same.
    list->OnContextMenuCommand(0, -1, UG_TOPHEADING,
                               HeadingMenu::FirstColumnItem + CPartrixGDM::DescriptionCol);
    ASSERT_EQ(Position(CPartrixGDM::DescriptionCol), -1);

    // The same rows without the extra flag serve as the measure: the flag may add cells at the
    // end, but must leave the others as they are.
    const std::vector<GridRowRecord> plain = list->CollectRecords(true, true, false);
    const std::vector<GridRowRecord> records = list->CollectRecords(true, true, true);
    // One part gives two records, because record 0 holds the headings.
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(plain.size(), 2u);
    const size_t columns = plain[0].cells.size();
    // Finds the highest display position in use. It is searched for because the cells need not
    // stand in display order; the four sizes must take the next four positions.
    int lastShown = -1;
    for (const CParseField& cell : plain[0].cells)
        lastShown = std::max(lastShown, cell.m_column);
    const CString headings[] = {L"Rough Cut Width", L"Rough Cut Length", L"Final Cut Width",
                                L"Final Cut Length"};
    const double inches[] = {11.5, 30.75, 11.25, 30.5};
    constexpr short rightAligned = 34;
    for (size_t r = 0; r < records.size(); ++r)
    {
        ASSERT_EQ(records[r].cells.size(), columns + 4) << r;
        for (size_t c = 0; c < columns; ++c)
        {
            EXPECT_EQ(records[r].cells[c].m_text, plain[r].cells[c].m_text) << r << "," << c;
            EXPECT_EQ(records[r].cells[c].m_column, plain[r].cells[c].m_column) << r << "," << c;
        }
        for (size_t i = 0; i < 4; ++i)
        {
            const CParseField& size = records[r].cells[columns + i];
            EXPECT_EQ(size.m_alignment, rightAligned) << r << "," << i;
            EXPECT_EQ(size.m_hidden, 0u) << r << "," << i;
            EXPECT_EQ(size.m_column, lastShown + 1 + static_cast<int>(i)) << "shown next after the columns";
            // The heading record has the titles as plain text. The part's record carries each size
            // both as a number and as formatted text, and the two must agree.
            if (r == 0)
            {
                EXPECT_EQ(size.m_text, headings[i]);
                continue;
            }
            EXPECT_TRUE(size.HasText() && size.HasNumber()) << i;
            EXPECT_NEAR(size.m_number, inches[i], 1e-9) << i;
            EXPECT_EQ(size.m_text, CDimension::FromInches(inches[i]).Format()) << i;
        }
    }
    const CString text = GridRecordText::ToText(records);
    EXPECT_NE(text.Find(L"Rough Cut Width\tRough Cut Length\tFinal Cut Width\tFinal Cut Length\r\n"), -1)
        << text.str();
    EXPECT_EQ(text.Find(L"Shelf"), -1) << "the hidden description stays out";

    grid->ClearSelections();
    grid->SelectWholeRow(0);
    ASSERT_TRUE(list->CopyRows());
    CString copied;
    ASSERT_TRUE(CClipboard::GetText(copied));
    // Searching for "Cut Width" covers the rough and the final heading at once.
    EXPECT_EQ(copied.Find(L"Cut Width"), -1) << copied.str();
}
