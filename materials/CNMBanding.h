#pragma once

#include "materials/CNonMilledMaterial.h"

namespace legacy
{
// Edge banding as older files stored it: an other item of a class of its own.
class CNMBanding : public CNonMilledMaterial
{
    DECLARE_SERIAL(CNMBanding)

public:
    CNMBanding() = default;
    CNMBanding& operator=(const CNMBanding&) = delete;
    ~CNMBanding() override = default;

    bool IsBandingMaterial() const override { return true; }
    int GetTypeCode() const override { return MaterialType::OtherItemBanding; }
};
}
