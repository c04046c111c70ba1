/*
 * Implements a length counted in 1/16384 inch: conversion from inches, tolerant comparison,
 * arithmetic, exchange with parse fields, loading and saving. Sums and products run in 64 bits and
 * come back to 32 with the overflow flag set where they did not fit. Comparison and storage use
 * the fixed value; the cached inches keep the precision of an entered number, so code that changes
 * the value must also refresh the cache or mark it stale.
 */
#include "foundation/CDimension.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/DimensionDisplayFormat.h"

#include <cmath>
#include <cstdlib>
#include <limits>

// constinit has these built at compile time, so static initialisers in other sources can already
// use them.
constinit const CDimension CDimension::Zero = CDimension::FromFixedValue(0);
constinit const CDimension CDimension::Max = CDimension::FromFixedValue(CDimension::MaxValue);
constinit const CDimension CDimension::OneUnit = CDimension::FromFixedValue(1);

namespace
{
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr double Unit = 1.0 / CDimension::UnitsPerInch;

// x × 16384 + 0.5 truncated toward zero, clamped to ±MaxValue; clamped tells whether it was.
int32_t ToFixed(double inches, bool& clamped)
{
    // For lengths of zero or more this rounds to the nearest unit: 0.1 inch gives 1638.9, hence
    // 1638.
    const double scaled = inches * CDimension::UnitsPerInch + 0.5;
    clamped = false;
    // NaN fails every ordered comparison, so it would slip past the limits below into an undefined
    // cast.
    if (std::isnan(scaled))
    {
        clamped = true;
        return 0;
    }
    // The extra 1.0 allows for the truncation: exactly 12,000 inches scales to 196608000.5, which
    // still fits and is not marked as clamped.
    if (scaled >= static_cast<double>(CDimension::MaxValue) + 1.0)
    {
        clamped = true;
        return CDimension::MaxValue;
    }
    if (scaled <= -static_cast<double>(CDimension::MaxValue) - 1.0)
    {
        clamped = true;
        return -CDimension::MaxValue;
    }
    return static_cast<int32_t>(std::trunc(scaled));
}

// A 64-bit intermediate back into the 32-bit value; the limits of int32 saturate.
int32_t Saturate(int64_t value, bool& overflow)
{
    if (value > Int32Max)
    {
        // The flag is set but never cleared, so a length that overflowed once stays marked through
        // later sums.
        overflow = true;
        return static_cast<int32_t>(Int32Max);
    }
    if (value < Int32Min)
    {
        overflow = true;
        return static_cast<int32_t>(Int32Min);
    }
    return static_cast<int32_t>(value);
}
} // namespace

CDimension CDimension::Invalid()
{
    CDimension d;
    d.m_valid = false;
    return d;
}

CDimension CDimension::FromInches(double inches)
{
    bool clamped = false;
    const int32_t value = ToFixed(inches, clamped);
    if (std::isnan(inches))
        return Invalid();
    CDimension d(value, clamped);
    // Keeps the number as given: 0.1 inch reads back as 0.1, not as 1638/16384. A clamped length
    // keeps the inches the constructor derived from the limit.
    if (!clamped)
        d.m_inches = inches;
    return d;
}

int32_t CDimension::InchesToFixed(double inches)
{
    bool clamped = false;
    return ToFixed(inches, clamped);
}

bool CDimension::IsEqual(const CDimension& other) const
{
    // Widened first, because the difference of two 32-bit values may not fit in 32 bits.
    return std::llabs(static_cast<int64_t>(m_value) - other.m_value) < 3;
}

bool CDimension::IsLess(const CDimension& other) const
{
    // Complements IsEqual: 10 and 12 units are equal, 10 is less than 13, so exactly one of <, ==
    // and > holds for two lengths.
    return static_cast<int64_t>(m_value) + 2 < other.m_value;
}

bool CDimension::IsClose(const CDimension& other) const
{
    // Up to 32 units apart, which is 1/512 inch; IsClearlyLess starts at 33.
    return std::llabs(static_cast<int64_t>(m_value) - other.m_value) < 33;
}

bool CDimension::IsClearlyLess(const CDimension& other) const
{
    return static_cast<int64_t>(other.m_value) - m_value > 32;
}

