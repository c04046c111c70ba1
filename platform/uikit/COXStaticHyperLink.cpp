/*
 * Makes a static text act as a link. A click released inside it leads to OpenURL, which trims and
 * checks the address, passes it to one opener function shared by all links, and marks the link
 * visited on success. Colours and the visited state are kept in members and ApplyLook derives the
 * look from them, so they may be set before the window exists and take effect once it does.
 */
#include "platform/uikit/COXStaticHyperLink.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include <utility>

IMPLEMENT_DYNAMIC(COXStaticHyperLink, CStatic)

namespace
{

bool OpenWithSystem(const CString& url)
{
    return QDesktopServices::openUrl(QUrl(pkui::ToQString(url), QUrl::StrictMode));
}

COXStaticHyperLink::OpenUrlFunction& OpenFunction()
{
    // Built at first use and returned by reference, so that SetOpenUrlFunction can exchange it in
    // place.
    static COXStaticHyperLink::OpenUrlFunction open = OpenWithSystem;
    return open;
}

} // namespace

BOOL COXStaticHyperLink::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // SS_NOTIFY: the link hears its clicks.
    if (!CStatic::Create(lpszText, dwStyle | SS_NOTIFY, rect, pParentWnd, nID))
        return FALSE;
    ApplyLook();
    return TRUE;
}

void COXStaticHyperLink::PreSubclassWindow()
{
    ApplyLook();
}

void COXStaticHyperLink::SetLinkColor(COLORREF crLink)
{
    m_crLink = crLink;
    ApplyLook();
}

void COXStaticHyperLink::SetVisitedColor(COLORREF crVisited)
{
    m_crVisited = crVisited;
    ApplyLook();
}

void COXStaticHyperLink::SetVisited(BOOL bVisited)
{
    m_bVisited = bVisited;
    ApplyLook();
}

bool COXStaticHyperLink::IsAllowedURL(const CString& url)
{
    // Strict mode rejects a malformed address instead of repairing it.
    const QUrl parsed(pkui::ToQString(url).trimmed(), QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !parsed.host().isEmpty();
}

BOOL COXStaticHyperLink::OpenURL()
{
    // The opener gets this trimmed text, because OpenWithSystem parses strictly and does no
    // trimming of its own.
    const CString url = pkui::FromQString(pkui::ToQString(m_url).trimmed());
    // The check stands before the call, so the opener never sees a refused address, and a failed
    // opening leaves the visited state as it was.
    if (!IsAllowedURL(url) || !OpenFunction()(url))
        return FALSE;
    SetVisited(TRUE);
    return TRUE;
}

COXStaticHyperLink::OpenUrlFunction COXStaticHyperLink::SetOpenUrlFunction(OpenUrlFunction open)
{
    // The stored function is never empty, so OpenURL can call it untested. The old one is handed
    // back for a caller that wants to restore it later.
    OpenUrlFunction previous = std::exchange(OpenFunction(), open ? std::move(open) : OpenWithSystem);
    return previous;
}

void COXStaticHyperLink::OnLButtonUp(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonUp(nFlags, point);
    CRect client;
    GetClientRect(&client);
    // A press dragged off the link and let go elsewhere is no click.
    if (client.PtInRect(point))
        OpenURL();
}

void COXStaticHyperLink::ApplyLook()
{
    QWidget* widget = pkui::GetWidget(this);
    if (!widget)
        return;
    SetTextColor(m_bVisited ? m_crVisited : m_crLink);
    // Works on a copy of the current font so that only the underline changes and the face and size
    // stay.
    QFont font = widget->font();
    font.setUnderline(true);
    widget->setFont(font);
    widget->setCursor(Qt::PointingHandCursor);
}
