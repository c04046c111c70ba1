#pragma once

// COX: the prefix of the UI kit's classes. A caption followed by an etched line, which parts a
// dialog into sections; made by the program or taken over from a template's static. With
// SS_CENTER the caption sits between two lines, with SS_RIGHT after one. Header free of Qt.

#include "platform/ui/CStatic.h"

class COXSeparator : public CStatic
{
    DECLARE_DYNAMIC(COXSeparator)

public:
    COXSeparator() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    // The lines beside the caption, in client coordinates (empty when there is none).
    void GetLineRects(CRect& left, CRect& right);

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;

    static constexpr int kGap = 4;
};
