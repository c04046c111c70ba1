// parts_list_bench: how long the parts list takes to open a large project, sort it and scroll to its
// end, to paste a block of rows, and to take one cell edit with its undo entry and the bills' reset,
// on the offscreen platform. Usage: parts_list_bench [parts] [pasted rows] (default 10000 and 1000).

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "foundation/CUserPrefs.h"
#include "grids/CPartrixGDM.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{
constexpr long kDefaultParts = 10000;
constexpr long kDefaultPasted = 1000;
constexpr RECT kGridRect{0, 0, 1200, 800};

// Runs the step on the calling thread and returns its wall time in fractions of a millisecond. The
// steady clock is used because a change of the system time cannot move it.
double Milliseconds(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Delivers what a step has only queued, such as layout and paint events. The timed steps end with
// it so that this work counts towards the step that caused it and does not spill into the next
// one.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is constructed, since Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // strtol gives 0 for text that is not a number, and the lower bound turns that, or a negative
    // count, into 1.
    const long parts = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : kDefaultParts;
    const long pasted = argc > 2 ? std::max(1L, std::strtol(argv[2], nullptr, 10)) : kDefaultPasted;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parts_list_bench";
    std::filesystem::create_directories(folder);
    auto* prefs = new CUserPrefs(CString(folder.wstring()));
    prefs->Load();
    UserPrefsBase::SetInstance(prefs);

    // The list hears the document's hints as the main view passes them on.
    struct ListViews : IProjectViews
    {
        // Stays empty until the list exists, so a hint raised while the parts are inserted is
        // dropped.
        std::function<void(const UpdateHint&)> onHint;
        void UpdateViews(const UpdateHint& hint) override
        {
            if (onHint)
                onHint(hint);
        }
    } views;
    CPKRDoc doc(ProjectServices{}, &views);
    CreateCmdHistory(&doc);
    std::vector<CMilledPart*> made;
    for (long i = 0; i < parts; ++i)
    {
        auto* part = new CMilledPart();
        CString text;
        // 7919 is prime, so the names are shuffled yet distinct unless parts is a multiple of it:
        // with 10000 parts, i = 0, 1, 2 give Part 0, Part 7919, Part 5838.
        text.Format(L"Part %ld", (i * 7919) % parts);
        part->SetDescription(text);
        part->SetThickness(CDimension::FromInches(0.75));
        // Sizes step in eighths of an inch, the width from 4 to 28.875 and the length from 10 to
        // 72.375. For i = 20 the width is 4 + 60 / 8 = 11.5 and the length 10 + 120 / 8 = 25.
        part->SetWidth(CDimension::FromInches(4.0 + (i * 13) % 200 / 8.0));
        part->SetLength(CDimension::FromInches(10.0 + (i * 31) % 500 / 8.0));
        part->SetCopies(1 + i % 4);
        part->SetComponent(doc.GetRootComponent());
        made.push_back(part);
    }
    // Needs the history created above. One command carries all the parts, and it runs before the
    // list is built, so no figure includes it.
    GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(made));

    CPartrixGDM list(doc, nullptr);
    CUGRowMode grid; // destroyed before the list it shows
    // From here on a hint refreshes the list inside the call that raised it, which makes that
    // refresh part of the paste and edit times.
    views.onHint = [&](const UpdateHint& hint) {
        list.ApplyUpdateHint(hint);
        list.RefreshList();
    };
    QTableView* view = nullptr;
    const double open = Milliseconds([&] {
        grid.CreateGrid(WS_VISIBLE, kGridRect, nullptr, 1);
        list.SetClipboardFormat(RegisterClipboardFormat(list.GetClipboardFormatName()));
        grid.AttachDataSource(grid.AddDataSource(&list));
        list.ApplyColumnPositions();
        grid.SetColumnSizingMode(ColumnSizing::FitContents, true);
        view = qobject_cast<QTableView*>(pkui::GetWidget(&grid));
        view->resize(kGridRect.right, kGridRect.bottom);
        view->show();
        Settle();
    });
    const double sort = Milliseconds([&] {
        int column = CPartrixGDM::LengthCol;
        list.SortBy(&column, 1, UG_SORT_ASCENDING);
        Settle();
    });
    const double scroll = Milliseconds([&] {
        // Counting rows from 0, this is the last but one. The repaint after it draws at once
        // instead of queuing, so the rows at the end are painted within the measured time.
        grid.MoveCurrentCell(0, grid.GetNumberRows() - 2, GridMove::CtrlClick, 0);
        view->repaint();
        Settle();
    });

    // Each row starts with four empty cells and ends in CR LF. Row 10 reads Pasted 10, 2, an empty
    // cell, 3/4, then 5 + 1 = 6 and 20 + 10 = 30.
    QString text;
    for (long i = 0; i < pasted; ++i)
        text +=
            QStringLiteral("\t\t\t\tPasted %1\t2\t\t3/4\t%2\t%3\r\n").arg(i).arg(5 + i % 9).arg(20 + i % 17);
    {
        CClipboard clipboard;
        clipboard.Open();
        clipboard.SetText(CString(text.toStdWString()));
        clipboard.Close();
    }
    grid.ClearSelections();
    bool pasteOk = false;
    const double paste = Milliseconds([&] {
        pasteOk = list.Paste();
        Settle();
    });

    const double edit = Milliseconds([&] {
        // The column is looked up by its present position, as the grid counts columns in the order
        // shown. The typed 9 goes to the view, and Return goes to the line editor if one has
        // opened on the current cell.
        grid.MoveCurrentCell(list.GetColumnPosition(CPartrixGDM::WidthCol), 0, GridMove::CtrlClick, 0);
        QTest::keyClicks(view, QStringLiteral("9"));
        if (auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())))
            QTest::keyClick(editor, Qt::Key_Return);
        list.CommitPendingEdit();
        Settle();
    });

    // A refused paste shows only as the word in brackets; the exit code stays 0, so its time means
    // something only next to "taken".
    std::printf(
        "parts %ld: open %.1f ms, sort %.1f ms, scroll to end %.1f ms (together %.1f ms); paste of %ld rows "
        "%.1f ms (%s); one cell edit with its undo entry %.1f ms\n",
        parts, open, sort, scroll, open + sort + scroll, pasted, paste, pasteOk ? "taken" : "REFUSED", edit);
    CreateCmdHistory(nullptr);
    UserPrefsBase::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
