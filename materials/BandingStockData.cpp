/*
 * Holds the cost, tax, markup, bin and vendor details of a banding, reads and writes them, and
 * reports what a change to them affects. The vendor is a shared object: the current form stores it
 * as a reference through the identity mapper, while the older form stores it whole. Other code
 * here uses the vendor pointer without a null test, so the setters replace a missing vendor with a
 * new one.
 */
#include "materials/BandingStockData.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/CVendor.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialsBase.h"

BandingStockData::BandingStockData() : m_vendor(std::make_shared<CVendor>()) {}

void BandingStockData::SetVendor(std::shared_ptr<CVendor> vendor)
{
    m_vendor = vendor ? std::move(vendor) : std::make_shared<CVendor>();
}

void BandingStockData::SetVendorByName(const CString& name)
{
    // Having no database is treated like an unknown name: either way a new vendor with that name
    // is made.
    MaterialsBase* database = GetMaterialsDatabase();
    if (auto found = database ? database->FindVendor(name) : nullptr)
        m_vendor = found;
    else
        m_vendor = std::make_shared<CVendor>(name);
}

void BandingStockData::DetachVendor()
{
    // Copies of the stock data share one vendor, so without this step a change to it would show in
    // the others as well.
    m_vendor = m_vendor->CloneShared();
}

void BandingStockData::Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(2)
            .WriteString(m_specialNotes)
            .WriteString(m_bin)
            .WriteBool(m_taxable1)
            .WriteBool(m_taxable2);
        ar.WriteCurrency(m_unitCost);
        m_markup.Serialize(ar);
        IdentityMapper::SerializeRef(ar, mapper, m_vendor);
        return;
    }
    // The version is checked but not kept, because the reads below are the same for every version
    // accepted.
    ReadSchemaVersion(ar, 2);
    ar.ReadString(m_specialNotes).ReadString(m_bin).ReadBool(m_taxable1).ReadBool(m_taxable2);
    ar.ReadCurrency(m_unitCost);
    m_markup.Serialize(ar);
    // The new vendor is passed in as the object to read into; the reference that comes back may be
    // another object, so that one is cast and kept.
    const auto vendor = IdentityMapper::SerializeRef(ar, mapper, std::make_shared<CVendor>());
    m_vendor = IdentityMapper::CastRef<CVendor>(ar, vendor);
}

void BandingStockData::ReadLegacy(ArchiveWrapper& ar)
{
    int version = 0;
    ar.ReadInt(version);
    if (version != 1)
        ThrowBadSchema(ar);
    ar.ReadString(m_specialNotes).ReadString(m_bin).ReadBool(m_taxable1).ReadBool(m_taxable2);
    ar.ReadCurrency(m_unitCost);
    m_markup.Serialize(ar);
    // The vendor's body follows inline, so each record read this way gets a vendor object of its
    // own, even when two records name the same vendor.
    auto vendor = std::make_shared<CVendor>();
    vendor->Serialize(ar);
    m_vendor = vendor;
}

void BandingStockData::RemapVendor(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (!mapper || !m_vendor || m_vendor->IsDefaultPrototype())
        return;
    // A vendor that is not remapped on locking stays the same object and is only registered with
    // the mapper. Otherwise the mapper's counterpart replaces it, unless that is not a vendor, in
    // which case the present one stays.
    if (!m_vendor->IsRemappedOnLockProject())
    {
        m_vendor->KeepRef(mapper);
        return;
    }
    if (auto remapped = std::dynamic_pointer_cast<CVendor>(IdentityMapper::RemapRef(mapper, m_vendor)))
        m_vendor = remapped;
}

bool BandingStockDataDiffers(const BandingStockData& a, const BandingStockData& b)
{
    return a.GetMarkup() != b.GetMarkup() || a.GetTaxable1() != b.GetTaxable1() ||
           a.GetTaxable2() != b.GetTaxable2();
}

uint64_t GetStockDataChangeHint(const BandingStockData& a, const BandingStockData& b)
{
    uint64_t hint = 0;
    // The vendor names are compared only when the unit costs are equal. The checks that follow add
    // their bits to whichever hint was set here.
    if (a.GetUnitCost() != b.GetUnitCost())
        hint = MaterialHints::RawMaterialCosts;
    else if (a.GetVendor()->GetDisplayName() != b.GetVendor()->GetDisplayName())
        hint = HintFlags::RawMaterials;
    if (a.GetBin() != b.GetBin())
        hint |= HintFlags::RawMaterials | HintFlags::OtherItems;
    if (a.GetTaxable1() != b.GetTaxable1() || a.GetTaxable2() != b.GetTaxable2())
        hint |= MaterialHints::RawMaterialPrices;
    if (a.GetMarkup() != b.GetMarkup())
        hint |= MaterialHints::RawMaterialPrices;
    if (a.GetSpecialNotes() != b.GetSpecialNotes())
        hint |= HintFlags::RawMaterials;
    return hint;
}
