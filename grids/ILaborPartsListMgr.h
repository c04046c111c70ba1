#pragma once

// What the view side asks of the labor list beyond what it asks of every project list.

#include "grids/IUGListMgr.h"
#include "platform/core/CString.h"

class ILaborPartsListMgr : public IUGListMgr
{
public:
    // The Sub-Assembly drop list's choices: the empty choice, then the project's sub-assemblies.
    virtual void SetSubAssemblyChoices(const CString& choices) = 0;
};
