#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's opener of local files while it lives, and keeps the names of the
// files the program asked it to open.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    OpenedFiles();
    ~OpenedFiles() override;
    QStringList files;

public Q_SLOTS:
    void Open(const QUrl& url);
};
