// The bills of materials as project files hold them, over a project of two milled parts numbered 1
// and 2. The first byte picks the bill (sheet goods, dimensioned lumber, rough lumber, banding,
// labor, other items) or the banding bill's sectioned form of older project files; the rest is its
// stored form. A bill that reads in its current form is written back and read again.
#include "FuzzInput.h"

#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/DimLumberBOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RoughLumberBOM.h"
#include "reports/SheetGoodsBOM.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int BillCount = 6;
constexpr int OlderBanding = BillCount;
constexpr int Choices = BillCount + 1;
// The object schema of the project files the bills are stored in.
constexpr UINT ProjectObjectSchema = 15;

void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

std::shared_ptr<BOMBase> Bill(const BOM& bom, int which)
{
    switch (which)
    {
    case 0:
        return bom.GetSheetGoodsBOM();
    case 1:
        return bom.GetDimLumberBOM();
    case 2:
        return bom.GetRoughLumberBOM();
    case 3:
        return bom.GetBandingBOM();
    case 4:
        return bom.GetLaborBOM();
    default:
        return bom.GetNonMilledBOM();
    }
}

// Drawn parts point at the project's parts, so these outlive every bill read.
const IdentityMapper::PartListPtr& ProjectParts()
{
    static CMilledPart first{CPartID(1)};
    static CMilledPart second{CPartID(2)};
    static const auto parts =
        std::make_shared<IdentityMapper::PartList>(IdentityMapper::PartList{&first, &second});
    return parts;
}

void ReadBill(std::vector<BYTE>& bytes, BOMBase& bill)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/bills.pkd");
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(ProjectObjectSchema);
    RealArchive wrapper(ar);
    bill.Serialize(wrapper, std::make_shared<IdentityMapper>(ProjectParts(), wrapper));
}

void ReadOlderBanding(std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/older.pkd");
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(ProjectObjectSchema);
    RealArchive wrapper(ar);
    BandingBOM bill;
    bill.SerializeSections(wrapper);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UsePrefs();
    FuzzInput input(data, size);
    const int which = input.Byte() % Choices;
    std::vector<BYTE> bytes = input.Rest();
    try
    {
        if (which == OlderBanding)
        {
            ReadOlderBanding(bytes);
            return 0;
        }
        BOM bom;
        ReadBill(bytes, *Bill(bom, which));
        CMemFile written;
        {
            CArchive ar(&written, CArchive::store);
            RealArchive wrapper(ar);
            Bill(bom, which)->Serialize(wrapper, std::make_shared<IdentityMapper>(ProjectParts(), wrapper));
            ar.Close();
        }
        std::vector<BYTE> again = written.GetData();
        BOM reread;
        try
        {
            ReadBill(again, *Bill(reread, which));
        }
        catch (const CException&)
        {
            FuzzFail("a bill written from one that read does not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
