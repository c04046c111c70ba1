/*
 * Copies, describes and orders banding materials, and works out which layout flags and update
 * hints an edit needs. The two edit functions compare the state before with the state after and
 * join the bits for the name, stock data and banding values.
 */
#include "materials/IBandingMaterial.h"

#include "foundation/ResourceText.h"
#include "materials/MaterialHintWords.h"

namespace
{
constexpr int TextHeightLetter = 12;
constexpr int TextThicknessLetter = 166;
constexpr int TextDecrementLetters = 167;
}

void IBandingMaterial::CopyFrom(const IBandingMaterial& other)
{
    SetName(other.GetName());
    SetStockData(other.GetStockData());
    SetBandingInfo(other.GetBandingInfo());
    // The code goes through SetCode so that its rules apply to this banding, which may leave it
    // with a different code from its source. shared_from_this needs a shared_ptr to own this
    // object already, so a constructor must not call CopyFrom.
    SetCode(other.GetBandingInfo().GetCode(), shared_from_this());
}

CString IBandingMaterial::GetDescription() const
{
    const BandingInfo& info = GetBandingInfo();
    CString text;
    // The temporary strings live until the call ends, so the pointers passed here stay valid while
    // it formats.
    text.Format(L"%s <%s:%s, %s:%s, %s:%s>", static_cast<LPCTSTR>(GetName()),
                static_cast<LPCTSTR>(GetResourceText(TextHeightLetter)),
                static_cast<LPCTSTR>(info.GetHeight().FormatWithoutUnits()),
                static_cast<LPCTSTR>(GetResourceText(TextThicknessLetter)),
                static_cast<LPCTSTR>(info.GetThickness().FormatWithoutUnits()),
                static_cast<LPCTSTR>(GetResourceText(TextDecrementLetters)),
                static_cast<LPCTSTR>(info.GetThicknessDecrement().FormatWithoutUnits()));
    return text;
}

bool IBandingMaterial::LessByName(const IBandingMaterial& other) const
{
    return GetName().CompareNoCase(other.GetName()) < 0;
}

bool BandingCutsAlike(const std::shared_ptr<IBandingMaterial>& a, const std::shared_ptr<IBandingMaterial>& b)
{
    // A null on either side gives false, even when both are null.
    return a && b &&
           a->GetBandingInfo().GetThicknessDecrement() == b->GetBandingInfo().GetThicknessDecrement();
}

uint64_t GetBandingEditCode(const IBandingMaterial& before, const IBandingMaterial& after)
{
    uint64_t code = before.GetBandingInfo().GetCodeAndDecrementMask(after.GetBandingInfo());
    // Case counts here, unlike in LessByName: renaming "Oak" to "oak" sets the flag.
    if (before.GetName().Compare(after.GetName()) != 0)
        code |= ExtraHintFlags::BandingMaterials;
    return code;
}

uint64_t GetBandingEditHintBits(const IBandingMaterial& before, const IBandingMaterial& after)
{
    uint64_t bits = GetStockDataChangeHint(before.GetStockData(), after.GetStockData());
    if (before.GetName().Compare(after.GetName()) != 0)
        bits |= MaterialHints::RawMaterialCosts | HintFlags::PartReports | HintFlags::BandingMaterials |
                HintFlags::PartBanding2;
    bits |= before.GetBandingInfo().GetChangeHintMask(after.GetBandingInfo());
    // Any change also touches the part reports, while an edit that changes nothing keeps 0.
    if (bits != 0)
        bits |= HintFlags::PartReports;
    return bits;
}
