/*
 * Draws and measures text for CDC with Qt's font metrics. Drawing calls run ApplyFont first to put
 * font, text colour and background on the painter, then place the text by rectangle or by point.
 * The measuring methods call Painter() only so that a surface exists, then build metrics from
 * Font(). Turned text is handled by rotating the painter between save and restore.
 */
#include "platform/ui/CDCPrivate.h"

namespace
{

// Centre wins over right if both are set. Vertical centring and bottom alignment count only for
// single-line text; otherwise the text starts at the top.
int QtTextFlags(UINT nFormat)
{
    int flags = 0;
    if (nFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (nFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (nFormat & DT_SINGLELINE)
    {
        if (nFormat & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (nFormat & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    }
    else
        flags |= Qt::AlignTop;
    if (nFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (nFormat & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Unless DT_NOPREFIX is given, an ampersand marks the next letter as a mnemonic and is not
    // shown itself.
    if (!(nFormat & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

} // namespace

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    if (!lpRect)
        return 0;
    QPainter* p = d->Painter();
    d->ApplyFont();
    const QFontMetrics metrics(p->font());
    QString text = pkui::ToQString(str);
    const CRect r(*lpRect);
    const int flags = QtTextFlags(nFormat);
    // Measures without drawing: only right and bottom of the caller's rectangle change, and the
    // height is returned.
    if (nFormat & DT_CALCRECT)
    {
        QRect bounds;
        // Wrapping keeps the given width, at least 1, and leaves the height practically open.
        // Otherwise both sizes are open, so the text is not wrapped to the rectangle.
        if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE))
            bounds = metrics.boundingRect(QRect(r.left, r.top, std::max(1, r.Width()), 1 << 20), flags, text);
        else
            bounds = metrics.boundingRect(QRect(r.left, r.top, 1 << 20, 1 << 20),
                                          flags | Qt::AlignLeft | Qt::AlignTop, text);
        lpRect->right = r.left + bounds.width();
        // Empty text still takes the height of one line.
        lpRect->bottom = r.top + std::max(bounds.height(), text.isEmpty() ? metrics.height() : 0);
        return lpRect->bottom - r.top;
    }
    if (nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
    {
        const Qt::TextElideMode mode = (nFormat & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
        // Only text that will not be wrapped is shortened, in the middle for paths and at the end
        // otherwise.
        if ((nFormat & DT_SINGLELINE) || !(nFormat & DT_WORDBREAK))
            text = metrics.elidedText(text, mode, r.Width(), flags);
    }
    const int escapement = d->Escapement();
    QRect bounds;
    if (escapement != 0)
    {
        // Turned text runs from the rectangle's bottom-left corner.
        p->save();
        p->translate(r.left, r.bottom);
        // The font's angle runs counter-clockwise and Qt's clockwise, hence the minus: 900 becomes
        // -90 degrees and the text reads upwards.
        p->rotate(-escapement / 10.0);
        // drawText takes the baseline, so it is raised by the descent to keep low letters above
        // the corner's edge.
        p->drawText(QPoint(0, -metrics.descent()), text);
        p->restore();
        bounds = QRect(r.left, r.top, r.Width(), metrics.height());
    }
    else
    {
        if (!(nFormat & DT_NOCLIP))
        {
            p->save();
            // Intersecting keeps an existing clip in force, and the restore below removes only
            // this addition.
            p->setClipRect(pkui::ToQRect(r), Qt::IntersectClip);
        }
        p->drawText(pkui::ToQRect(r), flags, text, &bounds);
        if (!(nFormat & DT_NOCLIP))
            p->restore();
    }
    return bounds.height() > 0 ? bounds.height() : metrics.height();
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // A negative count means the string runs to its terminating null.
    const CString text = nCount < 0 ? CString(lpszString) : CString(lpszString, nCount);
    return DrawText(text, lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ExtTextOut(x, y, 0, nullptr, str);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int*)
{
    QPainter* p = d->Painter();
    // The whole rectangle is filled before the text, whatever the background mode.
    if ((nOptions & ETO_OPAQUE) && lpRect)
        p->fillRect(pkui::ToQRect(*lpRect), pkui::ToQColor(d->state.bkColor));
    d->ApplyFont();
    const QFontMetrics metrics(p->font());
    p->save();
    if ((nOptions & ETO_CLIPPED) && lpRect)
        p->setClipRect(pkui::ToQRect(*lpRect), Qt::IntersectClip);
    // The point is the text's top-left corner.
    p->translate(x, y);
    // Turning after the translate makes the given point the pivot.
    if (const int escapement = d->Escapement())
        p->rotate(-escapement / 10.0);
    // The baseline lies one ascent below the top, which puts the top of the text at the point.
    p->drawText(QPoint(0, metrics.ascent()), pkui::ToQString(str));
    p->restore();
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    // Called for its effect: it makes sure a device may be set before Font() reads it.
    d->Painter();
    const QFontMetrics metrics(d->Font());
    const QString text = pkui::ToQString(str);
    return CSize(metrics.horizontalAdvance(text), metrics.height());
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    return GetTextExtent(CString(lpszString, nCount));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const
{
    if (!lpMetrics)
        return FALSE;
    d->Painter();
    const QFont font = d->Font();
    const QFontMetrics metrics(font);
    lpMetrics->tmAscent = metrics.ascent();
    lpMetrics->tmDescent = metrics.descent();
    lpMetrics->tmHeight = metrics.height();
    lpMetrics->tmExternalLeading = std::max(0, metrics.leading());
    // The part of the line height beyond the font's pixel size: 16 high with a 13-pixel font gives
    // 3. It is kept from going negative.
    lpMetrics->tmInternalLeading = std::max(0, metrics.height() - QFontInfo(font).pixelSize());
    lpMetrics->tmAveCharWidth = pkui::DialogBaseUnits(font).cx;
    lpMetrics->tmMaxCharWidth = metrics.maxWidth();
    lpMetrics->tmWeight = font.weight();
    return TRUE;
}
