#pragma once

#include "diagrams/SpawningDiagramCmdBase.h"

// Run before the first hand edit of a displayed diagram: pins it when it is not pinned yet and
// gives it a manual-edit layout copied from the style it shows.
class PrepareForManualEditingCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 251;

    PrepareForManualEditingCmd(StackPtr stack, int copyIndex);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    int m_savedStyle;
    bool m_pinnedHere = false;
};
