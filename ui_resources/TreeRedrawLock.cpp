/*
 * Switches a tree's drawing through SetRedraw, and invalidates only after drawing is back on.
 */
#include "ui_resources/TreeRedrawLock.h"

#include "platform/ui/CTreeCtrl.h"

TreeRedrawLock::TreeRedrawLock(CTreeCtrl& tree) : m_tree(tree)
{
    m_tree.SetRedraw(FALSE);
}

TreeRedrawLock::~TreeRedrawLock()
{
    m_tree.SetRedraw(TRUE);
    m_tree.Invalidate();
}
