#include "Optimization/OptDim.h"

#include <cstdio>

int main()
{
    // Three quarters and a sixteenth of an inch, in the engine's fixed-point sizes.
    const auto size = optimization::OptDim::FromInches(0.75) + optimization::OptDim::FromInches(1.0 / 16.0);
    std::printf("%.4f\n", size.GetInches());
    return size.GetInches() == 0.8125 ? 0 : 1;
}
