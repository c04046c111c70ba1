/*
 * Applies, reverts and repeats adding, editing and deleting a vendor. Each Do and Undo runs the
 * base step first, DoExecute or DoUndo, and then changes the vendor or the database. Adding and
 * deleting share two helpers that look the database up on each call, while an edit changes the
 * shared vendor object in place.
 */
#include "materials/CVendorCommands.h"

#include "materials/CVendor.h"
#include "materials/MaterialHintWords.h"
#include "materials/MaterialsBase.h"
#include "materials/VendorUpdateInfo.h"

namespace
{
constexpr uint32_t kVendorsFlag = HintFlags::Vendors;
constexpr uint32_t kRawMaterialsFlag = HintFlags::RawMaterials;
constexpr uint32_t kStockCostsFlag = ExtraHintFlags::StockCosts;

void AddToDatabase(const std::shared_ptr<CVendor>& vendor)
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->AddVendor(vendor);
}

void RemoveFromDatabase(const std::shared_ptr<CVendor>& vendor)
{
    // With no database to take the vendor from, the deleted mark alone records the removal.
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->RemoveVendor(vendor);
    else
        vendor->SetDeleted(true);
}
}

CVendorNew::CVendorNew(std::shared_ptr<CVendor> vendor)
    : MaterialCmd(kVendorsFlag, 0, 0, 0, std::make_shared<VendorUpdateInfo>()), m_vendor(std::move(vendor))
{
}

void CVendorNew::Do()
{
    DoExecute();
    AddToDatabase(m_vendor);
}

void CVendorNew::Undo()
{
    DoUndo();
    RemoveFromDatabase(m_vendor);
}

void CVendorNew::Redo()
{
    DoRedo();
    // The preceding undo may have left the vendor marked deleted, so the mark is cleared before Do
    // adds it again.
    m_vendor->SetDeleted(false);
    Do();
}

// m_before is cloned from the member, since the parameter has been moved from by then; this relies
// on m_vendor being declared before m_before.
CVendorEdit::CVendorEdit(std::shared_ptr<CVendor> vendor, std::shared_ptr<CVendor> newValues)
    : MaterialCmd(kVendorsFlag, 0, kStockCostsFlag, 0, std::make_shared<VendorUpdateInfo>()),
      m_vendor(std::move(vendor)), m_newValues(std::move(newValues)), m_before(m_vendor->Clone())
{
    AddExtraHintFlags(kStockCostsFlag, 0);
    AddHintFlags(kRawMaterialsFlag, 0);
}

void CVendorEdit::Do()
{
    DoExecute();
    m_vendor->Assign(*m_newValues);
}

void CVendorEdit::Undo()
{
    DoUndo();
    m_vendor->Assign(*m_before);
}

CVendorDelete::CVendorDelete(std::shared_ptr<CVendor> vendor)
    : MaterialCmd(kVendorsFlag, 0, kStockCostsFlag, 0, std::make_shared<VendorUpdateInfo>()),
      m_vendor(std::move(vendor))
{
    AddExtraHintFlags(kStockCostsFlag, 0);
    AddHintFlags(kRawMaterialsFlag, 0);
}

void CVendorDelete::Do()
{
    DoExecute();
    RemoveFromDatabase(m_vendor);
}

void CVendorDelete::Undo()
{
    DoUndo();
    m_vendor->SetDeleted(false);
    AddToDatabase(m_vendor);
}
