/*
 * Turns diagram stacks into numbered thumbnails of one common scale, passes them to the zone, and
 * finds diagrams by position, check mark or screen point. SetDiagrams rebuilds m_copies and
 * m_thumbnails together, so an index means the same diagram in both, and it returns the diagram to
 * show with its index. Without a zone the lists are still built and only the display is skipped.
 */
#include "layouts/ThumbnailsZoneMgr.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "document/CPKRDoc.h"
#include "foundation/NumberFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/ThumbnailsZone.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The tooltips of the packing strategies 0 (and any unknown) to 3.
constexpr int StrategyTooltips[] = {4854, 209, 4855, 211};
// Must equal the length of StrategyTooltips, as GetLabel checks its index against it.
constexpr int StrategyCount = 4;
} // namespace

ThumbnailsZoneMgr::ThumbnailsZoneMgr(LayoutsViewMgr* controller) : m_controller(controller) {}

void ThumbnailsZoneMgr::SetZone(const std::shared_ptr<ThumbnailsZone>& zone)
{
    m_zone = zone;
    if (m_zone)
        m_zone->SetManager(this);
}

std::pair<CString, int> ThumbnailsZoneMgr::GetLabel() const
{
    // No thumbnails means no label, so SetDiagrams has to fill the list before it asks for one.
    if (m_thumbnails.empty())
        return {CString(), 0};
    int code = 0;
    if (CPKRDoc* project = m_controller ? m_controller->GetProject() : nullptr)
        code = project->GetProjSettings().GetOptimizationOptions().GetPackingStrategy(m_materialRole);
    if (code < 0 || code >= StrategyCount)
        code = 0;
    // Strategies are counted from 0 inside and from 1 on screen: code 2 shows 3 with tooltip 4855,
    // while an unknown code 7 becomes 0 and shows 1 with tooltip 4854.
    const int shown = code == 0 ? 1 : code + 1;
    CString label;
    label.Format(L"%s: %s", static_cast<LPCTSTR>(GetResourceText(TextPackingStrategy)),
                 static_cast<LPCTSTR>(FormatInteger(shown)));
    return {label, StrategyTooltips[code]};
}

std::pair<std::shared_ptr<DisplayDiagram>, int>
ThumbnailsZoneMgr::SetDiagrams(const Stacks& stacks, const std::shared_ptr<DisplayDiagram>& current, int materialRole)
{
    m_materialRole = materialRole;
    m_copies.clear();
    const bool hideDupes = LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true);
    for (const auto& stack : stacks)
    {
        // Stacks of 3 and 1 give two thumbnails with duplicates hidden and four without. A stack
        // whose count is 0 still gets one.
        const int count = hideDupes ? 1 : std::max(1, stack->GetCount());
        for (int copy = 0; copy < count; ++copy)
            m_copies.push_back(std::make_shared<DisplayDiagram>(stack, copy));
    }
    // Stays 0 when no current diagram is given or none matches, so the first copy is then chosen.
    int index = 0;
    if (current)
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (m_copies[i]->IsSameCopy(*current))
            {
                // The copy keeps its own turn and check.
                m_copies[i] = current;
                index = static_cast<int>(i);
                break;
            }

    CRect client;
    if (m_zone && m_zone->GetPanel().GetSafeHwnd())
        m_zone->GetPanel().GetClientRect(&client);
    // Without a panel window the client rectangle is empty and the difference could fall to zero
    // or below; the floor of 1 keeps the scale positive.
    const double boxWidth = std::max(1, static_cast<int>(client.Width()) - FitMargin - ThumbsPanel::BarWidth);
    const double boxHeight = FitHeight;
    // One scale serves all copies, so their sizes stay comparable; the tightest fit decides. In a
    // box of 120 by 80, a 96 by 48 stock allows 1.25 and a 60 by 100 one 0.8, so both are drawn at
    // 0.8 and the first becomes 76 by 38.
    double scale = std::numeric_limits<double>::max();
    for (const auto& copy : m_copies)
    {
        const double width = copy->GetHorizontalExtent().GetInches();
        const double height = copy->GetVerticalExtent().GetInches();
        // A stock without extents cannot set the scale.
        if (width > 0 && height > 0)
            scale = std::min({scale, boxWidth / width, boxHeight / height});
    }
    // No copy had usable extents; 0 gives empty rectangles, where the huge starting value would
    // overflow the conversion to int.
    if (scale == std::numeric_limits<double>::max())
        scale = 0;
    m_thumbnails.clear();
    for (size_t i = 0; i < m_copies.size(); ++i)
    {
        auto thumbnail = std::make_shared<ThumbnailInfo>();
        thumbnail->Diagram = m_copies[i];
        // Numbers start at 1; HitTest subtracts 1 to get back to the index.
        thumbnail->Number = static_cast<int>(i) + 1;
        thumbnail->Rect = CRect(0, 0, static_cast<int>(scale * m_copies[i]->GetHorizontalExtent().GetInches()),
                                static_cast<int>(scale * m_copies[i]->GetVerticalExtent().GetInches()));
        m_thumbnails.push_back(std::move(thumbnail));
    }
    if (m_zone)
    {
        const auto [label, tooltip] = GetLabel();
        m_zone->SetThumbnails(m_thumbnails, label, tooltip);
        if (!m_thumbnails.empty())
            m_zone->ScrollIntoView(index);
    }
    if (m_copies.empty())
        return {nullptr, 0};
    return {m_copies[static_cast<size_t>(index)], index};
}

