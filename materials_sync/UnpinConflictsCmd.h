#pragma once

#include "commands/CommandBase.h"
#include "materials/MaterialSyncConflicts.h"

#include <memory>
#include <utility>
#include <vector>

class CMilledMaterial;
class IBandingMaterial;
class IdenticalDiagramStack;

// Resolves conflicts with the database by un-pinning: the project's pinned materials that the
// database renamed take its names, and every pinned stack resting on an edited or missing item is
// un-pinned. One undo step.
class UnpinConflictsCmd : public CommandBase
{
public:
    static constexpr int DescriptionText = 218;

    explicit UnpinConflictsCmd(std::shared_ptr<MaterialSyncConflicts> conflicts);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    const std::vector<std::shared_ptr<IdenticalDiagramStack>>& GetStacks() const { return m_stacks; }

private:
    template <class T>
    using Rename = std::pair<std::shared_ptr<T>, CString>;

    void Prepare();
    bool IsDiagramAffected(const IdenticalDiagramStack& stack) const;

    std::shared_ptr<MaterialSyncConflicts> m_conflicts;
    bool m_prepared = false;
    // The new names, and after Do the old ones.
    std::vector<Rename<CMilledMaterial>> m_materialNames;
    std::vector<Rename<IBandingMaterial>> m_bandingNames;
    std::vector<std::shared_ptr<IdenticalDiagramStack>> m_stacks;
};
