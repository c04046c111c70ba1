#pragma once

#include "platform/grid/ui/CUGCtrl.h"

// The column-mapping page's grid: its cells open as a person expects of a form. A click, Space or
// Alt+Down on a drop-list cell unfolds its list; a double click opens any editable cell; a typed
// character starts a text cell's text or, in a drop list, picks the first line it begins.
class ColumnMappingGrid : public CUGCtrl
{
public:
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnCharDown(UINT* vcKey, BOOL processed) override;

private:
    bool IsDropList(int col, long row);
};
