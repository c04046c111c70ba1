#pragma once

#include "foundation/CDimension.h"

#include <cstdint>

class ArchiveWrapper;

// How a milled material is cut: kerf, padding around parts, first-cut direction, layout style.
class CSawSetupEx
{
public:
    // First-cut directions as the layout engine numbers them.
    enum FirstCut
    {
        FirstCutAny = 0,
        FirstCutWithGrain = 1,
        FirstCutAgainstGrain = 2
    };

    CSawSetupEx();
    CSawSetupEx(const CSawSetupEx& other) = default;
    // Copies the cutting settings; the target keeps its own applies flag.
    CSawSetupEx& operator=(const CSawSetupEx& other);

    void Serialize(ArchiveWrapper& ar);

    bool Applies() const { return m_applies; }
    const CDimension& GetKerf() const { return m_kerf; }
    const CDimension& GetPadding() const { return m_padding; }
    void SetKerf(const CDimension& kerf) { m_kerf = kerf; }
    void SetPadding(const CDimension& padding) { m_padding = padding; }

    int GetFirstCutDirection() const;
    void SetFirstCutDirection(int direction);
    int GetGeometryStyle() const { return m_layoutStyle; }
    void SetGeometryStyle(int style) { m_layoutStyle = style; }

    // The shared value of materials without a saw setup of their own.
    static const CSawSetupEx& NotApplicable();

private:
    explicit CSawSetupEx(bool applies);

    bool m_applies = true;
    CDimension m_kerf;
    CDimension m_padding;
    int32_t m_firstCutSpecified = 0;
    int32_t m_firstCutWithGrain = 0;
    int32_t m_layoutStyle = 0;
};

bool SawSetupCuttingDiffers(const CSawSetupEx& a, const CSawSetupEx& b);
bool GeometryStyleDiffers(const CSawSetupEx& a, const CSawSetupEx& b);
// 1 when the cutting differs, 2 when the layout style differs (both may be set).
int CompareSawSetup(const CSawSetupEx& a, const CSawSetupEx& b);
// The update-hint bits of changing the saw setup from one value to another: none, the saw setup
// (layout style only), or that and the costs (the cutting changed).
uint64_t SawSetupChangeHint(const CSawSetupEx& before, const CSawSetupEx& after);
