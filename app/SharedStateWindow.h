#pragma once

#include "materials/SharedMaterialsTypes.h"
#include "platform/ui/WinTypes.h"

#include <atomic>

// Where the shared-materials client posts a new state of the shared file: the main view, which
// passes it to the raw-materials window. The client may post from its watch task; a message
// posted while no view is there, or after it is gone, is dropped.
class SharedStateWindow : public ISharedStateWindow
{
public:
    // The one window of the program, registered with the client the first time.
    static SharedStateWindow& Instance();
    // The view that receives the messages from now on; null while there is none.
    void Connect(HWND view);

    void PostSharedState(UINT message, WPARAM state, LPARAM lParam) override;

private:
    SharedStateWindow() = default;
    std::atomic<HWND> m_view{nullptr};
};
