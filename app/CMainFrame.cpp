#include "app/CMainFrame.h"

#include "platform/ui/QtCommands.h"
#include "platform/ui/QtWnd.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace
{
struct MenuItem
{
    const char* text;
    UINT id;
    QKeySequence::StandardKey shortcut;
};
} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(this));
    if (!window)
        return 0;
    // The project's file commands until the command bars take them over.
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("&File"));
    const MenuItem items[] = {
        {"&New", ID_FILE_NEW, QKeySequence::New},    {"&Open...", ID_FILE_OPEN, QKeySequence::Open},
        {"&Save", ID_FILE_SAVE, QKeySequence::Save}, {"Save &As...", ID_FILE_SAVE_AS, QKeySequence::SaveAs},
        {"E&xit", ID_APP_EXIT, QKeySequence::Quit},
    };
    for (const MenuItem& item : items)
    {
        if (item.id == ID_APP_EXIT)
            file->addSeparator();
        QAction* action = file->addAction(QString::fromLatin1(item.text));
        action->setShortcut(QKeySequence(item.shortcut));
        pkui::BindCommandAction(this, action, item.id);
    }
    pkui::ConnectMenuUpdates(this, file);
    return 0;
}
