/*
 * Decides which banding materials the banding reports list, by combining an optional name filter
 * with the roll preference.
 */
#include "bom_window/BandingReportRules.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "materials/BandingInfo.h"
#include "materials/IBandingMaterial.h"

namespace BandingReportRules
{
namespace
{
constexpr int AllBanding = 0;
constexpr int RollOnly = 1;
} // namespace

int RollFilter()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    // Without preferences every banding is listed.
    return prefs ? prefs->GetInt(PrefId::BandingRollFilter) : AllBanding;
}

CString NameOf(const std::shared_ptr<IBandingMaterial>& material)
{
    return material ? material->GetName() : CString();
}

bool Shows(const std::shared_ptr<IBandingMaterial>& material, const CString& nameFilter)
{
    if (!nameFilter.IsEmpty() && nameFilter != NameOf(material))
        return false;
    const int roll = RollFilter();
    if (roll == AllBanding)
        return true;
    // A missing material counts as non-roll. With filter 2 the right side below is false, so
    // exactly the materials that are not roll stock pass.
    const bool isRoll = material && material->GetBandingInfo().IsRollStock();
    return isRoll == (roll == RollOnly);
}
} // namespace BandingReportRules
