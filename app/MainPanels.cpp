#include "app/MainPanels.h"

#include "shell/MainPanelFactories.h"

void RegisterMainPanels(MainPanelFactories& factories)
{
    // No tab window of its own folder is in the program yet: until one is registered here, its
    // tab shows an empty panel area.
    (void)factories;
}
