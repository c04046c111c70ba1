/*
 * Paints a single line of text on a bordered strip, entirely in its own paint handler. The colours
 * start from the colour manager; the setters store new values and ask for a repaint, and the next
 * paint reads them back from the members and the window text.
 */
#include "platform/commandbars/CXTPCaption.h"

#include "platform/commandbars/XTPColorManager.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiScopes.h"

IMPLEMENT_DYNAMIC(CXTPCaption, CWnd)

namespace
{

constexpr int TextMargin = 4;

} // namespace

CXTPCaption::CXTPCaption()
    : m_clrBorder(XTPColorManager()->GetColor(COLOR_BTNFACE)),
      m_clrFace(XTPColorManager()->GetColor(COLOR_ACTIVECAPTION)),
      m_clrText(XTPColorManager()->GetColor(COLOR_WINDOW))
{
}

CXTPCaption::~CXTPCaption()
{
    // Done here while the object is still a CXTPCaption; in the base destructor its overrides
    // would no longer be reached.
    DestroyWindow();
}

BOOL CXTPCaption::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwExStyle, DWORD dwStyle,
                         const RECT& rect, UINT nID)
{
    return CreateEx(dwExStyle, nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CXTPCaption::SetCaptionColors(COLORREF clrBorder, COLORREF clrFace, COLORREF clrText)
{
    m_clrBorder = clrBorder;
    m_clrFace = clrFace;
    m_clrText = clrText;
    // Before the window exists the colours are only stored, and the first paint picks them up.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CXTPCaption::UpdateCaption(LPCTSTR lpszWindowText)
{
    SetWindowText(lpszWindowText);
    if (m_hWnd)
        Invalidate(FALSE);
}

CString CXTPCaption::GetCaptionText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

BOOL CXTPCaption::OnEraseBkgnd(CDC*)
{
    return TRUE; // the paint covers every pixel
}

void CXTPCaption::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_clrBorder);
    CRect face = client;
    // The border is what the face leaves uncovered: a client of 100 by 20 gets a face of 98 by 18.
    face.DeflateRect(1, 1);
    dc.FillSolidRect(&face, m_clrFace);
    CFont* font = GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    CRect text = face;
    // With a client 100 wide, the face spans 1 to 99 and the text 5 to 95.
    text.DeflateRect(TextMargin, 0);
    dc.DrawText(GetCaptionText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (oldFont)
        dc.SelectObject(oldFont);
}
