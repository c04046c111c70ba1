/*
 * Fills a database with a small linked set of materials for tests that store, back up or share
 * one. The vendor, category and nominal size are made first, then the materials that point at
 * them, and finally the lists are filled and the choice texts rebuilt. Rows and lists are given
 * the same shared objects, so the links between them are by identity.
 */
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
    // The vendor is appended where the other lists are assigned, so a vendor already present, such
    // as the blank one of the fixture's database, stays. A second call would therefore add another
    // Acme.
    database.GetVendorList().push_back(acme);
    // Last, because the texts are built from the lists set above.
    database.RefreshChoices();
}
