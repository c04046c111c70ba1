#pragma once

#include "platform/core/Tchar.h"

#include <memory>

class ArchiveWrapper;
class IdentityMapper;

// The blocks of a project file that the document holds. The project file writes and reads them in
// their fixed order; each block writes and checks its own versions.
class IProjectFileBody
{
public:
    enum PartKind
    {
        MilledParts,
        OtherItems,
        LaborParts
    };

    virtual ~IProjectFileBody() = default;

    // A detached document is read only to take parts from it: its load errors go to its caller.
    virtual bool IsDetached() const = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    // The pro-rate choice written with the project; a locked project keeps the one it was locked with.
    virtual bool GetProRateForFile() const = 0;
    virtual void TakeLockedProRate(bool proRate) = 0;
    // Reading a locked project into the program's document puts the database in its locked-project mode.
    virtual void EnterLockedProjectMode() = 0;

    // One mapper per body, over the archive and the milled parts.
    virtual std::shared_ptr<IdentityMapper> MakeIdentityMapper(ArchiveWrapper& ar) = 0;
    virtual void SerializeRootComponent(ArchiveWrapper& ar) = 0;
    virtual void SerializeComponents(ArchiveWrapper& ar) = 0;
    virtual void SerializeSettings(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) = 0;
    virtual void SerializeSubAssemblies(ArchiveWrapper& ar) = 0;
    virtual void SerializeParts(PartKind kind, ArchiveWrapper& ar,
                                const std::shared_ptr<IdentityMapper>& mapper) = 0;
    // Parts take their sub-assembly and component from the lists just read.
    virtual void RelinkParts() = 0;
    virtual void SerializeOptimization(ArchiveWrapper& ar, bool locked,
                                       const std::shared_ptr<IdentityMapper>& mapper) = 0;
    virtual void SerializeProposal(ArchiveWrapper& ar) = 0;
    virtual void SerializeCustomColumns(ArchiveWrapper& ar) = 0;
    // Document versions 4 to 7.
    virtual void ReadLegacy(ArchiveWrapper& ar, DWORD documentVersion) = 0;
    // While a file is written the default material prototypes carry the fixed name that every language
    // reads back; afterwards their name in the user's language.
    virtual void UseFileNamesForDefaults(bool fileNames) = 0;
    // What follows a successful read (materials synchronisation, derived values, hints).
    virtual void AfterLoad() = 0;
};
