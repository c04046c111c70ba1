/*
 * Extends the thickness-based criteria with a nominal size, which supplies the starting thickness
 * and the text shown for it. Saving, loading and remapping each let the base class do its part
 * first and then handle the nominal size.
 */
#include "optimize/NominalThicknessBasedOptTarget.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CNominalSize.h"
#include "materials/NominalSizeRef.h"

NominalThicknessBasedOptTarget::NominalThicknessBasedOptTarget()
    : m_nominalSize(std::make_shared<CNominalSize>())
{
}

// The base is initialised before m_nominalSize, so the thickness is read before the pointer is
// moved from. A null size gives a default CDimension and a default nominal size, which
// GetThicknessText can then dereference.
NominalThicknessBasedOptTarget::NominalThicknessBasedOptTarget(std::shared_ptr<IOptimizableMaterial> material,
                                                               std::shared_ptr<CNominalSize> nominalSize)
    : ThicknessBasedOptTarget(std::move(material),
                              nominalSize ? nominalSize->GetActualThickness() : CDimension()),
      m_nominalSize(nominalSize ? std::move(nominalSize) : std::make_shared<CNominalSize>())
{
}

void NominalThicknessBasedOptTarget::GetThicknessText(CString& text) const
{
    text = m_nominalSize->GetNameWithActual();
}

std::shared_ptr<ThicknessBasedOptTarget> NominalThicknessBasedOptTarget::Clone() const
{
    auto copy = std::make_shared<NominalThicknessBasedOptTarget>(GetMaterial(), m_nominalSize);
    // The constructor took the thickness from the nominal size again; this carries over the one
    // held here, should they differ.
    copy->SetThickness(GetThickness());
    return copy;
}

void NominalThicknessBasedOptTarget::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    ThicknessBasedOptTarget::SerializeBody(ar, mapper);
    if (ar.IsStoring())
        ar.WriteInt(NominalVersion);
    else
        ReadSchemaVersion(ar, NominalVersion);
    SerializeNominalSizeRef(ar, mapper, m_nominalSize);
}

void NominalThicknessBasedOptTarget::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    ThicknessBasedOptTarget::KeepRef(mapper);
    RemapNominalSizeRef(mapper, m_nominalSize);
}
