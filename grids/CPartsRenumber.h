/*
 * Renumbers parts from a list of part and old number pairs taken when the command is made, which
 * both Do and Undo walk. The parts are held by plain pointer and must outlive the command.
 */
#pragma once

#include "commands/CommandBase.h"
#include "commands/IDoc.h"
#include "foundation/ResourceText.h"
#include "grids/PartListHint.h"

#include <utility>
#include <vector>

namespace PartsRenumberText
{
inline constexpr int DescriptionId = 4131;
}

// Numbers the parts of a list 1..n in the order the list shows them; undo gives every part its
// number back.
template <class T>
class CPartsRenumber : public CommandBase
{
public:
    // An empty list is allowed: it gives the hint a null part, and Do then numbers nothing.
    explicit CPartsRenumber(const std::vector<T*>& parts)
        : CommandBase(static_cast<uint32_t>(PartListHintWords(parts.empty() ? nullptr : parts.front())), 0,
                      static_cast<uint32_t>(ExtraHintFlags::PartNumbers), 0)
    {
        // The order is fixed here, so a later sort does not alter a repeated Do. Parts numbered 7,
        // 3, 9 become 1, 2, 3, and Undo restores 7, 3, 9.
        for (T* part : parts)
            m_numbers.emplace_back(part, part->GetPartID().GetNumber());
    }

    CString GetDescription() const override { return GetResourceText(PartsRenumberText::DescriptionId); }
    void Do() override
    {
        int number = 1;
        for (auto& [part, old] : m_numbers)
            part->GetPartID().SetNumber(number++);
        if (GetDoc())
            GetDoc()->SetModified();
    }
    void Undo() override
    {
        for (auto& [part, old] : m_numbers)
            part->GetPartID().SetNumber(old);
        if (GetDoc())
            GetDoc()->SetModified();
    }

private:
    std::vector<std::pair<T*, int>> m_numbers;
};
