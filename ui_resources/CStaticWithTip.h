#pragma once

#include "platform/ui/CStatic.h"
#include "platform/ui/CWnd.h"

// A label in the diagram statistics font: an outer window that a tooltip can be tied to, and the
// text in a static inside it that always fills it.
class CStaticWithTip : public CWnd
{
public:
    BOOL Create(LPCTSTR text, CWnd* parent, UINT id);
    void SetText(LPCTSTR text);
    CStatic& GetStatic() { return m_static; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    CStatic m_static;
};
