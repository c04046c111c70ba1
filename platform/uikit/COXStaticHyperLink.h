#pragma once

// COX: the prefix of the UI kit's classes. A static text that is a link: underlined, drawn in the
// link colour (the visited colour once followed) under a hand pointer; a click opens the link in the
// system's browser or mail program. Only http, https and mailto links open, so a caption or a stored
// setting can never start a program or open a local file. Header free of Qt.

#include "platform/ui/CStatic.h"

#include <functional>

class COXStaticHyperLink : public CStatic
{
    DECLARE_DYNAMIC(COXStaticHyperLink)

public:
    // What opens a link; answers whether it opened. Tests put their own in place.
    using OpenUrlFunction = std::function<bool(const CString& url)>;

    COXStaticHyperLink() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    void SetURL(LPCTSTR lpszURL) { m_url = lpszURL ? lpszURL : L""; }
    CString GetURL() const { return m_url; }
    void SetLinkColor(COLORREF crLink);
    void SetVisitedColor(COLORREF crVisited);
    COLORREF GetLinkColor() const { return m_crLink; }
    COLORREF GetVisitedColor() const { return m_crVisited; }
    BOOL IsVisited() const { return m_bVisited; }
    void SetVisited(BOOL bVisited);

    // Opens the link; FALSE for an empty link, a kind that is not allowed, or one that failed to open.
    BOOL OpenURL();
    static bool IsAllowedURL(const CString& url);
    // Replaces what opens links (an empty function puts the system's back); answers the previous one.
    static OpenUrlFunction SetOpenUrlFunction(OpenUrlFunction open);

    static constexpr COLORREF kDefaultLinkColor = RGB(0, 0, 255);
    static constexpr COLORREF kDefaultVisitedColor = RGB(128, 0, 128);

protected:
    void PreSubclassWindow() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    void ApplyLook();

    CString m_url;
    COLORREF m_crLink = kDefaultLinkColor;
    COLORREF m_crVisited = kDefaultVisitedColor;
    BOOL m_bVisited = FALSE;
};
