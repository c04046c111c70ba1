#pragma once

#include "foundation/CDimension.h"

class ArchiveWrapper;

// A width (size A) and a length (size B), each with a trim taken from both of its sides.
class TrimmedSize
{
public:
    TrimmedSize() = default;
    TrimmedSize(const CDimension& sizeA, const CDimension& sizeB, const CDimension& trimA,
                const CDimension& trimB)
        : m_sizeA(sizeA), m_sizeB(sizeB), m_trimA(trimA), m_trimB(trimB)
    {
    }

    // All four lengths equal within the length tolerance.
    bool operator==(const TrimmedSize& other) const;
    bool operator!=(const TrimmedSize& other) const { return !(*this == other); }

    const CDimension& GetSizeA() const { return m_sizeA; }
    const CDimension& GetSizeB() const { return m_sizeB; }
    const CDimension& GetTrimA() const { return m_trimA; }
    const CDimension& GetTrimB() const { return m_trimB; }
    void SetSizeA(const CDimension& size) { m_sizeA = size; }
    void SetSizeB(const CDimension& size) { m_sizeB = size; }
    void SetTrimA(const CDimension& trim) { m_trimA = trim; }
    void SetTrimB(const CDimension& trim) { m_trimB = trim; }

    // Typed text for one of the lengths (zero allowed, negatives not): 0 taken, 1 invalid
    // (nothing changed), 2 equal to the current length.
    int SetSizeAFromText(const CString& text);
    int SetSizeBFromText(const CString& text);
    int SetTrimAFromText(const CString& text);
    int SetTrimBFromText(const CString& text);

    // The size less both trims; zero when the trims take more than the size.
    CDimension GetNetSizeA() const;
    CDimension GetNetSizeB() const;
    double GetGrossArea() const;
    double GetNetArea() const;
    bool IsTrimTooLargeA() const;
    bool IsTrimTooLargeB() const;
    bool IsTrimTooLarge() const { return IsTrimTooLargeA() || IsTrimTooLargeB(); }

    void Serialize(ArchiveWrapper& ar);

private:
    CDimension m_sizeA;
    CDimension m_sizeB;
    CDimension m_trimA;
    CDimension m_trimB;
};
