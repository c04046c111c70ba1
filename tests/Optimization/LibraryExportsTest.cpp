#include "Optimization/IParallelOptimizer.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/OptFactoryArgs.h"

#include "tests/common/DynamicSymbols.h"
#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace
{

// The classes the program uses: values, proxies, the factory, the optimizer and layout
// interfaces, the layouts comparer it builds from old settings, and the progress dialog contract;
// and the record of the pass times the bench reads.
const char* const kInterfaceClasses[] = {
    "OptDim",           "CuttingRules",     "CanvasDescriptorArgs", "CanvasDescriptor",   "PartDescriptor",
    "PartProxy",        "InitialInventory", "StockProxy",           "OptTargetProxy",     "PlacedPart",
    "PartUsageTracker", "OptFactoryArgs",   "IParallelOptFactory",  "IParallelOptimizer", "ITopLevelLayout",
    "CLayoutsComparer", "PassTimes",
};

bool StartsWithClass(const std::string& name, const std::string& prefix, const std::string& cls)
{
    const std::string head = prefix + cls;
    if (name.rfind(head, 0) != 0)
        return false;
    // "OptDim" must not let "OptDimSomething" through.
    return name.size() == head.size() || name[head.size()] == ':' || name[head.size()] == ' ' ||
           name[head.size()] == '(';
}

bool IsInterfaceName(const std::string& name)
{
    for (const char* prefix : {"", "typeinfo for ", "typeinfo name for ", "vtable for "})
    {
        for (const char* cls : kInterfaceClasses)
            if (StartsWithClass(name, std::string(prefix) + "optimization::", cls))
                return true;
        for (const char* cls : {"IOptProgressDlg", "OptProgressDlgBase"})
            if (StartsWithClass(name, prefix, cls))
                return true;
    }
    return false;
}

} // namespace

TEST(NestrelLibrary, ExportsOnlyItsInterface)
{
    if (!testsupport::HasNm())
        GTEST_SKIP() << "nm is not installed";
    const auto read = testsupport::ReadDynamicSymbols(NESTREL_LIBRARY_PATH);
    ASSERT_TRUE(read.has_value());
    const std::string& listing = read->text;
    std::string names; // one name a line, so that a check can anchor at the start of a name
    for (const testsupport::DynamicSymbol& symbol : read->symbols)
    {
        names += "\n" + symbol.name;
        if (!IsInterfaceName(symbol.name))
            ADD_FAILURE() << "exported: " << symbol.line;
    }
    // The engine's inner classes stay inside (they may appear in an exported signature).
    for (const char* inner : {"OptLayout::", "OptTopLevelLayout::", "Fill::", "ParallelOptimizer::",
                              "CLayoutSet::", "ParLocalOpt::", "ParStockComparer::", "OptimizationJob::",
                              "JobSolution::", "StockUsageTracker::", "CFreeRectangle::"})
        for (const char* prefix : {"\n", "\nvtable for ", "\ntypeinfo for "})
            EXPECT_EQ(names.find(std::string(prefix) + "optimization::" + inner), std::string::npos) << inner;
    for (const char* exported :
         {"optimization::IParallelOptFactory::CreateOptimizer(", "optimization::OptDim::FromInches(",
          "optimization::OptDim::Zero", "optimization::CanvasDescriptor::CanvasDescriptor(",
          "optimization::PartUsageTracker::IncrementPlacedCount(", "optimization::PlacedPart::operator==(",
          "typeinfo for optimization::IParallelOptimizer", "typeinfo for optimization::ITopLevelLayout",
          "vtable for OptProgressDlgBase", "typeinfo for IOptProgressDlg"})
        EXPECT_NE(listing.find(exported), std::string::npos) << exported;
}

// The program sees only the shared library: it must load on its own and run a job through the
// factory it exports.
TEST(NestrelLibrary, LoadsAloneAndRunsAJobThroughItsFactory)
{
    void* library = ::dlopen(NESTREL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Factory = optimization::IParallelOptimizer* (*)(const optimization::OptFactoryArgs*);
    const auto create = reinterpret_cast<Factory>(
        ::dlsym(library, "_ZN12optimization19IParallelOptFactory15CreateOptimizerEPKNS_14OptFactoryArgsE"));
    ASSERT_NE(create, nullptr) << ::dlerror();
    {
        enginetest::EngineJob job;
        job.AddStock(48.0, 96.0);
        job.AddPart(20.0, 30.0, 5);
        std::unique_ptr<optimization::IParallelOptimizer> optimizer(create(&job.Args()));
        ASSERT_NE(optimizer, nullptr);
        EXPECT_TRUE(optimizer->Optimize());
        const auto layouts = optimizer->GetLayouts();
        ASSERT_FALSE(layouts.empty());
        std::size_t placed = 0;
        for (const optimization::ITopLevelLayout* layout : layouts)
            placed += layout->GetPlacedParts().size();
        EXPECT_EQ(placed, 5u);
        ASSERT_EQ(optimizer->GetPartUsageTrackers().size(), 1u);
    }
    ::dlclose(library);
}
