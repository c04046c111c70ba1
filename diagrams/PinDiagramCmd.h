#pragma once

#include "diagrams/SpawningDiagramCmdBase.h"

// Pins one displayed diagram: its layout survives later optimizations.
class PinDiagramCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 217;

    PinDiagramCmd(StackPtr stack, int copyIndex);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
};

// Unpins one displayed diagram; its target is to be optimized again.
class UnpinDiagramCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 218;

    UnpinDiagramCmd(StackPtr stack, int copyIndex);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
};
