#pragma once

#include "foundation/ResourceText.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/NMCategory.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/SheetGoodSizeCost.h"
#include "tests/common/DatabaseTestSupport.h"

#include <cstring>
#include <map>

// A database with one item of every list, sharing one vendor and one nominal size.
inline void FillSample(CMaterials& database)
{
    auto acme = std::make_shared<CVendor>(L"Acme");
    auto hinges = std::make_shared<NMCategory>();
    hinges->SetName(L"Hinges");
    auto fourQuarter = NewNominalSize();
    fourQuarter->SetActualThickness(CDimension::FromInches(0.8125));
    fourQuarter->SetPureFractionName(L"4/4");

    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    auto rough = std::make_shared<RoughLumberSizeCost>();
    rough->SetVendor(acme);
    rough->SetNominalSize(fourQuarter);
    oak->GetStockRows().push_back(rough);

    auto pine = std::make_shared<CDimLumber>(L"Pine");
    auto board = std::make_shared<DimLumberSizeCost>();
    board->SetVendor(acme);
    board->SetNominalSize(fourQuarter);
    pine->GetStockRows().push_back(board);

    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto sheet = std::make_shared<SheetGoodSizeCost>();
    sheet->SetVendor(acme);
    birch->GetStockRows().push_back(sheet);

    auto hinge = std::make_shared<CNonMilledMaterial>(L"Hinge");
    hinge->SetCategory(hinges);
    hinge->SetVendor(acme);
    hinge->SetUnits(GetResourceText(4569));

    auto tape = std::make_shared<SimpleBanding>(L"Oak tape");

    database.ResetUnitNames();
    database.GetCategoryList() = {hinges, NMCategoryUnspecified::GetInstance()};
    database.GetNominalSizeList() = {fourQuarter};
    database.GetRoughLumberList() = {oak};
    database.GetDimLumberList() = {pine};
    database.GetSheetGoodList() = {birch};
    database.GetNonMilledList() = {hinge};
    database.GetLaborList() = {std::make_shared<CLaborMaterial>(L"Sanding")};
    database.GetBandingList() = {tape};
    database.GetVendorList().push_back(acme);
    database.RefreshChoices();
}

// Two files of the same content differ only in the identities of their objects. Where the
// first file holds an identity of the run (from `low` on), the second is taken to hold its
// counterpart at the same place: the answer is the second file with each counterpart turned
// back into the first file's identity, or empty when one identity of either file would stand
// for two of the other.
inline std::string MapIdentitiesByPlace(const std::string& first, std::string second, ULONGLONG low,
                                        ULONGLONG high)
{
    if (first.size() != second.size())
        return std::string();
    std::map<ULONGLONG, ULONGLONG> back;
    std::map<ULONGLONG, ULONGLONG> forth;
    for (size_t at = 0; at + 8 <= first.size(); ++at)
    {
        ULONGLONG a = 0;
        ULONGLONG b = 0;
        std::memcpy(&a, first.data() + at, 8);
        std::memcpy(&b, second.data() + at, 8);
        if (a < low || a >= high)
            continue;
        if ((back.count(b) && back[b] != a) || (forth.count(a) && forth[a] != b))
            return std::string();
        back[b] = a;
        forth[a] = b;
        std::memcpy(second.data() + at, &a, 8);
        at += 7;
    }
    return second;
}
