#pragma once

#include "platform/core/Geometry.h"

class FHTreeCtrl;
struct TREEITEM_HANDLE;

// What an FHTreeCtrl tells the one who listens to it.
class FHTreeCtrlListener
{
public:
    virtual ~FHTreeCtrlListener() = default;
    virtual void OnSelectionChanged(FHTreeCtrl* tree) = 0;
    virtual void OnSized(FHTreeCtrl* tree) = 0;
    // The item right-clicked, and where, in screen coordinates.
    virtual void OnRightClick(FHTreeCtrl* tree, TREEITEM_HANDLE* item, CPoint screenPoint) = 0;
};
