#pragma once

#include "materials/CMilledMaterial.h"

// Dimensioned and rough lumber.
class CLumberEx : public CMilledMaterial
{
    DECLARE_SERIAL(CLumberEx)

public:
    CLumberEx() = default;
    explicit CLumberEx(const CString& name) : CMilledMaterial(name) {}
    CLumberEx(const CLumberEx& other) = default;
    ~CLumberEx() override = default;

    using CMilledMaterial::AssignFrom;
    // Copies name and deleted mark only.
    virtual void AssignFrom(const CLumberEx& other) { CopyFrom(other); }
};
