#pragma once

#include "foundation/IFieldParseable.h"
#include "platform/core/CString.h"

#include <boost/operators.hpp>

#include <cstdint>
#include <functional>

class ArchiveWrapper;
class CParseField;

// A length: a signed fixed-point count of 1/16384 inch with a cached value in inches.
//
// == and < carry a tolerance of 2 units so that lengths that differ only by rounding count as
// the same. That makes them unfit as an ordering: containers and sorts of lengths use the exact
// order of ExactLess (std::less<CDimension> is that order, so maps and sets get it by default).
class CDimension : public IFieldParseable, boost::totally_ordered<CDimension, boost::additive<CDimension>>
{
public:
    static constexpr int32_t UnitsPerInch = 16384;
    static constexpr int32_t MaxValue = 196608000; // 12,000 inches
    static constexpr double MaxInches = 12000.0;
    // Units in 1/256 inch, the unit of older project files.
    static constexpr int32_t LegacyScale = 64;

    // Units of an unmarked number in typed text.
    static constexpr int InputInches = 0;
    static constexpr int InputMillimetres = 1;
    static constexpr int InputCentimetres = 2;

    static const CDimension Zero;
    static const CDimension Max;
    static const CDimension OneUnit;

    constexpr CDimension() = default;
    constexpr CDimension(const CDimension&) = default;
    constexpr CDimension& operator=(const CDimension&) = default;
    constexpr ~CDimension() override = default;

    // Beyond the range of ±12,000 inches the length is clamped and marked as overflowed.
    static CDimension FromInches(double inches);
    static constexpr CDimension FromFixedValue(int32_t value) { return CDimension(value, false); }
    static constexpr CDimension FromFixedValue(int32_t value, bool overflow)
    {
        return CDimension(value, overflow);
    }

    // The length read from typed text; unmarked numbers are in the current display style's unit.
    static CDimension Parse(const CString& text, bool allowZero, bool allowNegative);
    static CDimension FromText(CString text, bool allowZero, bool allowNegative);
    // The same with the unit of unmarked numbers given (InputInches, InputMillimetres, InputCentimetres).
    static CDimension ParseInUnit(const CString& text, bool allowZero, bool allowNegative, int defaultUnit);

    bool IsValid() const { return m_valid; }
    int32_t GetFixedValue() const { return m_value; }
    double GetInches() const
    {
        return m_inchesCached ? m_inches : m_value / static_cast<double>(UnitsPerInch);
    }
    bool IsOverflow() const { return m_overflow; }

    // Tolerant comparisons, for tests of closeness.
    bool IsEqual(const CDimension& other) const;
    bool IsLess(const CDimension& other) const;
    bool IsClose(const CDimension& other) const;
    bool IsClearlyLess(const CDimension& other) const;
    bool IsNonNegative() const;
    bool IsPositive() const { return m_value > 0; }

    bool operator==(const CDimension& other) const { return IsEqual(other); }
    bool operator<(const CDimension& other) const { return IsLess(other); }

    // The exact order of the fixed-point values: a strict weak ordering for sorts and containers.
    struct ExactLess
    {
        bool operator()(const CDimension& a, const CDimension& b) const { return a.m_value < b.m_value; }
    };

    CDimension& operator+=(const CDimension& other);
    CDimension& operator-=(const CDimension& other);
    CDimension MultiplyBy(int factor) const;
    // A division by 0 gives an invalid zero.
    CDimension Divide(int divisor) const;

    // Text in the display style; mode 0, precision index 0 and decimals -1 take the current settings.
    CString Format(int mode = 0, int precisionIndex = 0, int decimals = -1) const;
    CString FormatWithoutUnits() const;
    // Text with every setting given.
    CString FormatText(int mode, int precisionIndex, int decimals, bool hideUnits, bool cadStyle) const;

    bool GetField(CParseField& field, int wanted) const override;
    bool SetField(const CParseField& field) override;
    bool SetFromField(const CParseField& field, bool allowZero, bool allowNegative);

    virtual void Serialize(ArchiveWrapper& ar);
    void WriteBody(ArchiveWrapper& ar) const;

    static int32_t InchesToFixed(double inches);
    static void SplitFeetInches(double inches, int& feet, double& remainder);

    static int DefaultInputUnit();
    static int DefaultInputUnitFor(int style);
    static bool IsMetricStyle();
    static bool IsCadStyleInEffect();
    static void SetCadStyle(bool cad);

private:
    constexpr CDimension(int32_t value, bool overflow)
        : m_value(value), m_inches(value / static_cast<double>(UnitsPerInch)), m_overflow(overflow)
    {
    }
    static CDimension Invalid();

    void LoadBody(ArchiveWrapper& ar);

    bool m_valid = true;
    int32_t m_value = 0;
    double m_inches = 0.0;
    bool m_inchesCached = true;
    bool m_overflow = false;
};

template <>
struct std::less<CDimension> : CDimension::ExactLess
{
};
