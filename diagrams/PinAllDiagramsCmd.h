#pragma once

#include "commands/CommandBase.h"

#include <memory>
#include <vector>

class IdenticalDiagramStack;
class IOptimizableMaterial;

// How the pin-all and unpin-all commands choose their stacks.
enum class DiagramSelection
{
    WholeProject = 0,
    GivenList = 1,
    MaterialKind = 2,
    OneMaterial = 3
};

// The stacks the command acts on, chosen at its first run and kept for redo.
class DiagramSelectionCmd : public CommandBase
{
public:
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;
    using MaterialPtr = std::shared_ptr<IOptimizableMaterial>;

    const Stacks& GetStacks() const { return m_stacks; }

protected:
    DiagramSelectionCmd(DiagramSelection mode, uint32_t extraFlags);

    Stacks m_stacks;
    DiagramSelection m_mode;
    // 0 sheet goods, any other value dimensioned lumber.
    int m_materialKind = 0;
    MaterialPtr m_material;
    bool m_collected = false;
};

// Pins every unpinned stack of the project, of one material kind, of one material, or of a list.
class PinAllDiagramsCmd : public DiagramSelectionCmd
{
public:
    static constexpr int DescriptionText = 245;

    PinAllDiagramsCmd();
    explicit PinAllDiagramsCmd(const Stacks& stacks);
    explicit PinAllDiagramsCmd(int materialKind);
    explicit PinAllDiagramsCmd(MaterialPtr material);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
};

// Unpins the pinned stacks of the project, of one material kind, of one material, or of a list.
class UnpinAllDiagramsCmd : public DiagramSelectionCmd
{
public:
    static constexpr int DescriptionText = 246;

    UnpinAllDiagramsCmd();
    explicit UnpinAllDiagramsCmd(const Stacks& stacks);
    explicit UnpinAllDiagramsCmd(int materialKind);
    explicit UnpinAllDiagramsCmd(MaterialPtr material);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
};
