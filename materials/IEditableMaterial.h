#pragma once

#include <memory>

class CommandBase;
class CMaterialEx;
class CSawSetupEx;
class GrainInfo;

// The undoable edits every kind of material offers; a kind without one answers none.
class IEditableMaterial
{
public:
    virtual ~IEditableMaterial() = default;

    virtual std::shared_ptr<CommandBase> CreateGrainEditCommand(const std::shared_ptr<CMaterialEx>& self,
                                                                const GrainInfo& grain) = 0;
    virtual std::shared_ptr<CommandBase> CreateNewCommand(const std::shared_ptr<CMaterialEx>& self) = 0;
    virtual std::shared_ptr<CommandBase> CreateSawSetupEditCommand(const CSawSetupEx& sawSetup) = 0;
    // Clears the pin identity of the material and of every stock row.
    virtual void ClearPinIds() = 0;
};