// Repaints the strip and updates the buttons from the present state without rebuilding the lists.
void ThumbnailsZoneMgr::Refresh(bool scrollToCurrent)
{
    if (!m_zone)
        return;
    if (scrollToCurrent && !m_thumbnails.empty() && m_controller)
        m_zone->ScrollIntoView(m_controller->GetDiagramIndex());
    if (m_zone->GetPanel().GetSafeHwnd())
        m_zone->GetPanel().Invalidate(FALSE);
    m_zone->EnableButtons();
}

void ThumbnailsZoneMgr::Clear()
{
    // Empties the lists, label and strip by the normal path and keeps the material role as it was.
    SetDiagrams({}, nullptr, m_materialRole);
}

std::shared_ptr<DisplayDiagram> ThumbnailsZoneMgr::GetNextDiagram() const
{
    return GetDiagramAt(m_controller->GetDiagramIndex() + 1);
}

std::shared_ptr<DisplayDiagram> ThumbnailsZoneMgr::GetPreviousDiagram() const
{
    return GetDiagramAt(m_controller->GetDiagramIndex() - 1);
}

// An index outside the list gives null, which is how stepping past the first or last diagram ends.
std::shared_ptr<DisplayDiagram> ThumbnailsZoneMgr::GetDiagramAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_copies.size()))
        return nullptr;
    return m_copies[static_cast<size_t>(index)];
}

// Appends in strip order and does not empty the list first, so entries already there remain.
void ThumbnailsZoneMgr::GetCheckedDiagrams(Copies& list) const
{
    for (const auto& copy : m_copies)
        if (copy->IsChecked())
            list.push_back(copy);
}

// Tests the whole zone, buttons and label included, whereas HitTest only finds thumbnails in the
// panel.
bool ThumbnailsZoneMgr::ContainsScreenPoint(const POINT& point) const
{
    if (!m_zone || !m_zone->GetSafeHwnd())
        return false;
    CRect rect;
    m_zone->GetWindowRect(&rect);
    return rect.PtInRect(point) != FALSE;
}

// A miss returns index 0, which is also the first thumbnail's index, so callers must test the
// pointer.
std::pair<std::shared_ptr<DisplayDiagram>, int> ThumbnailsZoneMgr::HitTest(const POINT& screenPoint) const
{
    if (!m_zone || !m_zone->GetPanel().GetSafeHwnd())
        return {nullptr, 0};
    CPoint client = screenPoint;
    m_zone->GetPanel().ScreenToClient(&client);
    const auto thumbnail = m_zone->GetPanel().ThumbnailAt(client);
    if (!thumbnail)
        return {nullptr, 0};
    return {thumbnail->Diagram, thumbnail->Number - 1};
}
