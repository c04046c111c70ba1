// Times the program from the start of its start-up to a usable main window (shown, its first
// paint done), offscreen: a first run in an empty home folder, then ordinary starts.
#include "app/CPlankoraApp.h"
#include "platform/ui/CWnd.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int Runs = 10;
constexpr double GoalSeconds = 1.0;

// Returns the seconds from before the program object is constructed until the pending events, the
// first paint among them, are handled, or -1 if start-up fails. The time is taken before the close
// is sent, so shutting down is not counted.
double StartOnce()
{
    const auto start = std::chrono::steady_clock::now();
    double seconds = -1;
    {
        CPlankoraApp app;
        if (app.InitInstance())
        {
            QApplication::processEvents();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (CWnd* frame = AfxGetMainWnd())
                frame->SendMessage(WM_CLOSE);
        }
        app.ExitInstance();
    }
    return seconds;
}
} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The process number keeps runs at the same time out of each other's home.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("plankora-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "runtime");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    QApplication application(argc, argv);

    // Must come first, while the home is still empty; the later starts find the files it leaves
    // there.
    const double first = StartOnce();
    std::vector<double> again;
    for (int i = 0; i < Runs; ++i)
        again.push_back(StartOnce());
    std::filesystem::remove_all(home);
    // The exact comparison works because -1 is a literal passed through unchanged, never a
    // computed time.
    if (first < 0 || std::find(again.begin(), again.end(), -1.0) != again.end())
    {
        std::printf("start-up failed\n");
        return 1;
    }
    std::sort(again.begin(), again.end());
    // With ten sorted times this is index 5, the upper of the two middle ones.
    const double median = again[again.size() / 2];
    std::printf("first run (preferences and database made): %.3f s\n", first);
    std::printf("later starts: median %.3f s, longest %.3f s over %d runs (goal under %.1f s)\n", median,
                again.back(), Runs, GoalSeconds);
    return 0;
}
