#pragma once

#include "diagrams/DrawnPart.h"
#include "platform/core/Geometry.h"

#include <cstdint>
#include <memory>

class DisplayDiagram;
class IOptimizableMaterial;
class OptTargetCriteria;
class OptimizationResults;

// What the layouts window shows: the tree node, its results, the diagram copy in the main window,
// the selected part, a drag on its way, and the work recorded for the next refresh. Copied whole
// for snapshots.
struct LayoutsSelection
{
    // Kinds of tree node.
    static constexpr int NoNode = 0;
    static constexpr int SheetGoodsRoot = 1;
    static constexpr int DimLumberRoot = 2;
    static constexpr int SheetGoodMaterial = 3;
    static constexpr int DimLumberMaterial = 4;
    static constexpr int SheetGoodThickness = 5;
    static constexpr int DimLumberThickness = 6;

    int nodeKind = NoNode;
    std::shared_ptr<OptimizationResults> results;
    std::shared_ptr<IOptimizableMaterial> material;
    std::shared_ptr<OptTargetCriteria> criteria;
    std::shared_ptr<DisplayDiagram> diagram;
    // The copy to keep showing after a rebuild.
    std::shared_ptr<DisplayDiagram> editedDiagram;
    int diagramIndex = 0;
    DrawnPart selectedPart;
    bool grabbed = false;
    uint32_t rebuildFlags = 0;
    uint32_t refreshFlags = 0;
    uint64_t hintWordB = 0;
    int lastSource = 0;
};

// The work a hint asks for.
namespace LayoutsWork
{
inline constexpr uint32_t Tree = 0x1;
inline constexpr uint32_t Thumbnails = 0x2;
inline constexpr uint32_t MainDiagram = 0x4;
inline constexpr uint32_t TakeOff = 0x8;
inline constexpr uint32_t Everything = ~uint32_t{0};
} // namespace LayoutsWork

// Where a change came from.
namespace LayoutsSource
{
inline constexpr int Document = 0;
inline constexpr int Tree = 1;
inline constexpr int Thumbnails = 2;
inline constexpr int Navigation = 4;
inline constexpr int TakeOffRow = 8;
} // namespace LayoutsSource
