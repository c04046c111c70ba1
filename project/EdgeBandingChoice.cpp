/*
 * Describes the banding of one edge and derives its material, allowances and short texts. A
 * primary or secondary edge stores only its mode: Resolve() asks the current project each time, so
 * a change of the project's banding reaches the edge by itself. Setters other than SetRaw() keep
 * mode and material in step.
 */
#include "project/EdgeBandingChoice.h"

#include "foundation/ResourceText.h"
#include "materials/IBandingMaterial.h"
#include "project/BandingTexts.h"
#include "project/ProjectMaterialRoles.h"

std::shared_ptr<IBandingMaterial> EdgeBandingChoice::Resolve() const
{
    switch (m_mode)
    {
    case Primary:
    case Secondary:
    {
        const IProjectMaterialRoles* roles = GetCurrentProjectMaterialRoles();
        // With no current project the edge still counts as banded, but its overhang and thickness
        // decrement are zero and its name is empty.
        if (!roles)
            return nullptr;
        return m_mode == Primary ? roles->GetPrimaryBanding() : roles->GetSecondaryBanding();
    }
    case Other:
        return m_material;
    default:
        return nullptr;
    }
}

const CDimension& EdgeBandingChoice::GetOverhang() const
{
    const auto material = Resolve();
    return material ? material->GetBandingInfo().GetOverhang() : CDimension::Zero;
}

const CDimension& EdgeBandingChoice::GetThicknessDecrement() const
{
    const auto material = Resolve();
    return material ? material->GetBandingInfo().GetThicknessDecrement() : CDimension::Zero;
}

CString EdgeBandingChoice::GetMaterialName() const
{
    const auto material = Resolve();
    return material ? material->GetName() : CString();
}

void EdgeBandingChoice::Clear()
{
    m_material.reset();
    m_mode = None;
}

void EdgeBandingChoice::SetPrimary()
{
    m_material.reset();
    m_mode = Primary;
}

void EdgeBandingChoice::SetSecondary()
{
    m_material.reset();
    m_mode = Secondary;
}

void EdgeBandingChoice::SetOwnMaterial(const std::shared_ptr<IBandingMaterial>& material)
{
    m_material = material;
    // A null material becomes None, so mode Other set here comes with a material.
    m_mode = material ? Other : None;
}

// Nothing is checked: a mode of 7 would be kept, count as banded, resolve to null and have an
// empty mode text.
void EdgeBandingChoice::SetRaw(const std::shared_ptr<IBandingMaterial>& material, int mode)
{
    m_material = material;
    m_mode = mode;
}

CString EdgeBandingChoice::FormatModeText() const
{
    switch (m_mode)
    {
    case None:
        return L"0";
    case Primary:
        return GetResourceText(BandingText::PrimaryLetter);
    case Secondary:
        return GetResourceText(BandingText::SecondaryLetter);
    case Other:
        return L"1";
    default:
        return CString();
    }
}

CString EdgeBandingChoice::FormatCode(bool letters) const
{
    if (m_mode == None)
        return L"0";
    // The material's code wins over the mode. A primary banding without a code gives the Primary
    // letter when letters are wanted, otherwise "1".
    if (const auto material = Resolve(); material && !material->GetBandingInfo().GetCode().IsEmpty())
        return material->GetBandingInfo().GetCode();
    return letters ? FormatModeText() : CString(L"1");
}
