#pragma once

#include "commands/CommandBase.h"
#include "project/CSubAssembly.h"

#include <memory>

class ISubAssemblyDoc;

// Shared by the three commands: the sub-assembly and the document's list.
class SubAssemblyCmd : public CommandBase
{
public:
    const std::shared_ptr<CSubAssembly>& GetSubAssembly() const { return m_subAssembly; }

protected:
    SubAssemblyCmd(std::shared_ptr<CSubAssembly> subAssembly, uint32_t flags, uint32_t extraFlags);
    ISubAssemblyDoc& List() const;

    std::shared_ptr<CSubAssembly> m_subAssembly;
};

// Adds a new sub-assembly to the project.
class CSANew : public SubAssemblyCmd
{
public:
    static constexpr int DescriptionId = 4127;
    explicit CSANew(std::shared_ptr<CSubAssembly> subAssembly);
    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
};

// Gives a sub-assembly a new name; undo gives it back its old one. The removed flag travels with both
// values, so an edit never removes or revives a sub-assembly by itself.
class CSAEdit : public SubAssemblyCmd
{
public:
    static constexpr int DescriptionId = 4118;
    CSAEdit(std::shared_ptr<CSubAssembly> subAssembly, const CSubAssembly& newValue);
    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    std::shared_ptr<CSubAssembly> m_newValue;
    std::shared_ptr<CSubAssembly> m_oldValue;
};

// Takes a sub-assembly out of the project; its parts show no sub-assembly until an undo.
class CSADelete : public SubAssemblyCmd
{
public:
    static constexpr int DescriptionId = 4111;
    explicit CSADelete(std::shared_ptr<CSubAssembly> subAssembly);
    CString GetDescription() const override;
    void Do() override;
    void Undo() override;
};

// The document's list in the project file: version 50, the count, then each entry's type code and body.
// Entries read back removed are dropped.
void SerializeSubAssemblies(ArchiveWrapper& ar, SubAssemblyList& list);
