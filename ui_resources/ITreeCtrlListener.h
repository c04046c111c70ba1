#pragma once

#include "platform/core/Geometry.h"

class ITreeCtrl;
struct TREEITEM_HANDLE;

// What the user of a wrapped tree hears of it.
class ITreeCtrlListener
{
public:
    virtual ~ITreeCtrlListener() = default;
    virtual void OnSelectionChanged(ITreeCtrl* tree) = 0;
    virtual void OnSized(ITreeCtrl* tree) = 0;
    // The item right-clicked, and where, in screen coordinates.
    virtual void OnRightClick(ITreeCtrl* tree, TREEITEM_HANDLE* item, CPoint screenPoint) = 0;
};
