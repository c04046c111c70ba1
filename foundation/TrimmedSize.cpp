/*
 * Computes net sizes and areas from two lengths and their trims, and stores the four lengths
 * behind a version number. The size and trim checks share TrimExceeds, so a net size is forced to
 * zero exactly when the matching "too large" query answers true.
 */
#include "foundation/TrimmedSize.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/FieldParsers.h"

#include <cstdint>

namespace
{
bool TrimExceeds(const CDimension& size, const CDimension& trim)
{
    // Compares the fixed-point values, widened to 64 bits before doubling. A size of 50 with a
    // trim of 30 exceeds (60 > 50); a size of 60 does not, and its net size is simply zero.
    return 2 * static_cast<int64_t>(trim.GetFixedValue()) > size.GetFixedValue();
}

CDimension NetSize(const CDimension& size, const CDimension& trim)
{
    if (TrimExceeds(size, trim))
        return CDimension::Zero;
    return size - trim.MultiplyBy(2);
}

int SetFromText(CDimension& length, const CString& text)
{
    return ParseDimensionField(text, length, true, false);
}
} // namespace

bool TrimmedSize::operator==(const TrimmedSize& other) const
{
    return m_sizeA.IsEqual(other.m_sizeA) && m_sizeB.IsEqual(other.m_sizeB) &&
           m_trimA.IsEqual(other.m_trimA) && m_trimB.IsEqual(other.m_trimB);
}

int TrimmedSize::SetSizeAFromText(const CString& text)
{
    return SetFromText(m_sizeA, text);
}
int TrimmedSize::SetSizeBFromText(const CString& text)
{
    return SetFromText(m_sizeB, text);
}
int TrimmedSize::SetTrimAFromText(const CString& text)
{
    return SetFromText(m_trimA, text);
}
int TrimmedSize::SetTrimBFromText(const CString& text)
{
    return SetFromText(m_trimB, text);
}

CDimension TrimmedSize::GetNetSizeA() const
{
    return NetSize(m_sizeA, m_trimA);
}
CDimension TrimmedSize::GetNetSizeB() const
{
    return NetSize(m_sizeB, m_trimB);
}

double TrimmedSize::GetGrossArea() const
{
    // Both factors are in inches, so the area is in square inches.
    return m_sizeA.GetInches() * m_sizeB.GetInches();
}

double TrimmedSize::GetNetArea() const
{
    // Zero as soon as one trim is too large, because that net size is zero.
    return GetNetSizeA().GetInches() * GetNetSizeB().GetInches();
}

bool TrimmedSize::IsTrimTooLargeA() const
{
    return TrimExceeds(m_sizeA, m_trimA);
}
bool TrimmedSize::IsTrimTooLargeB() const
{
    return TrimExceeds(m_sizeB, m_trimB);
}

void TrimmedSize::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0);
    }
    else
    {
        // Starts at a value that is not a valid version, so the check below passes only if a 0 was
        // really read.
        int version = -1;
        ar.ReadInt(version);
        if (version != 0)
            ThrowBadSchema(ar);
    }
    // This order is the stored layout, shared by reading and writing; changing it needs a new
    // version number.
    m_sizeA.Serialize(ar);
    m_sizeB.Serialize(ar);
    m_trimA.Serialize(ar);
    m_trimB.Serialize(ar);
}
