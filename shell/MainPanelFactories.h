#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class IDoc;
class IMainPanel;
class IViewMgr;

// The makers of the panels of the main tabs whose windows live in their own folders (layouts,
// B.O.M., Reports, raw materials, pricing). The composition root registers them; the view
// manager makes one panel per registered tab when the main view starts.
class MainPanelFactories
{
public:
    using Maker = std::function<std::unique_ptr<IMainPanel>(IViewMgr* viewMgr, IDoc* doc)>;

    // Replaces an earlier maker of the tab; a number that is no tab is ignored.
    void Register(int viewType, Maker maker);
    bool Has(int viewType) const;
    // Null when no maker is registered for the tab.
    std::unique_ptr<IMainPanel> Make(int viewType, IViewMgr* viewMgr, IDoc* doc) const;

private:
    std::array<Maker, 8> m_makers;
};
