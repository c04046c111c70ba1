#pragma once

// Shows the busy cursor over the program's windows for the object's lifetime; nested ones stack.
class CWaitCursor
{
public:
    CWaitCursor() { Push(); }
    ~CWaitCursor() { Pop(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Puts the busy cursor back after a dialog or message box replaced it.
    void Restore() { Restore(0); }

    static void Push();
    static void Pop();
    static void Restore(int);
    // How many busy cursors are in force (for tests).
    static int GetDepth();
};
