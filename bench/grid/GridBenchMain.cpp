// grid_bench: how long a grid over a large data source takes to open, scroll to its end, sort and
// repaint, on the offscreen platform. Usage: grid_bench [rows] (default 10000).

#include "bench/grid/GridScenario.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{

constexpr long kDefaultRows = 10000;
constexpr int kSortCol = 3;

double Milliseconds(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long rows = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : kDefaultRows;
    gridbench::Grid grid(rows);
    bool opened = false;
    const double open = Milliseconds([&] { opened = gridbench::Open(grid); });
    if (!opened)
    {
        std::fprintf(stderr, "grid_bench: the grid could not be made\n");
        return 1;
    }
    const double scroll = Milliseconds([&] { gridbench::ScrollToEnd(grid); });
    const double sort = Milliseconds([&] { gridbench::Sort(grid, kSortCol); });
    const double repaint = Milliseconds([&] { gridbench::FullRepaint(grid); });
    std::printf("rows %ld: open %.1f ms, scroll to end %.1f ms, sort %.1f ms, full repaint %.1f ms, "
                "cells asked %ld\n",
                rows, open, scroll, sort, repaint, grid.source.m_cellsAsked);
    return 0;
}
