#pragma once

#include "commands/CommandBase.h"
#include "document/IComponentDoc.h"
#include "project/CComponent.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// The outcome of the component projects dialog applied in one undoable step: components removed
// (with their parts), components added (with the parts read for them), components and the root given
// new values. A removed component keeps its very parts, so an undo puts them back at their numbers.
class CComponentEdit : public CommandBase
{
public:
    static constexpr int DescriptionId = 4105;
    // Working copy of the dialog, and the document's component it edits.
    using Edited = std::vector<std::pair<std::shared_ptr<CComponent>, std::shared_ptr<CComponent>>>;

    CComponentEdit(const Edited& edited, ComponentList removed, ComponentList added,
                   const std::shared_ptr<CComponent>& rootValues, IComponentDoc& doc);
    // Deletes the parts that its components still hold: after a do the removed ones', after an undo
    // the added ones'.
    ~CComponentEdit() override;

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

private:
    IComponentDoc& Components() const;
    void TakeOut(const std::shared_ptr<CComponent>& component);
    void SwapValues(bool reset);

    std::shared_ptr<CComponent> m_rootValues;
    ComponentList m_removed;
    ComponentList m_added;
    Edited m_edited;
    IComponentDoc::DraggedOffCounts m_draggedOff;
    // Where each removed component stood in the document's list.
    std::vector<size_t> m_removedAt;
};
