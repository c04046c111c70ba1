#pragma once

#include <cstddef>

namespace optimization {

// Storage for layout-tree nodes. Every placement makes nodes and every trial copies a whole sheet,
// so freed nodes are kept on per-thread lists (one per node size) and handed out again. The
// sanitizer build uses the plain heap, so that a node used after it was freed is still caught.
class NodePool
{
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

} // namespace optimization
