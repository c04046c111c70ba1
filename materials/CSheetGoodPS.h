/*
 * Declares the pricing schemes of sheet goods as one base class and a family of small classes
 * generated by a macro. The base turns a row's price into stock cost and price by calling the
 * protected hooks, which a derived scheme overrides to describe its unit. The schemes hold no data
 * of their own, so a row's scheme can be swapped or cloned without carrying values across.
 */
#pragma once

#include "foundation/CMoney.h"
#include "materials/CPricingScheme.h"

// A forward declaration is enough because rows are passed by reference only.
class ISheetPriceable;

// PS: pricing scheme.
// The pricing units of sheet goods; they see a row only through its price and size.
class CSheetGoodPS : public CPricingScheme
{
    DECLARE_SERIAL(CSheetGoodPS)

public:
    // Follows GetUnitCode unless a derived scheme overrides it.
    virtual int GetSheetUnitCode() const { return GetUnitCode(); }
    virtual CMoney GetStockCost(const ISheetPriceable& row) const;
    virtual CMoney GetStockPrice(const ISheetPriceable& row) const;
    // Width and length are in inches; the result is in the scheme's own unit, as a fraction of a
    // piece for sheets and boards.
    virtual double GetPartQuantity(double partWidth, double partLength, const ISheetPriceable& row) const;

protected:
    // How many pricing units one whole piece holds, for example 1 for a sheet sold by the sheet.
    virtual double UnitsInPiece(const ISheetPriceable& row) const;
    virtual bool IsPerPiece() const { return false; }
};

// Clone creates a new object and copies nothing, which is right only while the schemes have no
// fields. A scheme that gains state needs its own Clone.
#define PK_DECLARE_SG_SCHEME(name, perPiece)                                                                 \
    class name : public CSheetGoodPS                                                                         \
    {                                                                                                        \
        DECLARE_SERIAL(name)                                                                                 \
                                                                                                             \
    public:                                                                                                  \
        CPricingScheme* Clone() const override { return new name; }                                          \
        CString GetUnitText() const override;                                                                \
        int GetUnitCode() const override;                                                                    \
        double GetPartQuantity(double partWidth, double partLength,                                          \
                               const ISheetPriceable& row) const override;                                   \
                                                                                                             \
    protected:                                                                                               \
        double UnitsInPiece(const ISheetPriceable& row) const override;                                      \
        bool IsPerPiece() const override { return perPiece; }                                                \
    };

// The flag marks schemes whose unit is the whole piece, here sheets and boards. A new unit needs a
// line here, its method bodies, an IMPLEMENT_SERIAL entry and a place in the list of
// CreateSheetGoodPricingScheme.
PK_DECLARE_SG_SCHEME(CSGPSSheet, true)
PK_DECLARE_SG_SCHEME(CSGPSSquareFoot, false)
PK_DECLARE_SG_SCHEME(CSGPSSquareMeter, false)
PK_DECLARE_SG_SCHEME(CSGPSBoard, true)
PK_DECLARE_SG_SCHEME(CSGPSLinealMeter, false)

#undef PK_DECLARE_SG_SCHEME

// The sheet-good scheme of a unit text, or null; an empty text gives sheets.
CSheetGoodPS* CreateSheetGoodPricingScheme(const CString& unitText);
