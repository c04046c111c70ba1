#pragma once

#include "platform/core/CString.h"

class GrainInfo;
class CSawSetupEx;

// What layouts, optimization and reports read of any material.
class IMaterialData
{
public:
    virtual ~IMaterialData() = default;

    // The name, or an empty text while the material is deleted.
    virtual CString GetDisplayName() const = 0;
    virtual const GrainInfo& GetGrainInfo() const = 0;
    virtual const CSawSetupEx& GetSawSetup() const = 0;
    // Whether layout diagrams label the parts of this material in detail.
    virtual bool UsesFancyPartAnnotation() const = 0;
};
