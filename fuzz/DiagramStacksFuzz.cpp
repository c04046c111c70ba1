// The diagram stacks as project files hold them: up to a few stacks, each with its diagram, over a
// project of two milled parts numbered 1 and 2. Stacks that read are written back and read again,
// and every copy's geometry is computed as the drawing, the printing and manual editing do, which
// must not overflow (the sanitizers stop the run if it does).
#include "FuzzInput.h"

#include "diagrams/DiagramQueries.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/DrawnPart.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/KerfCollection.h"
#include "diagrams/KerfCollectionBuilder.h"
#include "diagrams/LayoutGeometry.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "tests/common/FoundationTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int StackCount = 3;
constexpr int ShownCopies = 3;
using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

// Drawn parts point at the project's parts, so these outlive every stack read.
const IdentityMapper::PartListPtr& ProjectParts()
{
    static CMilledPart first{CPartID(1)};
    static CMilledPart second{CPartID(2)};
    static const auto parts =
        std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&first, &second});
    return parts;
}

Stacks ReadStacks(std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/stacks.pkd");
    CArchive ar(&file, CArchive::load);
    RealArchive wrapper(ar);
    auto mapper = std::make_shared<IdentityMapper>(ProjectParts(), wrapper);
    Stacks stacks;
    for (int i = 0; i < StackCount; ++i)
        stacks.push_back(IdentityMapper::CastRef<IdenticalDiagramStack>(
            wrapper,
            IdentityMapper::SerializeRef(wrapper, mapper, std::make_shared<IdenticalDiagramStack>())));
    return stacks;
}
// Touches the results, so that nothing computed is thrown away unseen.
volatile long long g_sink = 0;

void ComputeGeometry(const Stacks& stacks)
{
    for (const auto& stack : stacks)
    {
        if (!stack || !stack->GetDiagram())
            continue;
        const DiagramStats total = stack->GetTotalStats();
        g_sink = g_sink + total.GetNumCuts(true) + total.GetNumCuts(false);
        // The copies differ only in how they are shown: a few stand for a stack of a million.
        const int copies = std::clamp(stack->GetStateCount(), 1, ShownCopies);
        for (int i = 0; i < copies; ++i)
        {
            const auto copy = stack->GetDisplayDiagram(i);
            const CRect usable = DiagramQueries::UsableRect(*copy);
            g_sink = g_sink + usable.left + usable.bottom;
            KerfCollectionBuilder builder(*copy);
            for (const auto& kerfs : {builder.Build(nullptr), builder.BuildFullLengthCuts()})
                for (const auto* lines : {&kerfs->GetHorizontalLines(), &kerfs->GetVerticalLines()})
                    for (const auto& line : *lines)
                        g_sink = g_sink + line.GetLength();
            for (const auto& drawn : copy->GetCurrentDrawnParts())
                if (drawn)
                    g_sink = g_sink + DiagramQueries::CanPlace(*drawn, *drawn, *copy);
            g_sink = g_sink +
                     static_cast<long long>(LayoutGeometry::MakeLayoutGeometry(copy)->PartGeometries.size());
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsePrefs();
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        const Stacks stacks = ReadStacks(bytes);
        ComputeGeometry(stacks);
        CMemFile written;
        {
            CArchive ar(&written, CArchive::store);
            RealArchive wrapper(ar);
            auto mapper = std::make_shared<IdentityMapper>(ProjectParts(), wrapper);
            for (const auto& stack : stacks)
                IdentityMapper::SerializeRef(wrapper, mapper, stack);
            ar.Close();
        }
        std::vector<BYTE> again = written.GetData();
        try
        {
            ReadStacks(again);
        }
        catch (const CException&)
        {
            FuzzFail("stacks written from ones that read do not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
