#pragma once

#include "optimize/ThicknessBasedOptTarget.h"

class CNominalSize;

// The criteria of a dimensioned-lumber target: the material and a nominal size, whose actual
// thickness is the criteria's thickness. The nominal size itself is not compared.
class NominalThicknessBasedOptTarget : public ThicknessBasedOptTarget
{
public:
    static constexpr unsigned TypeTag = 3;
    static constexpr int NominalVersion = 1;

    // Before loading: no material and a default nominal size.
    NominalThicknessBasedOptTarget();
    NominalThicknessBasedOptTarget(std::shared_ptr<IOptimizableMaterial> material,
                                   std::shared_ptr<CNominalSize> nominalSize);

    const std::shared_ptr<CNominalSize>& GetNominalSize() const { return m_nominalSize; }
    // The nominal size's name with its actual thickness.
    void GetThicknessText(CString& text) const override;
    std::shared_ptr<ThicknessBasedOptTarget> Clone() const override;

    int GetTypeCode() const override { return static_cast<int>(TypeTag); }
    // The sheet-good criteria's record, a version and the nominal size as a reference.
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    std::shared_ptr<CNominalSize> m_nominalSize;
};
