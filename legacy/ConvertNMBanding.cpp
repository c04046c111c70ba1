/*
 * Turns an older banding item into a current banding material by copying its values into a new
 * SimpleBanding, unless its name stands for the default banding, which is then returned instead.
 */
#include "legacy/ConvertNMBanding.h"

#include "document/ProjectFile.h"
#include "materials/CNMBanding.h"
#include "materials/SimpleBanding.h"
#include "project/DefaultMaterials.h"

namespace legacy
{
std::shared_ptr<IBandingMaterial> ConvertNMBanding(std::shared_ptr<CNMBanding> banding)
{
    if (!banding)
        return nullptr;
    // A deleted material reports no name, so a deleted default stays a deleted banding of its own.
    const CString name = banding->IsDeleted() ? CString() : banding->GetName();
    if (name == ProjectFile::FixedDefaultName)
        return GetDefaultBanding();
    auto converted = std::make_shared<SimpleBanding>();
    converted->SetNameUnchecked(name);
    if (banding->IsDeleted())
        converted->SetDeleted(true);
    converted->SetBandingInfo(banding->GetBandingInfo());
    BandingStockData stock;
    stock.SetVendor(banding->GetVendor());
    stock.SetSpecialNotes(banding->GetSpecialNotes());
    stock.SetBin(banding->GetBin());
    stock.SetTaxable1(banding->IsTaxable1());
    stock.SetTaxable2(banding->IsTaxable2());
    stock.SetMarkup(banding->GetMarkup());
    stock.SetUnitCost(banding->GetUnitCost());
    converted->SetStockData(stock);
    // The parameter is a shared pointer taken by value: a caller that moved its own in, as
    // ReadOldBandingList does, gives up the old item here.
    banding.reset();
    return converted;
}
}
