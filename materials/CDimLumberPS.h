#pragma once

#include "foundation/CMoney.h"
#include "materials/CPricingScheme.h"

class IDLSC;

// PS: pricing scheme.
// The pricing units of dimensioned lumber. Part quantities take the part's rough-cut width and
// length in inches.
class CDimLumberPS : public CPricingScheme
{
    DECLARE_SERIAL(CDimLumberPS)

public:
    // Pricing units one copy of a part consumes when cut from the row's stock.
    virtual double GetPartQuantity(double partWidth, double partLength, const IDLSC& row) const;
    // Cost and selling price of one whole board of the row.
    virtual CMoney GetStockCost(const IDLSC& row) const;
    virtual CMoney GetStockPrice(const IDLSC& row) const;

protected:
    // Pricing units in one whole board; the base family stands for no unit.
    virtual double UnitsInPiece(const IDLSC& row) const;
    virtual bool IsPerPiece() const { return false; }
};

#define PK_DECLARE_DL_SCHEME(name)                                                                           \
    class name : public CDimLumberPS                                                                         \
    {                                                                                                        \
        DECLARE_SERIAL(name)                                                                                 \
                                                                                                             \
    public:                                                                                                  \
        CPricingScheme* Clone() const override { return new name; }                                          \
        CString GetUnitText() const override;                                                                \
        int GetUnitCode() const override;                                                                    \
        double GetPartQuantity(double partWidth, double partLength, const IDLSC& row) const override;        \
                                                                                                             \
    protected:                                                                                               \
        double UnitsInPiece(const IDLSC& row) const override;                                                \
    };

PK_DECLARE_DL_SCHEME(CDLPSBoardFoot)
PK_DECLARE_DL_SCHEME(CDLPSCubicFoot)
PK_DECLARE_DL_SCHEME(CDLPSLinealMeter)
PK_DECLARE_DL_SCHEME(CDLPSSquareFoot)
PK_DECLARE_DL_SCHEME(CDLPSLinealFoot)
PK_DECLARE_DL_SCHEME(CDLPSSquareMeter)
PK_DECLARE_DL_SCHEME(CDLPSCubicMeter)
PK_DECLARE_DL_SCHEME(CDLPSLinealInch)

// Priced per board: a whole board is one unit.
class CDLPSBoard : public CDimLumberPS
{
    DECLARE_SERIAL(CDLPSBoard)

public:
    CPricingScheme* Clone() const override { return new CDLPSBoard; }
    CString GetUnitText() const override;
    int GetUnitCode() const override;
    double GetPartQuantity(double partWidth, double partLength, const IDLSC& row) const override;

protected:
    double UnitsInPiece(const IDLSC& row) const override;
    bool IsPerPiece() const override { return true; }
};

#undef PK_DECLARE_DL_SCHEME

// The dimensioned-lumber scheme of a unit text, or null; an empty text gives board feet.
CDimLumberPS* CreateDimLumberPricingScheme(const CString& unitText);
