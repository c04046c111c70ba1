#pragma once

#include <memory>

class CNominalSize;

// A stock row of rough lumber: lumber of one thickness sold by volume.
class IRLSC
{
public:
    virtual ~IRLSC() = default;

    virtual std::shared_ptr<CNominalSize> GetNominalSize() const = 0;
};
