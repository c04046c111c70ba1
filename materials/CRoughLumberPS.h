#pragma once

#include "materials/CPricingScheme.h"

class IRLSC;

// PS: pricing scheme.
// The pricing units of rough lumber. Rough lumber is estimated by volume or area, so its
// schemes only convert parts into units.
class CRoughLumberPS : public CPricingScheme
{
    DECLARE_SERIAL(CRoughLumberPS)

public:
    // Pricing units of rough stock one copy of a part needs at the given yield in percent.
    virtual double GetPartQuantity(double partWidth, double partLength, const IRLSC& row, int yield) const;

protected:
    // The part's volume or area in the unit, before the yield.
    virtual double NetQuantity(double partWidth, double partLength, double nominalThickness) const;
};

#define PK_DECLARE_RL_SCHEME(name)                                                                           \
    class name : public CRoughLumberPS                                                                       \
    {                                                                                                        \
        DECLARE_SERIAL(name)                                                                                 \
                                                                                                             \
    public:                                                                                                  \
        CPricingScheme* Clone() const override { return new name; }                                          \
        CString GetUnitText() const override;                                                                \
        int GetUnitCode() const override;                                                                    \
                                                                                                             \
    protected:                                                                                               \
        double NetQuantity(double partWidth, double partLength, double nominalThickness) const override;     \
    };

PK_DECLARE_RL_SCHEME(CRLPSBoardFoot)
PK_DECLARE_RL_SCHEME(CRLPSCubicFoot)
PK_DECLARE_RL_SCHEME(CRLPSSquareFoot)
PK_DECLARE_RL_SCHEME(CRLPSCubicMeter)
PK_DECLARE_RL_SCHEME(CRLPSSquareMeter)

#undef PK_DECLARE_RL_SCHEME

// The rough-lumber scheme of a unit text, or null; an empty text gives board feet.
CRoughLumberPS* CreateRoughLumberPricingScheme(const CString& unitText);
