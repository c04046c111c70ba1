#pragma once

#include <memory>

class CMaterialEx;

// The entry's material, for the inventory adjustment of the raw-materials editing.
class IAdjustableInventoryMatBOM
{
public:
    virtual ~IAdjustableInventoryMatBOM() = default;
    virtual std::shared_ptr<CMaterialEx> GetMaterial() const = 0;
};
