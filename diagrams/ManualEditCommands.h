#pragma once

#include "diagrams/Diagram.h"
#include "diagrams/DrawnPart.h"
#include "diagrams/SpawningDiagramCmdBase.h"

#include <memory>

class OptimizationResults;

// The hand edits of a diagram in the manual-edit style, each one undoable command.

// A part dropped at a new place (or turned) on the same diagram.
class PartMoveCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 252;

    PartMoveCmd(StackPtr stack, int copyIndex, DrawnPart::Ptr movedPart, DrawnPart::Ptr newPlacement);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    DrawnPart::Ptr m_moved;
    DrawnPart::Ptr m_changed;
    DrawnPart::Ptr m_newPlacement;
    DrawnPart m_savedPlacement;
};

// A part dragged off the diagram: its copies become dragged-off copies.
class PartRemoveCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 257;

    PartRemoveCmd(StackPtr stack, int copyIndex, DrawnPart::Ptr removedPart);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    DrawnPart::Ptr m_removed;
    DrawnPart::Ptr m_changed;
    Diagram::Geometries m_savedLayouts;
    Diagram::GeoStatsMap m_savedStats;
    int m_savedStyle = Diagram::Manual;
    bool m_applied = false;
};

// A part with unplaced copies dropped onto the diagram from the take-off list.
class UnplacedPartDragToDiagramCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 260;

    UnplacedPartDragToDiagramCmd(StackPtr stack, int copyIndex, DrawnPart::Ptr newPart);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

protected:
    // Only as many identical diagrams receive the part as it has copies to place.
    bool SpawnIfNeeded() override;

private:
    DrawnPart::Ptr m_newPart;
    Diagram::Geometries m_savedLayouts;
    Diagram::GeoStatsMap m_savedStats;
    int m_savedSkipReason = 0;
    int m_movedCopies = 0;
    int m_savedStyle = Diagram::Manual;
    bool m_applied = false;
    bool m_ran = false;
};

// Removes a diagram that holds no parts any more.
class RemoveEmptyDiagramCmd : public SpawningDiagramCmdBase
{
public:
    static constexpr int DescriptionText = 277;

    RemoveEmptyDiagramCmd(StackPtr stack, int copyIndex, std::shared_ptr<OptimizationResults> results);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    std::shared_ptr<OptimizationResults> m_results;
    int m_copiesRemoved = 0;
    bool m_unpinnedHere = false;
};
