#pragma once

class MainPanelFactories;

// The windows of the main tabs that are built in their own folders (layouts, B.O.M., Reports,
// pricing, raw materials): every maker is registered here, in one place, when the session starts.
void RegisterMainPanels(MainPanelFactories& factories);
