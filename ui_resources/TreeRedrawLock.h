#pragma once

class CTreeCtrl;

// Keeps a tree from drawing while it lives, then lets it draw and repaints it whole. It does not
// count: an inner lock on the same tree lets it draw again when the inner one ends.
class TreeRedrawLock
{
public:
    explicit TreeRedrawLock(CTreeCtrl& tree);
    ~TreeRedrawLock();
    TreeRedrawLock(const TreeRedrawLock&) = delete;
    TreeRedrawLock& operator=(const TreeRedrawLock&) = delete;

private:
    CTreeCtrl& m_tree;
};
