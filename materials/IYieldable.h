#pragma once

#include "platform/core/CString.h"

// The share of bought rough stock that ends up in parts.
class IYieldable
{
public:
    virtual ~IYieldable() = default;

    virtual CString GetYieldText() const = 0;
    virtual int GetYield() const = 0;
    virtual void SetYield(int percent) = 0;
};
