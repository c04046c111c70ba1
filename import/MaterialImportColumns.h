#pragma once

#include "foundation/CParseField.h"

#include <memory>

class CDimension;
class CLaborMaterial;
class CNominalSize;
class CNonMilledMaterial;
class CVendor;
class IBandingMaterial;
class IDLSC;
class IRLSC;
class ISGSC;
class MaterialsBase;
class NMCategory;

// The values of the raw-materials grids' columns as an import sets them: one setter per kind,
// taking a target field and its text as the column reads a pasted cell; false when the column
// refuses the text. Vendors, nominal sizes and categories a text names are the database's own when
// it has them and otherwise new detached records: nothing is added to the database here.
namespace MaterialImportColumns
{
bool SetSheetGoodRowField(ISGSC& row, int id, const CParseField& field, MaterialsBase& database);
bool SetDimLumberRowField(IDLSC& row, int id, const CParseField& field, MaterialsBase& database);
bool SetRoughLumberRowField(IRLSC& row, int id, const CParseField& field, MaterialsBase& database);
bool SetOtherItemField(CNonMilledMaterial& item, int id, const CParseField& field, MaterialsBase& database);
bool SetLaborField(CLaborMaterial& item, int id, const CParseField& field, MaterialsBase& database);
bool SetBandingField(IBandingMaterial& banding, int id, const CParseField& field, MaterialsBase& database);

// The database's vendor of the name (ignoring case), or a new one it does not hold yet.
std::shared_ptr<CVendor> ImportedVendor(const CString& name, MaterialsBase& database);
// The database's nominal size of that actual thickness, or a new one it does not hold yet.
std::shared_ptr<CNominalSize> ImportedNominalSize(const CDimension& thickness, MaterialsBase& database);
// The database's category of the name (ignoring case), the unspecified one for a blank name or its
// name, or a new one the merge adds.
std::shared_ptr<NMCategory> ImportedCategory(const CString& name, MaterialsBase& database);

// An inventory text: "*" for not tracked, else a whole count (or, for rough lumber, an amount)
// from 0 to the inventory limit with nothing after it.
enum class InventoryText
{
    Invalid,
    Unlimited,
    Amount
};
InventoryText ReadInventory(const CString& text, bool wholeCount, double& amount);
// A length of the text (the number of a program-made field) within the limits; false when invalid.
bool ReadLength(const CParseField& field, bool allowZero, double maxInches, CDimension& length);
} // namespace MaterialImportColumns
