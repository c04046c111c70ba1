// The part bodies as project files hold them. The first byte picks the part class (milled part,
// other item, labor entry, glued-up panel) and the form: the current body through an identity
// mapper, or the older body. Every part read equals its clone, and a current body that reads is
// written back and read again.
#include "FuzzInput.h"

#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"
#include "project/PanelGlueupPart.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int PartKindCount = 4;

void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

std::unique_ptr<CPartEx> NewPart(int kind)
{
    switch (kind)
    {
    case 0:
        return std::make_unique<CMilledPart>();
    case 1:
        return std::make_unique<CNonMilledPart>();
    case 2:
        return std::make_unique<CLaborPart>();
    default:
        return std::unique_ptr<CPartEx>(CreateMilledPartOfType(PartType::GluedUpPanel));
    }
}

std::vector<BYTE> WrittenBody(CPartEx& part)
{
    CMemFile written;
    {
        CArchive ar(&written, CArchive::store);
        RealArchive wrapper(ar);
        auto mapper = std::make_shared<IdentityMapper>(wrapper);
        part.SerializeBody(wrapper, mapper);
        ar.Close();
    }
    return written.GetData();
}

// A clone holds what the part holds: its written body is the same. A copy is never locked, on
// purpose, so a locked part's clone differs in that flag and is not compared.
void CheckClone(CPartEx& part)
{
    if (part.IsLocked())
        return;
    const std::unique_ptr<CPartEx> clone(part.Clone());
    // A milled part's copy derives its rough size again and drops the reason the last run
    // skipped it, on purpose: both are made alike before comparing.
    auto* milled = dynamic_cast<CMilledPart*>(&part);
    if (auto* milledClone = dynamic_cast<CMilledPart*>(clone.get()); milled && milledClone)
    {
        milled->UpdateRoughCutSize();
        milledClone->UpdateRoughCutSize();
        milledClone->SetSkipReason(milled->GetSkippedPartInfo().GetReason());
    }
    if (WrittenBody(*clone) != WrittenBody(part))
        FuzzFail("a part read differs from its clone");
}

void ReadBody(std::vector<BYTE>& bytes, CPartEx& part)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/part.pkd");
    CArchive ar(&file, CArchive::load);
    RealArchive wrapper(ar);
    auto mapper = std::make_shared<IdentityMapper>(wrapper);
    part.SerializeBody(wrapper, mapper);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsePrefs();
    FuzzInput input(data, size);
    const int pick = input.Byte();
    const int kind = pick % PartKindCount;
    const bool oldBody = (pick / PartKindCount) % 2 != 0;
    std::vector<BYTE> bytes = input.Rest();
    try
    {
        auto part = NewPart(kind);
        if (oldBody)
        {
            CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
            file.SetFilePath(L"/fuzz/part.pkd");
            CArchive ar(&file, CArchive::load);
            part->Serialize(ar);
            CheckClone(*part);
            return 0;
        }
        ReadBody(bytes, *part);
        CheckClone(*part);
        std::vector<BYTE> again = WrittenBody(*part);
        auto reread = NewPart(kind);
        try
        {
            ReadBody(again, *reread);
        }
        catch (const CException&)
        {
            FuzzFail("a part body written from one that read does not read");
        }
        if (WrittenBody(*reread) != again)
            FuzzFail("a part body written and read again changed");
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
