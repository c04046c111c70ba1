#pragma once

#include "Optimization/NestrelApi.h"
#include "Optimization/PartDescriptor.h"

class CMilledPart;

namespace optimization
{

// The program's part as the engine sees it; the part pointer is only handed back.
class NESTREL_API PartProxy
{
public:
    PartProxy(const CMilledPart* part, const PartDescriptor& descriptor);
    ~PartProxy() {}

    const CMilledPart* part;
    PartDescriptor descriptor;
};

} // namespace optimization
