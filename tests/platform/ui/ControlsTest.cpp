/*
 * Edits, lists, a spin button and other controls are created from a dialog template built in code.
 * The tests drive them through the platform classes and through the Qt widgets beneath, which
 * pkui::GetWidget returns. Opened registers the template and shows the dialog without running it
 * modally, so a test can go on working with it. Message boxes do block, so the code that inspects
 * and answers them is queued on a timer before the call. File and folder dialogs take answers
 * scripted beforehand.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/core/Prompt.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/QtPromptProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>

namespace controls_test
{
namespace
{

constexpr int IDC_COUNT = 4001;
constexpr int IDC_SPIN = 4002;
constexpr int IDC_READONLY = 4003;
constexpr int IDC_LINES = 4004;
constexpr int IDC_LIST = 4005;
constexpr int IDC_SORTED = 4006;
constexpr int IDC_WARNING = 4007;
constexpr int IDC_BAR = 4008;
constexpr int IDC_MANUAL = 4009;
constexpr UINT IDD_CONTROLS = 9001;

CDialogTemplate ControlsTemplate()
{
    CDialogTemplate t;
    t.caption = L"Controls";
    t.cx = 200;
    t.cy = 150;
    // The order matters: UDS_AUTOBUDDY makes the spin button take the control before it as its
    // buddy, so IDC_COUNT must stay directly ahead of IDC_SPIN.
    t.items = {
        dlg::EditText(IDC_COUNT, 7, 7, 40, 14, ES_NUMBER),
        dlg::Control(L"", IDC_SPIN, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 47, 7, 10,
                     14),
        dlg::EditText(IDC_READONLY, 7, 25, 80, 14, ES_READONLY),
        dlg::EditText(IDC_LINES, 7, 43, 120, 30, ES_MULTILINE),
        dlg::ListBox(IDC_LIST, 130, 7, 60, 40),
        dlg::ComboBox(IDC_SORTED, 130, 50, 60, 60, CBS_DROPDOWNLIST | CBS_SORT),
        dlg::LText(L"Warning", IDC_WARNING, 7, 80, 80, 8),
        dlg::Control(L"", IDC_BAR, PROGRESS_CLASS, 0, 7, 92, 180, 8),
        dlg::CheckBox(L"Manual", IDC_MANUAL, 7, 104, 80, 10),
        dlg::DefPushButton(L"OK", IDOK, 90, 129, 50, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 143, 129, 50, 14),
    };
    return t;
}

class CControlsDialog : public CDialog
{
public:
    CControlsDialog() : CDialog(IDD_CONTROLS)
    {
        // The spin button announces a step before taking it, and a nonzero answer refuses it. The
        // step is noted either way, so deltas also holds refused ones.
        MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM l) {
            const auto* notice = reinterpret_cast<const NMUPDOWN*>(l);
            deltas.push_back(notice->iDelta);
            return LRESULT(refuse ? 1 : 0);
        });
        // This check box does not toggle itself, so the handler does it. If both did, the two
        // changes would cancel out and a click would seem to do nothing.
        ON_BN_CLICKED(IDC_MANUAL, [this] { CheckDlgButton(IDC_MANUAL, !IsDlgButtonChecked(IDC_MANUAL)); });
    }
    std::vector<int> deltas;
    bool refuse = false;
};

struct Opened
{
    Opened()
    {
        // Create looks the template up by its id, so it has to be registered first.
        RegisterDialogTemplate(IDD_CONTROLS, ControlsTemplate());
        // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failure
        // is reported here and the test goes on.
        EXPECT_TRUE(dialog.Create(IDD_CONTROLS));
        dialog.ShowWindow(SW_SHOW);
    }
    CControlsDialog dialog;
};

} // namespace

TEST(Controls, ARegisteredTemplateIsFoundByItsId)
{
    Opened o;
    CString caption;
    o.dialog.GetWindowText(caption);
    EXPECT_EQ(caption, L"Controls");
    // The cast shows that the window class named in the template decided which C++ class was
    // created.
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(o.dialog.GetDlgItem(IDC_SPIN)), nullptr);
}

TEST(Controls, SpinButtonsAskTheParentBeforeEachStepAndWriteTheirBuddy)
{
    Opened o;
    auto* spin = static_cast<CSpinButtonCtrl*>(o.dialog.GetDlgItem(IDC_SPIN));
    EXPECT_EQ(spin->GetBuddy(), o.dialog.GetDlgItem(IDC_COUNT));
    spin->SetRange32(0, 5);
    // From 4 the first step reaches 5 and the second is held there by the range. The parent is
    // asked both times, which is why deltas has two ones for a single move.
    spin->SetPos(4);
    spin->Step(1);
    spin->Step(1);
    EXPECT_EQ(spin->GetPos(), 5) << "the range holds";
    CString buddy;
    o.dialog.GetDlgItemText(IDC_COUNT, buddy);
    EXPECT_EQ(buddy, L"5");
    o.dialog.refuse = true;
    spin->Step(-1);
    EXPECT_EQ(spin->GetPos(), 5) << "a refused step does not move";
    EXPECT_EQ(o.dialog.deltas, (std::vector<int>{1, 1, -1}));
    CRect edit;
    CRect arrows;
    o.dialog.GetDlgItem(IDC_COUNT)->GetWindowRect(&edit);
    spin->GetWindowRect(&arrows);
    EXPECT_EQ(arrows.left, edit.right) << "the arrows sit at the buddy's right edge";
}

TEST(Controls, EditStylesNumberOnlyReadOnlyAndSeveralLines)
{
    Opened o;
    // A widget receives the keyboard focus only while its window is the active one.
    QApplication::setActiveWindow(pkui::GetWidget(&o.dialog));
    auto* count = qobject_cast<QLineEdit*>(pkui::GetWidget(o.dialog.GetDlgItem(IDC_COUNT)));
    count->setFocus();
    // ES_NUMBER drops the letter and the minus sign, so 12 is left.
    QTest::keyClicks(count, QStringLiteral("1a2-"));
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    auto* readOnly = qobject_cast<QLineEdit*>(pkui::GetWidget(o.dialog.GetDlgItem(IDC_READONLY)));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->isReadOnly());
    auto* lines = static_cast<CEdit*>(o.dialog.GetDlgItem(IDC_LINES));
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(pkui::GetWidget(lines)), nullptr);
    lines->SetWindowText(L"one\ntwo\nthree");
    EXPECT_EQ(lines->GetLineCount(), 3);
    // A line break counts as one character here: "one" and its break take 0 to 3, so 4 to 7
    // selects "two", with the end not included.
    lines->SetSel(4, 7);
    int start = 0;
    int end = 0;
    lines->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
}

TEST(Controls, ListsAndSortedDropDownLists)
{
    Opened o;
    auto* list = static_cast<CListBox*>(o.dialog.GetDlgItem(IDC_LIST));
    EXPECT_EQ(list->AddString(L"Rip"), 0);
    EXPECT_EQ(list->AddString(L"Crosscut"), 1);
    list->SetItemData(1, 77);
    // Adding strings and setting item data select nothing.
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    list->SetCurSel(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemData(1), 77u);
    // Searching after -1 starts at the first entry, and case is ignored, so "rip" finds "Rip".
    EXPECT_EQ(list->FindStringExact(-1, L"rip"), 0);

    auto* combo = static_cast<CComboBox*>(o.dialog.GetDlgItem(IDC_SORTED));
    // Sorting ignores case and gives ash, Cherry, Walnut. By character code the lower-case ash
    // would come last.
    for (LPCTSTR name : {L"Walnut", L"ash", L"Cherry"})
        combo->AddString(name);
    CString first;
    combo->GetLBText(0, first);
    EXPECT_EQ(first, L"ash");
    EXPECT_EQ(combo->GetCurSel(), CB_ERR) << "a new list has no selection";
    // FindString is content with a beginning, so "ch" finds Cherry at 1, while FindStringExact
    // needs the whole text.
    EXPECT_EQ(combo->FindString(-1, L"ch"), 1);
    EXPECT_EQ(combo->FindStringExact(-1, L"walnut"), 2);
    // Only indexes 0 to 2 exist, so 5 is answered with an error.
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    combo->ResetContent();
    EXPECT_EQ(combo->GetCount(), 0);
}

TEST(Controls, StaticTextColourProgressAndManualCheckBoxes)
{
    Opened o;
    auto* warning = static_cast<CStatic*>(o.dialog.GetDlgItem(IDC_WARNING));
    warning->SetTextColor(RGB(160, 25, 6));
    EXPECT_EQ(pkui::GetWidget(warning)->palette().color(QPalette::WindowText), QColor(160, 25, 6));

    auto* bar = static_cast<CProgressCtrl*>(o.dialog.GetDlgItem(IDC_BAR));
    bar->SetRange32(0, 20);
    bar->SetStep(5);
    bar->StepIt();
    bar->StepIt();
    EXPECT_EQ(bar->GetPos(), 10);
    // A position beyond the range is cut to its upper end, 20.
    bar->SetPos(50);
    EXPECT_EQ(bar->GetPos(), 20);

    // A plain check box changes only when its handler says so.
    QTest::mouseClick(pkui::GetWidget(o.dialog.GetDlgItem(IDC_MANUAL)), Qt::LeftButton);
    EXPECT_EQ(o.dialog.IsDlgButtonChecked(IDC_MANUAL), BST_CHECKED);
    QTest::mouseClick(pkui::GetWidget(o.dialog.GetDlgItem(IDC_MANUAL)), Qt::LeftButton);
    EXPECT_EQ(o.dialog.IsDlgButtonChecked(IDC_MANUAL), BST_UNCHECKED);
}

TEST(Controls, WaitCursorsStackAndEndWithTheirScope)
{
    {
        CWaitCursor outer;
        {
            // Nested cursors share one depth count. When the inner one ends the count falls to 1,
            // and the override cursor is gone only after the outer one ends too.
            CWaitCursor inner;
            EXPECT_EQ(CWaitCursor::GetDepth(), 2);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(CWaitCursor::GetDepth(), 1);
    }
    EXPECT_EQ(CWaitCursor::GetDepth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Controls, MessageBoxesShowTheTypesButtonsAndAnswerTheOnePressed)
{
    // The provider must outlive the scope that points AfxMessageBox to it, so it is declared
    // first.
    CQtPromptProvider provider;
    const CPromptProviderScope scope(&provider);
    struct Seen
    {
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
    } seen;
    // AfxMessageBox does not return until the box is answered, so the timer is queued beforehand
    // and fires inside the box's own event loop.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Ampersands mark access keys and are removed, so that only the visible words are
        // compared.
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text().remove(QLatin1Char('&'));
        seen.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
        seen.icon = box->icon();
        seen.text = box->text();
        // The click answers the box and lets AfxMessageBox return, so everything to be checked is
        // read before it.
        box->button(QMessageBox::No)->click();
    });
    // The buttons are Yes, No and Cancel in that order, so MB_DEFBUTTON2 makes No the default.
    const int answer =
        AfxMessageBox(L"Save changes to shelves.pkd?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(seen.text, QStringLiteral("Save changes to shelves.pkd?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("No"));

    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(AfxMessageBox(L"Stop?", MB_OKCANCEL), IDCANCEL) << "Escape answers Cancel";
}

TEST(Controls, AMessageBoxCopiesItsTitleTextAndButtons)
{
    CQtPromptProvider provider;
    const CPromptProviderScope scope(&provider);
    // A marker, so that a copy that never happened cannot pass because of text left by another
    // test.
    QApplication::clipboard()->setText(QStringLiteral("<nothing copied>"));
    QString title;
    QTimer::singleShot(0, [&title] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // Another test's window may still be the active one: the keys go to the box's window.
        QApplication::setActiveWindow(box);
        // The copy has to come first, since Escape closes the box.
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(AfxMessageBox(L"The file is in use.\nTry again later.", MB_OKCANCEL | MB_ICONWARNING), IDCANCEL)
        << "the copy answers nothing";
    EXPECT_FALSE(title.isEmpty());
    // The copied text is title, message and buttons with a rule before, between and after them.
    // Each button's name is followed by three spaces, the last one too. The title is taken from
    // the box itself, so the test does not fix its wording.
    const std::string rule = "---------------------------\n";
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), rule + title.toStdString() + "\n" + rule +
                                                                   "The file is in use.\nTry again later.\n" +
                                                                   rule + "OK   Cancel   \n" + rule);
}

TEST(Controls, FileDialogFiltersAndDefaultExtension)
{
    // Bars separate descriptions from patterns, and two bars end the list. The patterns replace
    // those in the description's brackets, joined by spaces: "(*.pkd)" with "*.pkd;*.pkde" becomes
    // "(*.pkd *.pkde)".
    const std::vector<CString> filters =
        CFileDialog::FilterList(L"Plankora Projects (*.pkd)|*.pkd;*.pkde|All Files (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0], L"Plankora Projects (*.pkd *.pkde)");
    EXPECT_EQ(filters[1], L"All Files (*.*)");
    // The extension is added only where the name has none, so the csv file keeps its own.
    EXPECT_EQ(CFileDialog::WithDefaultExtension(L"/home/u/shelves", L"pkd"), L"/home/u/shelves.pkd");
    EXPECT_EQ(CFileDialog::WithDefaultExtension(L"/home/u/shelves.csv", L"pkd"), L"/home/u/shelves.csv");

    // Each DoModal takes the next answer: the first goes to the save dialog, which adds the
    // extension, and the second makes the open dialog return IDCANCEL.
    CFileDialog::ScriptAnswers({L"/tmp/a", CString()});
    CFileDialog save(FALSE, L"pkd");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), L"/tmp/a.pkd");
    EXPECT_EQ(save.GetFileName(), L"a.pkd");
    EXPECT_EQ(save.GetFileTitle(), L"a");
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);

    // The folder picker has its own script, apart from the file dialog's.
    CFolderPickerDialog::ScriptAnswers({L"/tmp/projects"});
    CFolderPickerDialog folder;
    EXPECT_EQ(folder.DoModal(), IDOK);
    EXPECT_EQ(folder.GetFolderPath(), L"/tmp/projects");
}

TEST(Controls, EnterInABoxOfSeveralLinesPressesTheDefaultButtonAndCtrlEnterStartsALine)
{
    Opened o;
    QApplication::setActiveWindow(pkui::GetWidget(&o.dialog));
    auto* lines = qobject_cast<QPlainTextEdit*>(pkui::GetWidget(o.dialog.GetDlgItem(IDC_LINES)));
    lines->setFocus();
    QTest::keyClicks(lines, QStringLiteral("one"));
    QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(lines, QStringLiteral("two"));
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(o.dialog.IsWindowVisible());
    // Plain Enter goes to the default button, OK, so the text stays as it was and the dialog
    // closes.
    QTest::keyClick(lines, Qt::Key_Return);
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_FALSE(o.dialog.IsWindowVisible()) << "OK ended the dialog";
}

// Dark pixels of a grab in a band of rows.
int DarkPixelsInRows(const QImage& image, int top, int bottom)
{
    // Gray values run from 0 for black to 255, so this counts dark lettering on a light
    // background.
    constexpr int Dark = 100;
    int dark = 0;
    // The bottom row is not counted, and the band is cut to the image, so one lying wholly outside
    // gives 0.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < Dark ? 1 : 0;
    return dark;
}

TEST(Controls, ACheckBoxOfSeveralLinesBreaksItsTextBetweenWordsToFitItsWidth)
{
    constexpr int Width = 130;
    constexpr int Height = 60;
    const CString text = L"Force part rotation across grain";
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, L"boxes", WS_VISIBLE, CRect(0, 0, 2 * Width + 10, Height), nullptr, 0));
    CButton wrapped;
    CButton plain;
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_TOP;
    // The two boxes have the same text, width and height and differ only in BS_MULTILINE, so a
    // difference in layout comes from that style.
    ASSERT_TRUE(wrapped.Create(text, style | BS_MULTILINE, CRect(0, 0, Width, Height), &parent, 1));
    ASSERT_TRUE(plain.Create(text, style, CRect(Width + 10, 0, 2 * Width + 10, Height), &parent, 2));
    QWidget* wrappedWidget = pkui::GetWidget(&wrapped);
    QWidget* plainWidget = pkui::GetWidget(&plain);
    pkui::GetWidget(&parent)->show();
    DeliverPostedMessages();

    CString shown;
    wrapped.GetWindowText(shown);
    EXPECT_EQ(shown, text) << "the breaks are drawn, not written into the text";
    // Guards the test itself: with a font small enough for the text to fit on one line, there
    // would be nothing to wrap.
    EXPECT_GT(plainWidget->sizeHint().width(), Width) << "on one line the text does not fit";
    EXPECT_LE(wrappedWidget->sizeHint().width(), Width);
    const int line = wrappedWidget->fontMetrics().height();
    EXPECT_GE(wrappedWidget->sizeHint().height(), 2 * line);
    EXPECT_LE(wrappedWidget->sizeHint().height(), Height);

    // The second line is drawn below the first; the plain box keeps one line in the middle.
    const int secondLineTop = line + 1;
    // More than ten dark pixels are asked for, so that a stray dot does not pass for a line of
    // text.
    EXPECT_GT(DarkPixelsInRows(wrappedWidget->grab().toImage(), secondLineTop, 2 * line), 10);
    const QImage plainImage = plainWidget->grab().toImage();
    EXPECT_EQ(DarkPixelsInRows(plainImage, 0, (Height - line) / 2 - 1), 0);

    // The point (125, 55) is in the bottom right corner, away from the box's mark at the top.
    QTest::mouseClick(wrappedWidget, Qt::LeftButton, {}, QPoint(Width - 5, Height - 5));
    EXPECT_EQ(wrapped.GetCheck(), BST_CHECKED) << "the whole rectangle takes the click";
}

} // namespace controls_test
