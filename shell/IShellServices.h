#pragma once

class IBandingPens;
class MainPanelFactories;

// What the main view asks of the program object that made it: the document template creates
// the view by its class, so the composition root hands its objects over through this.
class IShellServices
{
public:
    virtual ~IShellServices() = default;
    // The makers of the main tabs' windows; null when none are registered.
    virtual const MainPanelFactories* GetMainPanelFactories() = 0;
    // The shared banding pens, for the settings edits the windows make; null when there are none.
    virtual IBandingPens* GetBandingPens() = 0;
};
