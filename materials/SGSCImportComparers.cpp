/*
 * Compares sheet stock rows with an imported row, to find the existing row it belongs to.
 * IdentityMatchSGSC gives a yes or no from the dimensions and, if asked, vendor and bin;
 * MatchComparerSGSC ranks candidates by how much agrees. Without an imported row nothing matches
 * and every score is 0.
 */
#include "materials/SGSCImportComparers.h"

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "materials/CSheetGoodPS.h"
#include "materials/CVendor.h"
#include "materials/ISGSC.h"

namespace
{
CString VendorName(const ISGSC& row)
{
    const auto vendor = row.GetVendor();
    // Rows without a vendor both give an empty name and so agree with each other.
    return vendor ? vendor->GetDisplayName() : CString();
}

bool SameNoCase(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}
}

namespace pkrImport
{
bool IdentityMatchSGSC::operator()(const ISGSC& candidate) const
{
    if (!m_imported)
        return false;
    const ISGSC& imported = *m_imported;
    return candidate.GetThickness() == imported.GetThickness() &&
           candidate.GetLength() == imported.GetLength() && candidate.GetWidth() == imported.GetWidth() &&
           (!m_matchVendor || SameNoCase(VendorName(candidate), VendorName(imported))) &&
           (!m_matchBin || SameNoCase(candidate.GetBin(), imported.GetBin()));
}

int MatchComparerSGSC::Score(const ISGSC& candidate) const
{
    if (!m_imported)
        return 0;
    const ISGSC& imported = *m_imported;
    int score = 0;
    // The weights rank strictly: the eleven later fields add at most 11, less than a bin match at
    // 64, and bin plus all of them makes 75, less than a vendor match at 128.
    if (SameNoCase(VendorName(candidate), VendorName(imported)))
        score += 128;
    if (SameNoCase(candidate.GetBin(), imported.GetBin()))
        score += 64;
    const bool equal[] = {
        candidate.GetInventory() == imported.GetInventory(),
        candidate.CanBuyMore() == imported.CanBuyMore(),
        candidate.IsOffcut() == imported.IsOffcut(),
        candidate.GetPricingScheme()->GetUnitCode() == imported.GetPricingScheme()->GetUnitCode(),
        candidate.GetUnitCost() == imported.GetUnitCost(),
        candidate.GetMarkup() == imported.GetMarkup(),
        candidate.GetLengthTrim() == imported.GetLengthTrim(),
        candidate.GetWidthTrim() == imported.GetWidthTrim(),
        candidate.IsTaxable1() == imported.IsTaxable1(),
        candidate.IsTaxable2() == imported.IsTaxable2(),
        SameNoCase(candidate.GetSpecialNotes(), imported.GetSpecialNotes()),
    };
    for (bool same : equal)
        score += same ? 1 : 0;
    return score;
}

// Candidates of equal score are equivalent; a stable sort keeps them in their list order.
bool MatchComparerSGSC::operator()(const std::shared_ptr<ISGSC>& a, const std::shared_ptr<ISGSC>& b) const
{
    // The higher score sorts first, so the best candidate leads the list.
    return Score(*a) > Score(*b);
}
}
