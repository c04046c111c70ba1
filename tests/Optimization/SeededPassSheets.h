#pragma once

// What the tests of a pass's walks made ahead build their seeded sheets from, and what they
// compare of the sheets the pass leaves.

#include "HandBuiltSolution.h"

#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace seededpass
{

// Deals a job's small parts out at random to the sheets a test builds, each kind's copies
// counted down.
class SmallPartsHand
{
public:
    SmallPartsHand(std::vector<const optimization::PartProxy*> kinds, std::uint32_t copies,
                   std::mt19937& random)
        : m_kinds(std::move(kinds)), m_left(m_kinds.size(), copies), m_random(random)
    {
    }

    // Adds up to count parts to hand; a kind whose copies are all dealt is passed over.
    void Deal(std::vector<const optimization::PartProxy*>& hand, int count)
    {
        for (int n = 0; n < count; ++n)
        {
            const auto k = static_cast<std::size_t>(
                std::uniform_int_distribution<int>(0, static_cast<int>(m_kinds.size()) - 1)(m_random));
            if (m_left[k] == 0)
                continue;
            --m_left[k];
            hand.push_back(m_kinds[k]);
        }
    }

private:
    std::vector<const optimization::PartProxy*> m_kinds;
    std::vector<std::uint32_t> m_left;
    std::mt19937& m_random;
};

struct SheetsLeft
{
    std::size_t sheets = 0;
    std::string fingerprint;
    // Per sheet in the solution's order, the part it is marked failed for (its place among the
    // parts added, -1 for none): the passes after this one read the marks.
    std::vector<int> marks;
};

// What the pass left, after the bookkeeping and geometry checks every such test ends with.
inline SheetsLeft SheetsLeftBy(const enginetest::EngineJob& job, optimization::ParallelOptimizer& optimizer,
                               const std::vector<const optimization::PartProxy*>& added)
{
    EXPECT_EQ(handbuilt::Mismatches(optimizer), "");
    EXPECT_EQ(handbuilt::GeometryViolations(optimizer), "");
    SheetsLeft left;
    left.sheets = handbuilt::Sheets(optimizer).GetCount();
    left.fingerprint = job.Fingerprint();
    for (const optimization::OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
    {
        const auto at = std::find(added.begin(), added.end(), sheet->GetFailedPart());
        left.marks.push_back(at == added.end() ? -1 : static_cast<int>(at - added.begin()));
    }
    return left;
}

// The sheets the pass leaves on several threads are those it leaves on one.
inline void ExpectSameSheetsLeft(const SheetsLeft& many, const SheetsLeft& one)
{
    EXPECT_EQ(many.sheets, one.sheets);
    EXPECT_EQ(many.fingerprint, one.fingerprint);
    EXPECT_EQ(many.marks, one.marks);
}

} // namespace seededpass
