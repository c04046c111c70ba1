#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"
#include "project/PartCounts.h"

#include <memory>

class CMilledPart;
class IBandingMaterial;
class IdentityMapper;

// One row of the banding part-details report: a part and one banding material it uses.
class PartBandingUse
{
public:
    PartBandingUse(const CMilledPart* part, std::shared_ptr<IBandingMaterial> material);

    const CMilledPart* GetPart() const { return m_part; }
    const std::shared_ptr<IBandingMaterial>& GetMaterial() const { return m_material; }

    CString GetPartId() const;
    CString GetDescription() const;
    CString GetComponentName() const;
    CString GetSubAssemblyName() const;
    PartCount GetTotalCopies() const;
    CString FormatTotalCopies() const;
    const CDimension& GetThickness() const;
    CString GetMaterialName() const;
    CString GetSizeText() const;
    // The letters of the sides banded with the row's material, Front, Back, Left, Right; an edge
    // that resolves to nothing counts as the default banding.
    CString GetEdgeLetters() const;

    // Lock of the project: the material becomes the mapper's copy; an empty material and the
    // default banding stay.
    void RemapMaterial(const std::shared_ptr<IdentityMapper>& mapper);

private:
    const CMilledPart* m_part;
    std::shared_ptr<IBandingMaterial> m_material;
};