bool CDimension::IsNonNegative() const
{
    // Allows the same 2 units below zero that IsEqual does.
    return m_value >= -2;
}

CDimension& CDimension::operator+=(const CDimension& other)
{
    const int64_t sum = static_cast<int64_t>(m_value) + other.m_value;
    if (sum > MaxValue)
    {
        m_value = MaxValue;
        m_overflow = true;
    }
    else
    {
        m_value = Saturate(sum, m_overflow);
    }
    // The cached inches belong to the old value; GetInches now derives them from the new one.
    m_inchesCached = false;
    return *this;
}

CDimension& CDimension::operator-=(const CDimension& other)
{
    m_value = Saturate(static_cast<int64_t>(m_value) - other.m_value, m_overflow);
    m_inchesCached = false;
    return *this;
}

CDimension CDimension::MultiplyBy(int factor) const
{
    // A negative factor is answered like an overflow, with the marked maximum.
    if (factor < 0)
        return FromFixedValue(MaxValue, true);
    const int64_t product = static_cast<int64_t>(m_value) * factor;
    if (product > MaxValue)
        return FromFixedValue(MaxValue, true);
    bool overflow = false;
    const int32_t value = Saturate(product, overflow);
    return FromFixedValue(value, overflow);
}

CDimension CDimension::Divide(int divisor) const
{
    if (divisor == 0)
        return Invalid();
    // Rounds toward zero, so one inch divided by 3 is 5461 units. The 64-bit operand also keeps
    // the lowest int32 divided by -1 from overflowing.
    const int64_t quotient = static_cast<int64_t>(m_value) / divisor;
    if (quotient > MaxValue)
        return FromFixedValue(MaxValue, true);
    return FromFixedValue(static_cast<int32_t>(quotient));
}

void CDimension::SplitFeetInches(double inches, int& feet, double& remainder)
{
    feet = 0;
    remainder = inches;
    if (!std::isfinite(inches) || std::fabs(inches) >= 1e12)
        return;
    // Both parts take the sign: 30.5 gives 2 and 6.5, -30.5 gives -2 and -6.5.
    feet = static_cast<int>(static_cast<int64_t>(std::trunc(inches)) / 12);
    remainder = inches - 12.0 * feet;
    // A remainder within one unit of a foot is carried: 23.99999 becomes 2 feet 0, not 1 foot
    // 11.99999.
    if (12.0 - remainder < Unit)
    {
        ++feet;
        remainder = 0.0;
    }
}

bool CDimension::GetField(CParseField& field, int wanted) const
{
    if (wanted & TextFlag)
    {
        field.m_text = Format();
        field.m_flags |= CParseField::TextFlag;
    }
    if (wanted & NumberFlag)
    {
        field.m_number = GetInches();
        field.m_flags |= CParseField::NumberFlag;
    }
    return true;
}

bool CDimension::SetField(const CParseField& field)
{
    // Neither zero nor a negative length is accepted by this route.
    return SetFromField(field, false, false);
}

bool CDimension::SetFromField(const CParseField& field, bool allowZero, bool allowNegative)
{
    if (field.HasNumber())
    {
        const double x = field.m_number;
        const double lower = allowNegative ? -MaxInches : (allowZero ? 0.0 : Unit);
        // Written as a negated range test so that NaN is refused too. The number takes precedence
        // over any text in the field.
        if (!(x >= lower && x <= MaxInches))
            return false;
        *this = FromInches(x);
        return true;
    }
    if (field.HasText())
    {
        CString text = field.m_text;
        // Works on a copy, so the field keeps its text.
        text.Remove(L'~');
        const CDimension parsed = Parse(text, allowZero, allowNegative);
        if (!parsed.IsValid())
            return false;
        *this = parsed;
    }
    // A field with neither number nor text counts as success and leaves the length unchanged.
    return true;
}

void CDimension::Serialize(ArchiveWrapper& ar)
{
    ar.BeginSection(L"CDimension", 2);
    if (!ar.SkipBodies())
    {
        if (ar.IsStoring())
            WriteBody(ar);
        else
            LoadBody(ar);
    }
    ar.EndSection(L"CDimension");
}

