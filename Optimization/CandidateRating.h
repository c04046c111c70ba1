#pragma once

namespace optimization
{

// How well one orientation of a part suits a free rectangle.
struct CandidateRating
{
    int value = 0;      // 1 when the part fills the rectangle exactly across its cut
    unsigned score = 0; // a sum of bit weights; higher is better
};

} // namespace optimization
