/*
 * Implements the undoable commands that add, rename and remove a sub-assembly, and the loading and
 * saving of the list that holds them. A command keeps a shared pointer to its sub-assembly and
 * hands that same object to the document's list in Do, Undo and Redo. The flags given to the base
 * constructor differ by command, according to what the change touches.
 */
#include "document/SubAssemblyCommands.h"

#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "document/ISubAssemblyDoc.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"

#include <stdexcept>

namespace
{
// Added for edits and deletions. CSANew passes SubAssemblies alone.
constexpr uint32_t PartListFlags = HintFlags::MilledParts | HintFlags::OtherItems | HintFlags::Labor;
constexpr int ListVersion = 50;
constexpr unsigned EntryTypeCode = 1;
} // namespace

SubAssemblyCmd::SubAssemblyCmd(std::shared_ptr<CSubAssembly> subAssembly, uint32_t flags, uint32_t extraFlags)
    : CommandBase(flags, 0, extraFlags, 0), m_subAssembly(std::move(subAssembly))
{
}

// Asks GetDoc() at each call, so a command can be built before it has a document but not run. A
// null document, or one that does not implement ISubAssemblyDoc, makes the cast yield null and
// ends in the exception.
ISubAssemblyDoc& SubAssemblyCmd::List() const
{
    auto* list = dynamic_cast<ISubAssemblyDoc*>(GetDoc());
    if (!list)
        throw std::logic_error("sub-assembly command run without a project document");
    return *list;
}

CSANew::CSANew(std::shared_ptr<CSubAssembly> subAssembly)
    : SubAssemblyCmd(std::move(subAssembly), HintFlags::SubAssemblies, 0)
{
}

CString CSANew::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void CSANew::Do()
{
    List().AddSubAssembly(m_subAssembly);
}

void CSANew::Undo()
{
    List().RemoveSubAssembly(m_subAssembly);
}

// Restores instead of adding again, because Undo has already put this object through
// RemoveSubAssembly. CSADelete::Undo reverses a removal the same way.
void CSANew::Redo()
{
    List().RestoreSubAssembly(m_subAssembly);
}

// Both values are clones made here, so Do and Undo do not depend on the caller keeping newValue.
// The old value must come from m_subAssembly, since the parameter has been moved from by the time
// it is cloned.
CSAEdit::CSAEdit(std::shared_ptr<CSubAssembly> subAssembly, const CSubAssembly& newValue)
    : SubAssemblyCmd(std::move(subAssembly),
                     static_cast<uint32_t>(HintFlags::SubAssemblies | PartListFlags | HintFlags::PartReports),
                     static_cast<uint32_t>(ExtraHintFlags::PartNumbers)),
      m_newValue(newValue.Clone()), m_oldValue(m_subAssembly->Clone())
{
}

CString CSAEdit::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void CSAEdit::Do()
{
    List().RenameSubAssembly(m_subAssembly, *m_newValue);
}

void CSAEdit::Undo()
{
    List().RenameSubAssembly(m_subAssembly, *m_oldValue);
}

CSADelete::CSADelete(std::shared_ptr<CSubAssembly> subAssembly)
    : SubAssemblyCmd(std::move(subAssembly), static_cast<uint32_t>(HintFlags::SubAssemblies | PartListFlags),
                     static_cast<uint32_t>(ExtraHintFlags::PartNumbers))
{
}

CString CSADelete::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

void CSADelete::Do()
{
    List().RemoveSubAssembly(m_subAssembly);
}

void CSADelete::Undo()
{
    List().RestoreSubAssembly(m_subAssembly);
}

void SerializeSubAssemblies(ArchiveWrapper& ar, SubAssemblyList& list)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(ListVersion).WriteInt(static_cast<int>(list.size()));
        for (const auto& subAssembly : list)
        {
            ar.WriteInt(static_cast<int>(EntryTypeCode));
            subAssembly->SerializeBody(ar);
        }
        return;
    }
    // Emptied before anything is read, so data refused for its version or count leaves no earlier
    // entries behind.
    list.clear();
    int version = 0;
    ar.ReadInt(version);
    if (version != ListVersion)
        ThrowBadSchema(ar);
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    for (int i = 0; i < count; ++i)
    {
        unsigned typeCode = 0;
        ar.ReadUnsigned(typeCode); // every entry is a sub-assembly
        auto subAssembly = std::make_shared<CSubAssembly>();
        subAssembly->SerializeBody(ar);
        // Tested only after the whole body has been read, which keeps the archive at the start of
        // the next entry. A count of 3 with one removed entry therefore gives a list of two.
        if (!subAssembly->IsRemoved())
            list.push_back(subAssembly);
    }
}
