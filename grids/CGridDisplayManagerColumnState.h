/*
 * Saves and restores each column's hidden flag, availability, position and order key. There are
 * two stores, a CArchive stream and a ColumnStateRecord; both are written after
 * RecomputeColumnPositions, and both are read back through ApplyStoredLayout, which checks and
 * repairs a layout before SetColumnLayout gives it to the columns. Entries carry no column name:
 * entry i belongs to m_columns[i], so the order of m_columns must be the same at saving and
 * loading.
 */
#pragma once

// The grid display manager's column layout kept and put back: the grid state file's record of a
// grid and the layouts the column commands restore.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
auto CGridDisplayManager<T, S>::GetColumnLayout() const -> Layout
{
    Layout layout;
    for (const Column* column : m_columns)
        layout.push_back(
            {column->IsHidden(), column->IsAvailable(), column->GetPosition(), column->GetOrder()});
    return layout;
}

template <class T, class S>
void CGridDisplayManager<T, S>::SetColumnLayout(const Layout& layout)
{
    // Entries are paired with columns by index, so a layout of another size is ignored as a whole.
    if (layout.size() != m_columns.size())
        return;
    for (size_t i = 0; i < layout.size(); ++i)
    {
        m_columns[i]->SetHiddenFlag(layout[i].hidden);
        m_columns[i]->SetAvailableFlag(layout[i].available);
        m_columns[i]->SetPosition(layout[i].position);
        m_columns[i]->SetOrder(layout[i].order);
    }
    // The lock lasts to the end of the function and so covers the repositioning.
    const auto lock = MakeRedrawLock();
    ApplyColumnPositions();
}

template <class T, class S>
void CGridDisplayManager<T, S>::SerializeColumnState(CArchive& ar)
{
    if (ar.IsStoring())
    {
        RecomputeColumnPositions();
        ar << ColumnStateVersion::Current << static_cast<int32_t>(m_columns.size());
        for (const Column* column : m_columns)
        {
            ar << static_cast<int32_t>(column->IsHidden() ? 1 : 0)
               << static_cast<BYTE>(column->IsAvailable() ? 1 : 0)
               << static_cast<int32_t>(column->GetOrder());
            // The position is written for shown, available columns only. The reader tests the same
            // two flags at the same point; if the two sides differ, everything after this column
            // is misread.
            if (column->IsAvailable() && !column->IsHidden())
                ar << static_cast<int32_t>(column->GetPosition());
        }
        return;
    }
    int32_t first = 0;
    ar >> first;
    int32_t version = 0;
    int32_t count = first;
    // The oldest records have no version and begin with the column count. A first number below
    // WithOrder is taken as that count and version stays 0, so version numbers must stay above any
    // count an old record can hold.
    if (first >= ColumnStateVersion::WithOrder)
    {
        version = first;
        ar >> count;
    }
    Layout read;
    for (int32_t i = 0; i < count; ++i)
    {
        ColumnPlace place;
        int32_t hidden = 0;
        ar >> hidden;
        place.hidden = hidden != 0;
        // Fields that an older record lacks keep the defaults of ColumnPlace.
        if (version >= ColumnStateVersion::Current)
        {
            BYTE available = 1;
            ar >> available;
            place.available = available != 0;
        }
        if (version >= ColumnStateVersion::WithOrder)
        {
            int32_t order = -1;
            ar >> order;
            place.order = order;
        }
        if (place.available && !place.hidden)
        {
            int32_t position = -1;
            ar >> position;
            place.position = position;
        }
        read.push_back(place);
    }
    // The record has been read to its end by now, so even a refused layout leaves the archive
    // placed for whatever follows.
    ApplyStoredLayout(std::move(read));
}

