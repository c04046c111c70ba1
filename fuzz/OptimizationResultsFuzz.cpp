// An optimization target and its results as project files hold them, over a project of two milled
// parts numbered 1 and 2: the target's record, then the results that refer to it. What reads is
// written back and read again.
#include "FuzzInput.h"
#include "FuzzLineItem.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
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
void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

// Targets and drawn parts point at the project's parts, so these outlive everything read.
const IdentityMapper::PartListPtr& ProjectParts()
{
    static CMilledPart first{CPartID(1)};
    static CMilledPart second{CPartID(2)};
    static const auto parts =
        std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&first, &second});
    return parts;
}

struct Read
{
    std::shared_ptr<OptimizationTarget> target;
    std::shared_ptr<OptimizationResults> results;
};

Read ReadBoth(std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/results.pkd");
    CArchive ar(&file, CArchive::load);
    RealArchive wrapper(ar);
    auto mapper = std::make_shared<IdentityMapper>(ProjectParts(), wrapper);
    Read read;
    read.target = IdentityMapper::CastRef<OptimizationTarget>(
        wrapper, IdentityMapper::SerializeRef(wrapper, mapper, std::make_shared<OptimizationTarget>()));
    read.results = std::make_shared<OptimizationResults>();
    read.results->Serialize(wrapper, mapper, FuzzLineItem::Make);
    return read;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsePrefs();
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        const Read read = ReadBoth(bytes);
        CMemFile written;
        {
            CArchive ar(&written, CArchive::store);
            RealArchive wrapper(ar);
            auto mapper = std::make_shared<IdentityMapper>(ProjectParts(), wrapper);
            IdentityMapper::SerializeRef(wrapper, mapper, read.target);
            read.results->Serialize(wrapper, mapper, FuzzLineItem::Make);
            ar.Close();
        }
        std::vector<BYTE> again = written.GetData();
        try
        {
            ReadBoth(again);
        }
        catch (const CException&)
        {
            FuzzFail("a target and results written from ones that read do not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
