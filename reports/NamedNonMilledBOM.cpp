/*
 * Reads the category and vendor names from the material at each call, giving empty text where it
 * has none.
 */
#include "reports/NamedNonMilledBOM.h"

#include "materials/CVendor.h"
#include "materials/NMCategory.h"

CString NamedNonMilledBOM::GetCategoryName() const
{
    const auto& category = GetMaterial()->GetCategory();
    return category ? category->GetName() : CString();
}

CString NamedNonMilledBOM::GetVendorText() const
{
    const auto vendor = GetMaterial()->GetVendor();
    return vendor ? vendor->GetDisplayName() : CString();
}
