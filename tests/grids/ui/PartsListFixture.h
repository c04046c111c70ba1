#pragma once

// A parts list on its own over a real project document: the row-mode grid on screen (offscreen
// platform), the list as its data source, the document's updates reaching the list as the main view
// passes them on.

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "foundation/CUserPrefs.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/IPartsListHost.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/QtWnd.h"

#include "tests/common/RecordingProjectSession.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"
#include "tests/common/UndoSteps.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The window's side of the lists: the pinned question goes to the prompts (answered no), and the
// note editor gives back the note it was told to.
class FakeListHost : public IPartsListHost
{
public:
    bool PromptUnpinPart(int messageId, CMilledPart&) override
    {
        AfxMessageBox(static_cast<UINT>(messageId), MB_YESNO);
        return false;
    }
    bool EditNote(CString& text, const CString& heading) override
    {
        ++noteEdits;
        lastHeading = heading;
        if (!confirm)
            return false;
        text = typed;
        return true;
    }
    bool IsRowMenuItemEnabled(int /*item*/) override { return windowItemsOn; }
    void RunRowMenuItem(int item) override { windowItemsRun.push_back(item); }
    CString typed = L"Edge grain";
    bool windowItemsOn = false;
    std::vector<int> windowItemsRun;
    bool confirm = true;
    int noteEdits = 0;
    CString lastHeading;
};

// Any project list on its own: the grid, the list and the document.
template <class List>
class ListFixture : public ::testing::Test
{
protected:
    static constexpr RECT kGridRect{0, 0, 1100, 420};

    void SetUp() override
    {
        prefs = new CUserPrefs(CString(folder.Path().wstring()));
        prefs->Load();
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<CPKRDoc>(session.Services(), &views);
        CreateCmdHistory(doc.get());
        grid = std::make_unique<CUGRowMode>();
        ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, kGridRect, nullptr, 1));
        list = std::make_unique<List>(*doc, &host);
        list->SetClipboardFormat(RegisterClipboardFormat(list->GetClipboardFormatName()));
        source = grid->AddDataSource(list.get());
        ASSERT_EQ(grid->AttachDataSource(source), 0);
        list->ApplyColumnPositions();
        view = qobject_cast<QTableView*>(pkui::GetWidget(grid.get()));
        ASSERT_NE(view, nullptr);
        view->resize(kGridRect.right, kGridRect.bottom);
        view->show();
    }
    void TearDown() override
    {
        grid.reset(); // the grid lets go of its sources first
        list.reset();
        CreateCmdHistory(nullptr);
        doc.reset();
        UserPrefsBase::SetInstance(nullptr);
    }

    int Position(int column) const { return list->GetColumnPosition(column); }
    QString Shown(int column, long row) const
    {
        return view->model()->index(static_cast<int>(row), Position(column)).data().toString();
    }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())); }

    // Types into a cell as a person does: the first key opens the editor, the rest go into it, and
    // the last key (Tab, Enter or Escape) ends it.
    void Type(int column, long row, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        grid->MoveCurrentCell(Position(column), row, GridMove::CtrlClick, 0);
        QTest::keyClicks(view, text.left(1));
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no editor opened in column " << column;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, end);
        DeliverPostedMessages();
    }
    // Types into whatever has the focus, one key at a time with the posted work done between the
    // keys, as a person types into the click line; Return ends it and the edit is committed.
    void TypeKeyByKey(const QString& text)
    {
        const auto focused = [this]() -> QWidget* {
            if (QLineEdit* editor = Editor())
                return editor;
            return view;
        };
        for (const QChar key : text)
        {
            QTest::keyClicks(focused(), QString(key));
            DeliverPostedMessages();
        }
        QTest::keyClick(focused(), Qt::Key_Return);
        DeliverPostedMessages();
        list->CommitPendingEdit();
        DeliverPostedMessages();
    }
    // Leaves the row as a click on another row does.
    void LeaveRow(long toRow)
    {
        grid->MoveCurrentCell(0, toRow, GridMove::MouseDrag, 0);
        DeliverPostedMessages();
    }

    TempFolder folder;
    FakeListHost host;
    CUserPrefs* prefs = nullptr;
    // The list hears the document's hints as the main view passes them on.
    struct ListViews : IProjectViews
    {
        explicit ListViews(ListFixture* owner) : fixture(owner) {}
        ListFixture* fixture;
        void UpdateViews(const UpdateHint& hint) override
        {
            if (fixture->list)
            {
                fixture->list->ApplyUpdateHint(hint);
                fixture->list->RefreshList();
            }
        }
    } views{this};
    // A lock optimizes nothing here and goes through.
    RecordingProjectSession session;
    std::unique_ptr<CPKRDoc> doc;
    std::unique_ptr<CUGRowMode> grid;
    std::unique_ptr<List> list;
    int source = -1;
    QTableView* view = nullptr;
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
};

class PartsListFixture : public ListFixture<CPartrixGDM>
{
protected:
    // Adds a part through the document's insert command, as an import would.
    CMilledPart* AddPart(const wchar_t* description, double width, double length, int copies = 1)
    {
        auto* part = new CMilledPart();
        part->SetDescription(description);
        part->SetThickness(CDimension::FromInches(0.75));
        part->SetWidth(CDimension::FromInches(width));
        part->SetLength(CDimension::FromInches(length));
        part->SetCopies(copies);
        part->SetComponent(doc->GetRootComponent());
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(std::vector<CMilledPart*>{part}));
        return part;
    }
    CMilledPart* Part(size_t i) const { return doc->GetMilledParts().GetParts()[i]; }
    size_t PartCount() const { return doc->GetMilledParts().GetCount(); }
};
