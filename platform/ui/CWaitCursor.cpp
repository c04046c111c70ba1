/*
 * Counts nested busy cursors and, while a QApplication exists, matches each step with Qt's
 * override cursor stack.
 */
#include "platform/ui/CWaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace
{
int g_depth = 0;
}

void CWaitCursor::Push()
{
    ++g_depth;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CWaitCursor::Pop()
{
    // A Pop without a matching Push changes nothing, so the count stays at zero or above.
    if (g_depth == 0)
        return;
    --g_depth;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore(int)
{
    if (g_depth > 0 && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

int CWaitCursor::GetDepth()
{
    return g_depth;
}
