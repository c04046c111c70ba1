#pragma once

#include "platform/core/CString.h"
#include "project/CSubAssembly.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMaterialEx;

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
