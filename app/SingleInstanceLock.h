#pragma once

#include <string>

// Keeps a second Plankora of the same user from running: the first instance holds a lock on a file
// in the user's runtime folder for as long as it lives. A refused instance creates and writes
// nothing, so the running one's files stay untouched.
class SingleInstanceLock
{
public:
    // The lock of the program's name, in $XDG_RUNTIME_DIR or, without one, a folder of the user's
    // own under the temporary folder.
    explicit SingleInstanceLock(const std::string& name);
    // The lock in the given folder (tests).
    SingleInstanceLock(const std::string& folder, const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another instance holds the lock. When the lock cannot be made at all (no
    // writable runtime folder) the program runs, as it would without the check.
    bool IsFirst() const { return m_first; }

    static std::string RuntimeFolder();

private:
    void Acquire(const std::string& folder, const std::string& name);

    int m_fd = -1;
    bool m_first = true;
};
