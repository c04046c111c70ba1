#pragma once

#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"

#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace recuttest
{

using namespace optimization;

// Sheets of small parts as the style pass leaves them: several copies of each part, spread over
// the sheets, so that the same part meets the same unchanged sheet in several attempts.
struct RecutSmallPartsSheets
{
    // prepare runs on the optimizer before the sheets are made; the parts are dealt round
    // sheetCount sheets.
    explicit RecutSmallPartsSheets(const std::function<void(ParallelOptimizer&)>& prepare = {},
                                   const enginetest::RulesInput& rules = Rules(),
                                   std::size_t sheetCount = DefaultSheetCount)
        : job(rules)
    {
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        const StockProxy* stock = job.AddStock(48, 96);
        std::vector<const PartProxy*> parts;
        for (int k = 0; k < PartKinds; ++k)
        {
            const int i = 2 * k + 1;
            const PartProxy* part =
                job.AddPart(2.0 + (7 * i % 200) / 10.0 + 6.0, 3.0 + (13 * i % 400) / 10.0 + 6.0, CopiesEach);
            parts.insert(parts.end(), CopiesEach, part);
        }
        optimizer = &handbuilt::MakeOptimizer(job);
        if (prepare)
            prepare(*optimizer);
        // Dealt round the sheets so that every sheet holds some copies of many parts.
        std::vector<std::vector<const PartProxy*>> dealt(sheetCount);
        for (std::size_t p = 0; p < parts.size(); ++p)
            dealt[p % sheetCount].push_back(parts[p]);
        for (const auto& hand : dealt)
        {
            OptTopLevelLayout* sheet = handbuilt::AddSheet(*optimizer, stock, hand);
            EXPECT_NE(sheet, nullptr);
            if (sheet == nullptr)
                continue;
            sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
            ParallelOptimizerTestAccess::ChooseLayoutStyle(*optimizer, sheet, handbuilt::Sheets(*optimizer));
            sheet->AdoptIdenticalAlternativeStyle();
        }
        handbuilt::Solution(*optimizer).GroupIdenticalLayouts();
    }

    static enginetest::RulesInput Rules()
    {
        enginetest::RulesInput rules;
        rules.kerf = 0.125;
        return rules;
    }

    static constexpr int PartKinds = 12;
    static constexpr std::uint32_t CopiesEach = 3;
    static constexpr std::size_t DefaultSheetCount = 7;

    enginetest::EngineJob job;
    ParallelOptimizer* optimizer = nullptr;
};

} // namespace recuttest
