#pragma once

#include "commands/CommandBase.h"

#include <memory>
#include <set>
#include <vector>

class CMilledPart;
class IdenticalDiagramStack;

// Unpins every pinned stack that holds one of the parts, each stack once: an edit of those parts
// was blocked by them.
class UnpinDiagramsWithPartCmd : public CommandBase
{
public:
    static constexpr int DescriptionText = 218;

    explicit UnpinDiagramsWithPartCmd(std::vector<CMilledPart*> parts);
    explicit UnpinDiagramsWithPartCmd(CMilledPart* part);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    const std::set<std::shared_ptr<IdenticalDiagramStack>>& GetStacks() const { return m_stacks; }

private:
    std::vector<CMilledPart*> m_parts;
    std::set<std::shared_ptr<IdenticalDiagramStack>> m_stacks;
};
