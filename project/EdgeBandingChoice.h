#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <memory>

class IBandingMaterial;

// One edge of a part's banding: no banding, the project's primary or secondary banding, or a
// banding material of its own.
class EdgeBandingChoice
{
public:
    static constexpr int None = 0;
    static constexpr int Primary = 1;
    static constexpr int Secondary = 2;
    static constexpr int Other = 3;

    EdgeBandingChoice() = default;
    EdgeBandingChoice(const EdgeBandingChoice&) = default;
    EdgeBandingChoice& operator=(const EdgeBandingChoice&) = default;

    // The banding the edge stands for now; null when unbanded or when the project names none.
    std::shared_ptr<IBandingMaterial> Resolve() const;
    const CDimension& GetOverhang() const;
    const CDimension& GetThicknessDecrement() const;
    CString GetMaterialName() const;

    void Clear();
    void SetPrimary();
    void SetSecondary();
    // Mode 3 for a material, mode 0 for none.
    void SetOwnMaterial(const std::shared_ptr<IBandingMaterial>& material);
    // Storage form: the material and the mode as they were written.
    void SetRaw(const std::shared_ptr<IBandingMaterial>& material, int mode);

    int GetMode() const { return m_mode; }
    bool IsBanded() const { return m_mode != None; }
    bool IsPrimary() const { return m_mode == Primary; }
    bool IsSecondary() const { return m_mode == Secondary; }
    bool IsPrimaryOrSecondary() const { return IsPrimary() || IsSecondary(); }
    // The edge's own material, whatever the mode.
    const std::shared_ptr<IBandingMaterial>& GetOwnMaterial() const { return m_material; }
    std::shared_ptr<IBandingMaterial>& OwnMaterialRef() { return m_material; }

    // "0", the Primary or Secondary letter, "1" for an own material.
    CString FormatModeText() const;
    // "0"; the banding's code when it has one; otherwise the mode text with letters, else "1".
    CString FormatCode(bool letters) const;

    // Same material object and mode.
    bool SameAs(const EdgeBandingChoice& other) const
    {
        return m_material == other.m_material && m_mode == other.m_mode;
    }

private:
    std::shared_ptr<IBandingMaterial> m_material;
    int m_mode = None;
};
