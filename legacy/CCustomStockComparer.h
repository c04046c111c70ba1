/*
 * Holds the settings of a stock ordering as plain integers and does no comparing itself; kind and
 * cost flag are virtual, so that they can be asked through the base class without a cast.
 */
#pragma once

#include "platform/core/CObject.h"

namespace legacy
{
// The order in which the old optimizer tried stock, as older project settings store it.
class CCustomStockComparer : public CObject
{
    DECLARE_SERIAL(CCustomStockComparer)

public:
    enum Kind
    {
        Base = 0,
        BySize = 1,
        ByCost = 2
    };

    CCustomStockComparer() = default;
    void Serialize(CArchive& ar) override;

    virtual int GetKind() const { return Base; }
    // A 0 does not tell the kinds apart, since a cost comparer also starts with 0; GetKind does.
    virtual int GetCostFlag() const { return 0; }
    // First and second follow the order in which Serialize stores the two values.
    int GetFirstInt() const { return m_useInventoryFirst; }
    int GetSecondInt() const { return m_useOffCutsFirst; }
    void SetFirstInt(int value) { m_useInventoryFirst = value; }
    void SetSecondInt(int value) { m_useOffCutsFirst = value; }

private:
    int m_useInventoryFirst = 0;
    int m_useOffCutsFirst = 0;
};

class CStockCompBySize : public CCustomStockComparer
{
    DECLARE_SERIAL(CStockCompBySize)

public:
    void Serialize(CArchive& ar) override;
    int GetKind() const override { return BySize; }
};

class CStockCompByCost : public CCustomStockComparer
{
    DECLARE_SERIAL(CStockCompByCost)

public:
    void Serialize(CArchive& ar) override;
    int GetKind() const override { return ByCost; }
    int GetCostFlag() const override { return m_costOption; }
    void SetCostOption(int value) { m_costOption = value; }

private:
    int m_costOption = 0;
};
}
