#pragma once

#include "layouts/ThumbnailInfo.h"
#include "platform/core/CString.h"

#include <memory>
#include <utility>
#include <vector>

class IdenticalDiagramStack;
class LayoutsViewMgr;
class ThumbnailsZone;

// The thumbnails of the layouts window: turns the node's diagram stacks into displayed copies (one
// per stack while duplicates are hidden, else one per copy) and thumbnails at one common scale,
// and answers the controller's navigation questions.
class ThumbnailsZoneMgr
{
public:
    using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;
    using Copies = std::vector<std::shared_ptr<DisplayDiagram>>;
    using Thumbnails = std::vector<std::shared_ptr<ThumbnailInfo>>;
    // The box every thumbnail is fitted into: the strip's width less this, and this high.
    static constexpr int FitMargin = 30;
    static constexpr int FitHeight = 105;
    static constexpr int TextPackingStrategy = 4860;

    explicit ThumbnailsZoneMgr(LayoutsViewMgr* controller);

    int GetThumbnailCount() const { return static_cast<int>(m_thumbnails.size()); }
    void SetZone(const std::shared_ptr<ThumbnailsZone>& zone);
    // Rebuilds the copies and thumbnails; gives the current copy (the given one when it is among
    // them, else the first) and its index.
    std::pair<std::shared_ptr<DisplayDiagram>, int> SetDiagrams(const Stacks& stacks,
                                                                const std::shared_ptr<DisplayDiagram>& current,
                                                                int materialRole);
    void Refresh(bool scrollToCurrent);
    void Clear();
    std::shared_ptr<DisplayDiagram> GetNextDiagram() const;
    std::shared_ptr<DisplayDiagram> GetPreviousDiagram() const;
    std::shared_ptr<DisplayDiagram> GetDiagramAt(int index) const;
    void GetCheckedDiagrams(Copies& list) const;
    bool ContainsScreenPoint(const POINT& point) const;
    std::pair<std::shared_ptr<DisplayDiagram>, int> HitTest(const POINT& screenPoint) const;
    const Copies& GetCopies() const { return m_copies; }
    const Thumbnails& GetThumbnails() const { return m_thumbnails; }
    LayoutsViewMgr* GetController() const { return m_controller; }
    const std::shared_ptr<ThumbnailsZone>& GetZone() const { return m_zone; }
    // The label under the strip and its tooltip's text number (0 none).
    std::pair<CString, int> GetLabel() const;

private:
    LayoutsViewMgr* m_controller;
    std::shared_ptr<ThumbnailsZone> m_zone;
    Copies m_copies;
    int m_materialRole = 0;
    Thumbnails m_thumbnails;
};
