#pragma once

#include "platform/commandbars/CXTPSplitterWnd.h"

// The program's static splitter: 6-pixel bars and gaps in both directions.
class FHSplitterWndEx : public CXTPSplitterWnd
{
public:
    static constexpr int Bar = 6;

    FHSplitterWndEx()
    {
        m_cxSplitter = Bar;
        m_cySplitter = Bar;
        m_cxSplitterGap = Bar;
        m_cySplitterGap = Bar;
    }
};
