/*
 * Turns a file dragged onto a window into an opened document. The event filter accepts a drag only
 * while its data holds a local file, takes the path out of the drop event, and hands the opening
 * to a zero timer that runs from the event loop after the filter has returned.
 */
#include "app/FileDropTarget.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/QtConvert.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace
{
QString FirstLocalFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}
} // namespace

FileDropTarget::FileDropTarget(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)
    {
        // Qt derives QDragEnterEvent from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (FirstLocalFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = FirstLocalFile(drop->mimeData());
    if (path.isEmpty())
        return false;
    drop->acceptProposedAction();
    // The path is captured by value because the event's mime data is gone when the timer fires.
    // With this object as context, the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [path] {
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(pkui::FromQString(path));
    });
    return true;
}
