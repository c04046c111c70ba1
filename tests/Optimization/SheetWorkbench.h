#pragma once

// A bench for the fill and trial tests: parts and stocks in inches, sheets made on them, a
// running optimizer for the fill routine, and sheets drawn as text, one character per inch.

#include "Optimization/CFreeRectangle.h"
#include "Optimization/Fill.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"
#include "tests/common/EngineJob.h"
#include "tests/common/LayoutChecker.h"
#include "tests/common/RecordingDialog.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace fillbench
{

using namespace optimization;

inline constexpr int CountsPerInch = OptDim::DIM_SCALE_FACTOR;

// A dialog whose cancel flag the test sets.
using TestDialog = enginetest::RecordingDialog;

class SheetWorkbench
{
public:
    explicit SheetWorkbench(const enginetest::RulesInput& rules = enginetest::RulesInput()) : m_job(rules)
    {
        // Direction-changing candidates are not skipped unless a test asks for it.
        m_job.Args().localOptMode = 0;
        m_job.Args().localOptFlag = false;
    }

    // Part numbers follow the adding order; part n is drawn as letter 'A' + n - 1.
    const PartProxy* Part(double width, double length, PartRotation rotation = RotationFree,
                          std::uint32_t copies = 1)
    {
        Unfrozen();
        enginetest::PartInput given;
        given.number = ++m_parts;
        given.copies = copies;
        given.width = width;
        given.length = length;
        given.rotation = rotation;
        return m_job.AddPart(given);
    }

    // count parts shaped like those of the small-parts jobs (drawer sides, stretchers, rails):
    // part i (i odd) is 2 + (7i mod 200)/10 by 3 + (13i mod 400)/10 inches.
    std::vector<const PartProxy*> SmallParts(int count, PartRotation rotation)
    {
        std::vector<const PartProxy*> parts;
        for (int k = 0; k < count; ++k)
        {
            const int i = 2 * k + 1;
            parts.push_back(Part(2.0 + (7 * i % 200) / 10.0, 3.0 + (13 * i % 400) / 10.0, rotation));
        }
        return parts;
    }

    // A part given in counts, for the tolerance cases.
    const PartProxy* PartInCounts(int width, int length, PartRotation rotation = RotationFree,
                                  std::uint32_t copies = 1)
    {
        return Part(static_cast<double>(width) / CountsPerInch, static_cast<double>(length) / CountsPerInch,
                    rotation, copies);
    }

    const StockProxy* Stock(double width, double length)
    {
        Unfrozen();
        enginetest::StockInput given;
        given.width = width;
        given.length = length;
        return m_job.AddStock(given);
    }

    const StockProxy* StockInCounts(int width, int length)
    {
        return Stock(static_cast<double>(width) / CountsPerInch, static_cast<double>(length) / CountsPerInch);
    }

    void UseDialog(TestDialog* dialog)
    {
        Unfrozen();
        m_job.Args().progressDialog = dialog;
    }

    enginetest::EngineJob& Job() { return m_job; }

    // Made on first use, once every part and stock is known.
    ParallelOptimizer& Optimizer()
    {
        if (!m_created)
        {
            m_job.Create();
            m_created = true;
        }
        return static_cast<ParallelOptimizer&>(m_job.Optimizer());
    }

    std::unique_ptr<OptTopLevelLayout> Sheet(const StockProxy* stock)
    {
        return std::make_unique<OptTopLevelLayout>(Optimizer().GetJob().GetLocalOpt(), stock, 1);
    }

    // One copy into the given sheets, as the passes ask for it.
    bool Fill(const PartProxy* part, const std::vector<OptTopLevelLayout*>& sheets, bool perSheet = true,
              bool trials = false, CLayoutSet* allSheets = nullptr, bool updateCopies = false)
    {
        const FillRequest request{part, perSheet, &sheets, allSheets, updateCopies, !trials, &Optimizer()};
        return optimization::Fill(request);
    }

    bool Fill(const PartProxy* part, OptTopLevelLayout& sheet, bool trials = false)
    {
        return Fill(part, std::vector<OptTopLevelLayout*>{&sheet}, true, trials);
    }

    // Places part through the first own candidate of node with the given mode and side flag,
    // so that a test can build a tree of its choosing.
    static OptLayout* PlaceAt(OptLayout* node, const PartProxy* part, int mode, int side)
    {
        for (CFreeRectangle* rect : node->GetOwnFreeRects())
        {
            if (rect->GetMode() == mode && rect->GetSide() == side && rect->Evaluate(part))
                return OptLayout::Place(node, part, *rect);
        }
        throw std::logic_error("no such candidate");
    }

    // Rows along y, columns along x, one character per whole inch of the trimmed sheet: the
    // letter of the part covering the inch's centre, '.' for none.
    static std::string Draw(const OptTopLevelLayout& sheet)
    {
        const int rows = sheet.GetTrimmedWidth().ToEncodedInt() / CountsPerInch;
        const int columns = sheet.GetTrimmedLength().ToEncodedInt() / CountsPerInch;
        std::string out;
        for (int row = 0; row < rows; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                const int x = column * CountsPerInch + CountsPerInch / 2;
                const int y = row * CountsPerInch + CountsPerInch / 2;
                char cell = '.';
                for (const PlacedPart* placed : sheet.GetPlacedParts())
                {
                    const CRect& r = placed->GetRect();
                    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                        cell = static_cast<char>('A' + placed->GetPart()->descriptor.partNumber - 1);
                }
                out += cell;
            }
            out += '\n';
        }
        return out;
    }

    // Every placed copy with its rectangle and turn, in a fixed order: equal texts mean equal
    // layouts.
    static std::string Fingerprint(const OptTopLevelLayout& sheet)
    {
        std::vector<std::tuple<int, int, int, int, int, bool>> rows;
        for (const PlacedPart* placed : sheet.GetPlacedParts())
        {
            const CRect& r = placed->GetRect();
            rows.emplace_back(r.top, r.left, r.bottom, r.right,
                              static_cast<int>(placed->GetPart()->descriptor.partNumber),
                              placed->IsRotated());
        }
        std::sort(rows.begin(), rows.end());
        std::ostringstream text;
        for (const auto& [top, left, bottom, right, number, rotated] : rows)
            text << number << (rotated ? "r" : "") << '@' << left << ',' << top << '-' << right << ','
                 << bottom << ';';
        return text.str();
    }

    // The layout checker's complaints about one sheet, one per line; empty when it is sound.
    static std::string Check(const OptTopLevelLayout& sheet)
    {
        std::vector<std::string> violations;
        enginetest::LayoutChecker::CheckSheet(enginetest::LayoutChecker::Describe(sheet, "sheet"),
                                              violations);
        return enginetest::JoinLines(violations);
    }

private:
    void Unfrozen() const
    {
        if (m_created)
            throw std::logic_error("parts and stocks must be added before the optimizer is made");
    }

    enginetest::EngineJob m_job;
    std::uint32_t m_parts = 0;
    bool m_created = false;
};

} // namespace fillbench
