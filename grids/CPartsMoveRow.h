#pragma once

#include "commands/CommandBase.h"
#include "commands/IDoc.h"
#include "commands/UpdateHint.h"
#include "grids/PartListHint.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace PartsMoveRowText
{
inline constexpr const wchar_t* Up = L"Move Up";
inline constexpr const wchar_t* Down = L"Move Down";
} // namespace PartsMoveRowText

// Exchanges a part with its neighbour in the document's list (Move Up, Move Down); undo exchanges
// them back. The parts keep their numbers: only renumbering gives new ones. The two parts are found
// by identity each time, so the step stays right whatever row they are shown at.
template <class T>
class CPartsMoveRow : public CommandBase
{
public:
    using List = std::vector<T*>;

    CPartsMoveRow(std::shared_ptr<List> list, T* moved, T* neighbour, bool up)
        : CommandBase(static_cast<uint32_t>(PartListHintWords(moved)),
                      static_cast<uint32_t>(PartListHintWords(moved) >> 32), 0, 0),
          m_list(std::move(list)), m_moved(moved), m_neighbour(neighbour), m_up(up)
    {
    }

    CString GetDescription() const override { return m_up ? PartsMoveRowText::Up : PartsMoveRowText::Down; }
    void Do() override { Exchange(); }
    void Undo() override { Exchange(); }

private:
    void Exchange()
    {
        const auto a = std::find(m_list->begin(), m_list->end(), m_moved);
        const auto b = std::find(m_list->begin(), m_list->end(), m_neighbour);
        if (a != m_list->end() && b != m_list->end())
            std::iter_swap(a, b);
        auto& grid = GetHint().template GetGridHint<T>();
        grid->action = 1;
        grid->SelectRows(typename std::decay_t<decltype(*grid)>::Rows{m_moved});
        if (GetDoc())
            GetDoc()->SetModified();
    }
    std::shared_ptr<List> m_list;
    T* m_moved;
    T* m_neighbour;
    bool m_up;
};
