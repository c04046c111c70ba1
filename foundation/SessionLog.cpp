/*
 * Writes the session log with plain POSIX file calls. Constructing the log truncates the file and
 * writes a header; each later line is formatted first, then appended under the mutex through a
 * descriptor opened just for it. A failed write goes to HandleFailure, which shows the message on
 * the constructing thread or leaves a flag for that thread's next Log call.
 */
#include "foundation/SessionLog.h"

#include "foundation/FileUtilities.h"
#include "foundation/ResourceText.h"
#include "platform/core/LocaleFormat.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{

const wchar_t kLogFileName[] = L"pkr_session.log";

CString DefaultLogPath()
{
    CString folder;
    if (!GetAppDataFolder(_T("Plankora"), folder))
        folder = GetProgramFolder();
    return folder + kLogFileName;
}

// Text mode on the framework: each line feed is stored as CR LF, one byte per
// character in the system code page.
std::string ToFileBytes(const CString& text)
{
    CString crlf = text;
    crlf.Replace(_T("\n"), _T("\r\n"));
    return ToCp1252(crlf);
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from the first unwritten one. A
    // signal that interrupts the call before anything is written is not a failure.
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteToFile(const CString& path, const std::string& bytes, bool start)
{
    const std::string name = ToUtf8(path);
    // Only the start creates the file. If it is deleted during the run, later appends fail and are
    // reported instead of starting a log without a header.
    const int flags = start ? (O_WRONLY | O_CREAT | O_TRUNC) : (O_WRONLY | O_APPEND);
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, bytes);
    // Some file systems report a write error only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    return ok && closed;
}

} // namespace

SessionLog& SessionLog::Instance()
{
    static SessionLog log(DefaultLogPath());
    return log;
}

// The constructing thread is taken as the user-interface thread, the only one on which
// HandleFailure shows the message.
SessionLog::SessionLog(const CString& path_) : path(path_), uiThread(std::this_thread::get_id())
{
    WriteHeader();
}

void SessionLog::WriteHeader()
{
    std::unique_lock lock(mutex);
    if (!WriteToFile(path, ToFileBytes(_T("Plankora Session Log\n")), true))
    {
        // HandleFailure locks the same non-recursive mutex, so it must be released first.
        lock.unlock();
        HandleFailure();
    }
}

CString SessionLog::GetLevelName(int level)
{
    switch (level)
    {
    case 0:
        return _T("Info");
    case 1:
        return _T("Timer");
    case 2:
        return _T("Warning");
    case 3:
        return _T("Error");
    default:
        return CString();
    }
}

CString SessionLog::FormatTimeStamp(const SYSTEMTIME& time)
{
    return FormatDateText(LOCALE_USER_DEFAULT, DATE_LONGDATE, time) + _T(" ") +
           FormatTimeText(LOCALE_USER_DEFAULT, 0, time);
}

CString SessionLog::FormatLine(const CString& timeStamp, int level, const CString& text)
{
    const CString levelName = GetLevelName(level);
    CString line;
    // The text goes in as an argument, not as part of the format, so a "%1" inside a logged text
    // stays as it is.
    line.FormatMessage(_T("%1: [%2] %3\n"), static_cast<LPCTSTR>(timeStamp), static_cast<LPCTSTR>(levelName),
                       static_cast<LPCTSTR>(text));
    return line;
}

void SessionLog::Log(int level, const CString& text)
{
    if (level < threshold)
        return;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Formatting happens before the lock is taken, so lines from two threads may land in the file
    // slightly out of time order.
    const std::string bytes = ToFileBytes(FormatLine(FormatTimeStamp(now), level, text));

    std::unique_lock lock(mutex);
    const bool written = WriteToFile(path, bytes, false);
    // Read under the lock. A worker's earlier failure thus reaches HandleFailure even when this
    // write succeeded.
    const bool pending = failurePending;
    lock.unlock();
    if (!written || pending)
        HandleFailure();
}

void SessionLog::HandleFailure()
{
    std::unique_lock lock(mutex);
    if (reported)
        return;
    if (std::this_thread::get_id() != uiThread)
    {
        failurePending = true;
        return;
    }
    // Set before the message box opens: the box runs a message loop, and a failing Log call made
    // from there must not open a second one.
    reported = true;
    failurePending = false;
    lock.unlock();
    ReportFailure();
}

void SessionLog::ReportFailure()
{
    {
        std::lock_guard lock(mutex);
        reported = true;
    }
    AfxMessageBox(GetResourceText(331), MB_OK | MB_ICONWARNING);
}