void CDimension::WriteBody(ArchiveWrapper& ar) const
{
    // The cast keeps the bit pattern, so -1 is stored as 4294967295 and LoadBody casts it back to
    // -1.
    ar.WriteInt(2).WriteUnsigned(static_cast<unsigned>(m_value));
}

void CDimension::LoadBody(ArchiveWrapper& ar)
{
    // The schema picks the layout: from 0x80000006 a version number comes first, 0x80000001 to
    // 0x80000003 hold a double in inches, and the rest, 0x80000004 and 0x80000005 included, hold a
    // count of 1/128 inch.
    const UINT schema = ar.GetObjectSchema();
    if (schema >= 0x80000006u)
    {
        int version = 0;
        ar.ReadInt(version);
        unsigned stored = 0;
        if (version == 1)
        {
            // One inch is stored as 256 and becomes 256 * 64 = 16384; the product is taken in 64
            // bits so the range check sees its true size.
            ar.ReadUnsigned(stored);
            // Lengths in 1/256 inch; a value that cannot be one is a damaged file.
            const int64_t value = static_cast<int64_t>(static_cast<int32_t>(stored)) * LegacyScale;
            if (value < -MaxValue || value > MaxValue)
                ThrowBadSchema(ar);
            m_value = static_cast<int32_t>(value);
        }
        else if (version == 2)
        {
            ar.ReadUnsigned(stored);
            // Beyond what a typed length may be is a damaged file; the geometry and the engine
            // count on lengths within it.
            const int32_t value = static_cast<int32_t>(stored);
            if (value < -MaxValue || value > MaxValue)
                ThrowBadSchema(ar);
            m_value = value;
        }
        else
        {
            ThrowBadSchema(ar);
        }
        m_inchesCached = false;
    }
    else if (schema >= 0x80000001u && schema <= 0x80000003u)
    {
        double inches = 0.0;
        ar.ReadDouble(inches);
        if (std::isnan(inches))
            ThrowBadSchema(ar);
        // Too long a length is cut to the limit here instead of being refused, as the versioned
        // layouts do.
        if (inches > MaxInches)
            inches = MaxInches;
        bool clamped = false;
        m_value = ToFixed(inches, clamped);
        // When ToFixed clamps at the negative limit, the cache has to follow the clamped value,
        // not the number read.
        m_inches = clamped ? m_value * Unit : inches;
        m_inchesCached = true;
    }
    else
    {
        unsigned stored = 0;
        ar.ReadUnsigned(stored);
        // Lengths in 1/128 inch.
        const int64_t value = static_cast<int64_t>(static_cast<int32_t>(stored)) * 128;
        // The bound in this layout is what fits in int32, not MaxValue.
        if (value < Int32Min || value > Int32Max)
            ThrowBadSchema(ar);
        m_value = static_cast<int32_t>(value);
        m_inchesCached = false;
    }
}

int CDimension::DefaultInputUnitFor(int style)
{
    if (style == DimensionDisplayFormat::Centimetres)
        return InputCentimetres;
    if (style == DimensionDisplayFormat::Millimetres)
        return InputMillimetres;
    // Any style other than the two metric ones reads unmarked numbers as inches.
    return InputInches;
}

int CDimension::DefaultInputUnit()
{
    return DefaultInputUnitFor(DimensionDisplayFormat::GetStyle());
}

bool CDimension::IsMetricStyle()
{
    const int style = DimensionDisplayFormat::GetStyle();
    return style == DimensionDisplayFormat::Centimetres || style == DimensionDisplayFormat::Millimetres;
}

bool CDimension::IsCadStyleInEffect()
{
    const int style = DimensionDisplayFormat::GetStyle();
    // The setting may stay on under a metric style, but it has no effect there.
    return DimensionDisplayFormat::GetCadStyle() &&
           (style == DimensionDisplayFormat::FeetAndInches || style == DimensionDisplayFormat::DecimalInches);
}

void CDimension::SetCadStyle(bool cad)
{
    // Changes the shared display setting, so it affects all lengths, not one.
    DimensionDisplayFormat::SetCadStyle(cad);
}