template <class T, class S>
GridState::ColumnStateRecord CGridDisplayManager<T, S>::CaptureColumnState()
{
    RecomputeColumnPositions();
    GridState::ColumnStateRecord record;
    for (const Column* column : m_columns)
    {
        GridState::ColumnState state;
        state.hidden = column->IsHidden();
        state.included = column->IsAvailable();
        state.orderKey = column->GetOrder();
        // A position of -1 marks a column that is not shown; the numbering below skips it.
        state.position = state.included && !state.hidden ? column->GetPosition() : -1;
        record.push_back(state);
    }
    // A hidden column leaves a gap in the positions of the others; the record has none.
    std::vector<size_t> shown;
    for (size_t i = 0; i < record.size(); ++i)
        if (record[i].position >= 0)
            shown.push_back(i);
    std::stable_sort(shown.begin(), shown.end(),
                     [&record](size_t a, size_t b) { return record[a].position < record[b].position; });
    // The rank in the sorted list becomes the position. Positions 0, -1, 3, 2 give the order 0, 3,
    // 2 of shown columns, and the record ends as 0, -1, 2, 1.
    for (size_t k = 0; k < shown.size(); ++k)
        record[shown[k]].position = static_cast<int>(k);
    return record;
}

template <class T, class S>
bool CGridDisplayManager<T, S>::ApplyColumnState(const GridState::ColumnStateRecord& record)
{
    // A shorter record is accepted, as columns may have been added at the end since it was saved;
    // a longer one has entries with no column.
    if (record.size() > m_columns.size())
        return false;
    Layout read;
    int placed = 0;
    for (const GridState::ColumnState& state : record)
    {
        read.push_back({state.hidden, state.included, state.position, state.orderKey});
        if (state.position >= 0)
            ++placed;
    }
    // Columns the record does not know keep their own flags and go behind the placed ones. Saved
    // positions have no gaps, so with three placed at 0 to 2 the next shown column gets 3.
    for (size_t i = record.size(); i < m_columns.size(); ++i)
    {
        const Column* column = m_columns[i];
        ColumnPlace place{column->IsHidden(), column->IsAvailable(), -1, static_cast<int>(i)};
        if (place.available && !place.hidden)
            place.position = placed++;
        read.push_back(place);
    }
    return ApplyStoredLayout(std::move(read));
}

// Returns false with the columns untouched when the layout is refused. It takes its own copy
// because the entries are corrected below.
template <class T, class S>
bool CGridDisplayManager<T, S>::ApplyStoredLayout(Layout read)
{
    const Layout layout = GetColumnLayout();
    // The check runs on the flags as stored, before availability is replaced, since the stored
    // positions belong to those flags.
    if (read.size() != m_columns.size() || !ColumnPositionsValid(read))
        return false;
    for (size_t i = 0; i < read.size(); ++i)
    {
        // Availability belongs to the project (user fields), not to the saved layout.
        read[i].available = layout[i].available;
        // A missing order key falls back to the column's own index.
        if (read[i].order < 0)
            read[i].order = static_cast<int>(i);
        if (m_columns[i]->IsAlwaysHidden())
            read[i].hidden = true;
        // Must follow the two corrections above, so that a column they take out of view also loses
        // its stored position.
        if (!read[i].available || read[i].hidden)
            read[i].position = -1;
    }
    // A column stored as unavailable may be available here, and order keys come unchecked from
    // the file: the layout is made whole before the grid takes it.
    MakeColumnLayoutWhole(read);
    SetColumnLayout(read);
    return true;
}

template <class T, class S>
bool CGridDisplayManager<T, S>::ColumnPositionsValid(const Layout& layout)
{
    // The first column must stay shown at position 0, and no two columns may share a place.
    if (layout.empty() || layout[0].hidden || layout[0].position != 0)
        return false;
    std::vector<int> positions;
    for (const ColumnPlace& place : layout)
        if (place.available && !place.hidden)
        {
            // Gaps are allowed as long as the position is below the number of columns: with four
            // entries, 0 and 3 pass but 4 does not.
            if (place.position < 0 || place.position >= static_cast<int>(layout.size()))
                return false;
            positions.push_back(place.position);
        }
    // Sorting brings equal positions side by side, where adjacent_find sees them: 0, 1, 3 passes
    // and 0, 2, 2 is refused.
    std::sort(positions.begin(), positions.end());
    return std::adjacent_find(positions.begin(), positions.end()) == positions.end();
}
