#pragma once

#include "commands/CommandBase.h"

#include <map>

class CMilledPart;

// Has the next optimization place again the copies the user dragged off the layout diagrams.
class ReoptimizeUnplacedPartsCmd : public CommandBase
{
public:
    static constexpr uint64_t HintFlagsWord = 0x402019;
    static constexpr uint64_t ExtraHintFlagsWord = 0x1;

    ReoptimizeUnplacedPartsCmd();

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override { Do(); }

    const std::map<CMilledPart*, int>& GetSavedCounts() const { return m_saved; }

private:
    std::map<CMilledPart*, int> m_saved;
};
