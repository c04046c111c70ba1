// takeoff_bench: how long the take-off list takes to sort its rows by each column, both ways, with
// no grid window attached.
// Usage: takeoff_bench [rows] (default 2000).

#include "tests/common/DiagramFixtures.h"
#include "tests/common/PartFixtures.h"

#include "layouts/CTakeOffGDM.h"
#include "layouts/TakeOffItem.h"
#include "layouts/TakeOffMode.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

namespace
{
constexpr long kDefaultRows = 2000;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const long rowCount = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : kDefaultRows;
    ScopedPrefs prefs;

    // Items keep the addresses of parts, which a deque does not move as it grows.
    std::deque<CMilledPart> parts;
    std::vector<TAKEOFFITEM> items;
    for (long i = 0; i < rowCount; ++i)
    {
        // 37 shares no factor with 200, nor 53 with 400, so widths repeat only after 200 rows and
        // lengths after 400, in scattered order. Row 1 is 6.625 by 12.625.
        const double width = 2.0 + static_cast<double>((i * 37) % 200) / 8.0;
        const double length = 6.0 + static_cast<double>((i * 53) % 400) / 8.0;
        parts.push_back(MakePart(static_cast<int>(rowCount - i), width, length, 1 + static_cast<int>(i % 5)));
        items.push_back({&parts.back(), static_cast<int>(i % 5), i % 3 == 0});
    }
    CTakeOffGDM::RowList rows;
    // Taken in a second pass, because the vector may move its items while it is still growing and
    // would leave these pointers dangling.
    for (TAKEOFFITEM& item : items)
        rows.push_back(&item);

    for (const int mode :
         {TakeOffMode::MaterialThickness, TakeOffMode::SelectedDiagram, TakeOffMode::UnplacedParts})
    {
        CTakeOffGDM grid(rows);
        grid.SetMode(mode);
        double worst = 0.0;
        int worstColumn = 0;
        const auto start = std::chrono::steady_clock::now();
        // All sorts of a mode run in turn on one grid, so a sort may start from the order the
        // previous one left.
        for (int column = 0; column < CTakeOffGDM::ColumnCount; ++column)
            for (const int direction : {1, 2})
            {
                const auto one = std::chrono::steady_clock::now();
                grid.SortByColumn(column, direction);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count();
                // On a tie the earlier column stays. Either direction can set the worst time, and
                // the report names only the column.
                if (ms > worst)
                {
                    worst = ms;
                    worstColumn = column;
                }
            }
        const double all =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Each column is sorted twice, hence the divisor. The total also holds the small cost of
        // reading the clock around each sort.
        std::printf("mode %d, %ld rows: %.2f ms a sort on average, slowest %.2f ms (column %d)\n", mode,
                    rowCount, all / (2 * CTakeOffGDM::ColumnCount), worst, worstColumn);
    }
    return 0;
}
