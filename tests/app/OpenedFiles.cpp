/*
 * Registers itself as Qt's handler for "file" links while it exists, recording names instead of
 * opening anything.
 */
#include "tests/app/OpenedFiles.h"

#include <QDesktopServices>

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void OpenedFiles::Open(const QUrl& url)
{
    files.append(url.fileName());
}
