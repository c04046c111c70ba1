#pragma once

#include "foundation/CParseField.h"
#include "grids/CellResultCode.h"
#include "materials/CMaterialEx.h"
#include "materials/MaterialsBase.h"
#include "platform/core/CString.h"
#include "project/CSubAssembly.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The sub-assemblies and raw materials that pasted rows name but neither the project nor the
// database has. Each joins the project or the database through its own new command run recorded,
// so it makes no undo step of its own. While a paste reads its rows they are only held: a paste
// refused at a later line then leaves nothing behind, and two rows naming the same new material
// share one. Outside a hold each joins at once.
class PendingAdditions
{
public:
    PendingAdditions() = default;
    PendingAdditions(const PendingAdditions&) = delete;
    PendingAdditions& operator=(const PendingAdditions&) = delete;
    ~PendingAdditions();

    // The sub-assembly of that name: the project's (case aside), one already held, or a new one.
    std::shared_ptr<CSubAssembly> SubAssemblyNamed(const SubAssemblyList& project, const CString& name);
    // A new material of the kind (a MaterialType code) and name, or the one already held for them;
    // make builds it when there is none.
    std::shared_ptr<CMaterialEx> NewMaterial(int kind, const CString& name,
                                             const std::function<std::shared_ptr<CMaterialEx>()>& make);

    // From here on additions are held until Commit or Discard.
    void Hold();
    // Runs the held additions' commands in the order they were first named.
    void Commit();
    // Forgets the held additions; nothing of them reached the project or the database.
    void Discard();
    bool IsHolding() const { return m_holding; }

private:
    struct Addition
    {
        std::shared_ptr<CSubAssembly> subAssembly;
        std::shared_ptr<CMaterialEx> material;
    };
    static CString Key(int kind, const CString& name);
    void Add(const CString& key, Addition addition);
    static void Run(const Addition& addition);

    bool m_holding = false;
    std::map<CString, Addition> m_held;
    std::vector<CString> m_order;
};

// Whether the name is the material's own (case aside); a nameless material has none.
inline bool IsNameOf(const std::shared_ptr<CMaterialEx>& material, const CString& name)
{
    return material && !material->GetName().IsEmpty() && material->GetName().CompareNoCase(name) == 0;
}

// The material a pasted or imported name gives a part of a kind with one material list (labor
// types, other items): a blank or the default's name gives the default, a name the database has its
// material, any other name a new material of the kind. A strict import takes neither a default nor a
// new one, and without a database nothing is made: null then.
template <class M>
std::shared_ptr<M> MaterialNamedInField(const CParseField& field, unsigned flags, int kind,
                                        const std::shared_ptr<M>& defaultMaterial,
                                        const std::function<std::shared_ptr<M>(const CString&)>& find,
                                        const std::function<std::shared_ptr<M>(const CString&)>& make,
                                        PendingAdditions& additions)
{
    const bool strict = (flags & StrictImportFieldFlag) != 0;
    CString name(field.m_text);
    name.Trim();
    if (name.IsEmpty() || IsNameOf(defaultMaterial, name))
        return strict ? nullptr : defaultMaterial;
    if (!GetMaterialsDatabase())
        return nullptr;
    if (auto found = find(name); found && found != defaultMaterial)
        return found;
    if (strict)
        return nullptr;
    return std::dynamic_pointer_cast<M>(additions.NewMaterial(kind, name, [&] { return make(name); }));
}
