// The diagram stacks as project files hold them: up to a few stacks, each with its diagram, over a
// project of two milled parts numbered 1 and 2. Stacks that read are written back and read again.
#include "FuzzInput.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int StackCount = 3;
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsePrefs();
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        const Stacks stacks = ReadStacks(bytes);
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
