#pragma once

#include <cstddef>

namespace optimization
{

// Storage for layout-tree nodes and their free rectangles. Every placement makes both and every
// trial copies a whole sheet, so freed blocks are kept on per-thread lists (one per size) and
// handed out again. The
// sanitizer build uses the plain heap, so that a node used after it was freed is still caught.
class NodePool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

} // namespace optimization
