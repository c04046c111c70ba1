#pragma once

#include <QObject>

class QWidget;

// Files dropped onto the main window open as File Open opens them (a project, or a file of a known
// import type as a new project). The main window is single-document: the first file dropped is
// the one opened. It opens once the drop has ended, so that its questions never run inside it.
class FileDropTarget : public QObject
{
public:
    explicit FileDropTarget(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
