#pragma once

#include "materials/CMaterialEx.h"
#include "materials/CSawSetupEx.h"

#include <memory>

// A material cut with a saw: sheet goods and lumber. Each has a saw setup of its own.
class CMilledMaterial : public CMaterialEx
{
    DECLARE_SERIAL(CMilledMaterial)

public:
    CMilledMaterial() = default;
    explicit CMilledMaterial(const CString& name) : CMaterialEx(name) {}
    CMilledMaterial(const CMilledMaterial& other) = default;
    ~CMilledMaterial() override = default;

    const CSawSetupEx& GetSawSetup() const override { return m_sawSetup; }
    void SetSawSetup(const CSawSetupEx& sawSetup) { m_sawSetup = sawSetup; }

    // Copies name and deleted mark only; each kind's own assignment copies the rest.
    virtual void AssignFrom(const CMilledMaterial& other) { CopyFrom(other); }
    // Copies owned by the caller, without and with the stock rows.
    virtual CMilledMaterial* Clone() const { return nullptr; }
    virtual CMilledMaterial* CloneWithStock() const { return nullptr; }
    virtual bool UsesNominalSizes() const { return true; }
    virtual int AllowsPartRotation() const { return 0; }
    virtual bool TakesBanding() const { return false; }
    // The database's material of this kind by name (ignoring case) or by pin identity.
    virtual std::shared_ptr<CMilledMaterial> FindInDatabaseByName() const { return nullptr; }
    virtual std::shared_ptr<CMilledMaterial> FindInDatabaseByPinId() const { return nullptr; }
    // A name no other database material of this kind bears.
    virtual CString MakeUniqueName(const CString& proposed) const;
    virtual CString GetNameChoiceList() const { return CString(); }
    virtual CString GetKindName() const { return CString(); }

    // True for the program's built-in "Not Specified" material of its kind.
    bool IsDefaultPrototype() const override;
    // The built-in materials of the three milled kinds, set by the model of parts.
    static void SetDefaultPrototypes(const CMilledMaterial* roughLumber, const CMilledMaterial* dimLumber,
                                     const CMilledMaterial* sheetGood);

protected:
    CSawSetupEx& SawSetup() { return m_sawSetup; }
    // The part of an older file's body every milled kind begins with. That form is only ever
    // read: storing it is refused before anything is written.
    void ReadLegacyBase(ArchiveWrapper& ar);

private:
    CSawSetupEx m_sawSetup;
};

// Two materials cut alike when grain and saw agree in everything but the drawing and the style.
bool MilledMaterialsCutAlike(const std::shared_ptr<CMilledMaterial>& a,
                             const std::shared_ptr<CMilledMaterial>& b);

// The proposed name, or the proposed name with " (n)", that no material of the list but self bears.
template <class List>
CString MakeUniqueNameIn(const List& materials, const CMaterialEx* self, const CString& proposed)
{
    auto bearer = [&](const CString& name) -> const CMaterialEx* {
        for (const auto& material : materials)
            if (material && material->GetDisplayName().CompareNoCase(name) == 0)
                return material.get();
        return nullptr;
    };
    const CMaterialEx* found = bearer(proposed);
    if (!found || found == self)
        return proposed;
    for (int n = 1;; ++n)
    {
        CString candidate;
        candidate.Format(L"%s (%d)", proposed.GetString(), n);
        found = bearer(candidate);
        if (!found || found == self)
            return candidate;
    }
}
