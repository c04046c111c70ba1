#pragma once

#include "platform/core/CString.h"

#include <cstdint>

class ArchiveWrapper;

// The grain of a material as layouts see it.
class GrainInfo
{
public:
    GrainInfo() = default;
    GrainInfo(const GrainInfo& other) = default;
    // Copies the three settings; the target keeps its own applies flag.
    GrainInfo& operator=(const GrainInfo& other);

    void Serialize(ArchiveWrapper& ar);

    bool Applies() const { return m_applies; }
    bool HasGrain() const { return m_hasGrain; }
    bool GetLongerDimensionHorizontal() const { return m_longerHorizontal; }
    bool GetForceRotation() const { return m_forceRotation; }

    // Turning grain off also ends forced rotation across the grain.
    void SetHasGrain(bool hasGrain);
    void SetLongerDimensionHorizontal(bool value) { m_longerHorizontal = value; }
    void SetForceRotation(bool value) { m_forceRotation = value; }

    // The shared value of materials without a grain of their own.
    static const GrainInfo& NoGrain();

private:
    explicit GrainInfo(bool applies) : m_applies(applies) {}

    bool m_applies = true;
    bool m_hasGrain = true;
    bool m_longerHorizontal = true;
    bool m_forceRotation = false;
};

bool GrainCuttingDiffers(const GrainInfo& a, const GrainInfo& b);
// 1 when the cutting differs; otherwise 2 when only the drawing direction differs, else 0.
int CompareGrain(const GrainInfo& a, const GrainInfo& b);
// The update-hint bits of changing the grain: none, the grain settings (display only), or those
// and the costs (the grain or the forced rotation changed).
uint64_t GrainChangeHint(const GrainInfo& before, const GrainInfo& after);
// The name of every grain edit command.
CString GetGrainEditText();
