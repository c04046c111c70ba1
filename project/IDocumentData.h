#pragma once

#include "platform/core/CString.h"

#include <vector>

class CLaborPart;
class CMilledPart;
class CNonMilledPart;

// A project read from its file without views, to take its parts for a component.
class IDocumentData
{
public:
    virtual ~IDocumentData() = default;

    // Reads the file; false when it could not be read (the user was told why).
    virtual bool ReadProject(const CString& path) = 0;
    virtual bool IsLoadCancelled() const = 0;
    virtual int GetLockState() const = 0;
    virtual bool HasPinnedDiagrams() const = 0;
    virtual CString GetProjectName() const = 0;
    virtual CString GetRootComponentId() const = 0;
    virtual std::vector<CMilledPart*> GetMilledPartsRead() const = 0;
    virtual std::vector<CNonMilledPart*> GetNonMilledPartsRead() const = 0;
    virtual std::vector<CLaborPart*> GetLaborPartsRead() const = 0;
    // Lets go of the parts without deleting them: a component has taken them.
    virtual void DetachParts() = 0;
};
