#pragma once

#include "foundation/IdentityMapper.h"

#include <memory>

// The number a file gives the n-th shared object it writes after the built-in ones (n from 0):
// a file numbers its objects 1, 2, 3 ... as it first meets them, the built-in objects first.
inline ULONGLONG FileNumber(ULONGLONG n = 0)
{
    ULONGLONG builtIn = 0;
    for (const auto& object : IdentityMapper::GetDefaultObjects())
        if (object)
            ++builtIn;
    return builtIn + 1 + n;
}

// The number a file gives a built-in object (the preamble's order), 0 for one the run lacks.
inline ULONGLONG FileNumberOfDefault(const std::shared_ptr<IManagedIdentity>& object)
{
    ULONGLONG number = 0;
    for (const auto& builtIn : IdentityMapper::GetDefaultObjects())
    {
        if (builtIn)
            ++number;
        if (builtIn && builtIn == object)
            return number;
    }
    return 0;
}
