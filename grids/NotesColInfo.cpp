/*
 * Builds a notes column that starts hidden and without a position, and clones it from its field id
 * alone.
 */
#include "grids/NotesColInfo.h"

namespace
{
constexpr int NotesHeading = 4189;
} // namespace

NotesColInfo::NotesColInfo(int fieldId)
    : SimpleColInfo(NotesHeading, fieldId, std::make_shared<TextCellFormatter>(CellLooks::TextAlignment))
{
    SetHiddenFlag(true);
    SetPosition(-1);
}

std::unique_ptr<SimpleColumn> NotesColInfo::Clone() const
{
    return std::make_unique<NotesColInfo>(GetFieldId());
}
