#pragma once

#include "platform/core/CString.h"
#include "platform/core/CTime.h"

#include <mutex>
#include <thread>

// The log of the current run, "pkr_session.log" in the user's "Plankora"
// application-data folder. Every run starts it afresh; each line is opened,
// appended and closed, so the file survives a crash of the program.
class SessionLog
{
public:
    static constexpr int InfoLevel = 0;
    static constexpr int TimerLevel = 1;
    static constexpr int WarningLevel = 2;
    static constexpr int ErrorLevel = 3;

    // The program-wide log, created (and the file started) on the first call,
    // which the application makes on its user-interface thread.
    static SessionLog& Instance();

    // A log writing to the given file; starts it like the program-wide one.
    explicit SessionLog(const CString& path);

    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Appends one line: time stamp, level name and text. Levels: 0 Info,
    // 1 Timer, 2 Warning, 3 Error; a level below 0 writes nothing.
    void Log(int level, const CString& text);

    // Tells the user once per run that the log cannot be written.
    void ReportFailure();

    const CString& GetPath() const { return path; }

    static CString GetLevelName(int level);
    static CString FormatTimeStamp(const SYSTEMTIME& time);
    // The line as it is written, before line feeds become CR LF.
    static CString FormatLine(const CString& timeStamp, int level, const CString& text);

private:
    void WriteHeader();
    void HandleFailure();

    int threshold = 0;
    bool reported = false;
    CString path;

    // Lines come from the user-interface thread and from optimization
    // workers; one line is written at a time, and a failure seen on a worker
    // is shown once the user-interface thread writes again.
    std::mutex mutex;
    std::thread::id uiThread;
    bool failurePending = false;
};
