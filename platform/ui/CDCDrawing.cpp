/*
 * Translates each CDC drawing call into QPainter work, covering lines, shapes, fills, edges and
 * picture copies. The painter comes from d->Painter(), while pen, brush and current position are
 * read from d->state at the moment of drawing. Rectangles, frames and edges are mostly built from
 * filled bars, so their pixels are fixed by integer arithmetic and not by Qt's stroking. FloodFill
 * and GetPixel work on the QImage of the context's bitmap and fail without one, as do StretchBlt
 * and AlphaBlend when their source context has none.
 */
#include "platform/ui/CDCPrivate.h"

namespace
{

// The default covers horizontal hatching as well as values not listed.
Qt::BrushStyle HatchStyle(int hatch)
{
    switch (hatch)
    {
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    case HS_DIAGCROSS:
        return Qt::DiagCrossPattern;
    default:
        return Qt::HorPattern;
    }
}

// A null pointer and BS_NULL both become NoBrush, so callers can pass d->state.brush unchecked and
// an unfilled shape results. Styles other than null and hatched are treated as solid.
QBrush ToQBrush(const CBrush* brush)
{
    if (!brush || brush->m_nStyle == BS_NULL)
        return Qt::NoBrush;
    const QColor colour = pkui::ToQColor(brush->m_crColor);
    if (brush->m_nStyle == BS_HATCHED)
        return QBrush(colour, HatchStyle(brush->m_nHatch));
    return QBrush(colour);
}

} // namespace

// Stores the new point and hands back the old one in one step. Nothing is painted; the point
// matters to the next LineTo.
CPoint CDC::MoveTo(int x, int y)
{
    return std::exchange(d->state.position, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const
{
    return d->state.position;
}

BOOL CDC::LineTo(int x, int y)
{
    // Passing true gives wide pens round caps unless the pen asks for another cap.
    d->ApplyPen(true);
    // The system leaves out the end point of a line.
    const CPoint from = d->state.position;
    const QLineF line(from.x, from.y, x, y);
    QPainter* p = d->Painter();
    if (p->pen().isCosmetic() && line.length() > 0)
    {
        // One unit along the line's direction, taken off the end to leave out the last pixel. From
        // (0,0) to (10,0) the step is (1,0), and the half-unit shift to pixel centres gives a
        // stroke from (0.5,0.5) to (9.5,0.5). The length test above prevents a division by zero.
        const QPointF step = (line.p2() - line.p1()) / line.length();
        p->drawLine(QLineF(line.p1() + QPointF(0.5, 0.5), line.p2() - step + QPointF(0.5, 0.5)));
    }
    else
        p->drawLine(line);
    // The full end point is stored, not the shortened one, so a following LineTo begins on the
    // pixel this one left out.
    d->state.position = CPoint(x, y);
    return TRUE;
}

// Joins the points in order without closing the figure. The current position is neither used nor
// moved.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 2)
        return FALSE;
    d->ApplyPen(true);
    QPolygonF polygon;
    for (int i = 0; i < nCount; ++i)
        polygon << QPointF(lpPoints[i].x, lpPoints[i].y);
    d->Painter()->drawPolyline(polygon);
    return TRUE;
}

// Unlike Polyline, the last point is joined back to the first and the inside is filled.
// Overlapping parts follow Qt's default odd-even rule.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 2)
        return FALSE;
    d->ApplyPen(false);
    QPainter* p = d->Painter();
    // Hatched brushes let the background show between their lines, so its mode and colour must be
    // set before drawing.
    d->ApplyBackground();
    p->setBrush(ToQBrush(d->state.brush));
    QPolygonF polygon;
    for (int i = 0; i < nCount; ++i)
        polygon << QPointF(lpPoints[i].x, lpPoints[i].y);
    p->drawPolygon(polygon);
    return TRUE;
}

// Fills the inside first and then lays the border around it. Solid borders are four filled bars;
// dashed and dotted ones are left to Qt's pen.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter* p = d->Painter();
    d->ApplyBackground();
    // Corners may come in any order; sorting them keeps width and height from going negative. The
    // right and bottom edges are exclusive.
    const CRect r(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    const CPen* pen = d->state.pen;
    const bool nullPen = !pen || (pen->m_nStyle & PS_STYLE_MASK) == PS_NULL;
    if (nullPen)
    {
        // Without a pen the inside is one unit smaller to the right and below.
        p->fillRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1), ToQBrush(d->state.brush));
        return TRUE;
    }
    const int width = std::max(1, pen->m_nWidth);
    CRect outer = r;
    if ((pen->m_nStyle & PS_STYLE_MASK) != PS_INSIDEFRAME && width > 1)
    {
        // A wide pen is centred on the outline.
        outer.InflateRect(width / 2, width / 2);
        // An even width has no middle pixel, so one unit is taken off the far sides. For edges 10
        // to 20, width 3 gives 9 to 21, with the left bar on 9 to 11 around pixel 10. Width 2
        // first gives 9 to 21, then 9 to 20, with the left bar on 9 and 10.
        outer.right -= (width + 1) % 2;
        outer.bottom -= (width + 1) % 2;
    }
    const QRect inner(outer.left + width, outer.top + width, outer.Width() - 2 * width,
                      outer.Height() - 2 * width);
    // A thick pen can use up the whole shape: a 10-unit box with a 5-unit inside frame leaves 10 -
    // 2 * 5 = 0, and there is nothing to fill.
    if (inner.width() > 0 && inner.height() > 0)
        p->fillRect(inner, ToQBrush(d->state.brush));
    const QColor colour = pkui::ToQColor(pen->m_crColor);
    if ((pen->m_nStyle & PS_STYLE_MASK) == PS_SOLID || (pen->m_nStyle & PS_STYLE_MASK) == PS_INSIDEFRAME)
    {
        // Limits the bars to the outer box, so a pen wider than the shape does not paint beyond
        // it.
        const int w = std::min(width, outer.Width());
        const int h = std::min(width, outer.Height());
        p->fillRect(QRect(outer.left, outer.top, outer.Width(), h), colour);
        p->fillRect(QRect(outer.left, outer.bottom - h, outer.Width(), h), colour);
        p->fillRect(QRect(outer.left, outer.top, w, outer.Height()), colour);
        p->fillRect(QRect(outer.right - w, outer.top, w, outer.Height()), colour);
    }
    else
    {
        d->ApplyPen(false);
        // The inside is already filled, so drawRect must add the outline only.
        p->setBrush(Qt::NoBrush);
        // The stroke runs through pixel centres: an outer box from 10 to 20 is stroked from 10.5
        // to 19.5, its first and last pixels.
        p->drawRect(QRectF(outer.left + 0.5, outer.top + 0.5, outer.Width() - 1, outer.Height() - 1));
    }
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    d->ApplyPen(false);
    QPainter* p = d->Painter();
    d->ApplyBackground();
    p->setBrush(ToQBrush(d->state.brush));
    // The far edges are exclusive, hence one unit less: a box from 0 to 10 gives an ellipse 9
    // units wide plus its outline.
    p->drawEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    return TRUE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush)
        return;
    QPainter* p = d->Painter();
    // Needed for hatched brushes, whose gaps take the background mode and colour.
    d->ApplyBackground();
    p->fillRect(pkui::ToQRect(*lpRect), ToQBrush(pBrush));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    // The colour stays behind as the background colour, so later opaque text and hatches use it
    // until it is set again.
    SetBkColor(clr);
    d->Painter()->fillRect(pkui::ToQRect(*lpRect), pkui::ToQColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

// Paints a one-unit frame inside the rectangle with the given brush; the selected pen plays no
// part.
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush)
        return;
    const CRect r(*lpRect);
    const QBrush brush = ToQBrush(pBrush);
    QPainter* p = d->Painter();
    p->fillRect(QRect(r.left, r.top, r.Width(), 1), brush);
    p->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), brush);
    p->fillRect(QRect(r.left, r.top, 1, r.Height()), brush);
    p->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), brush);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const CRect r(*lpRect);
    QPainter* p = d->Painter();
    const QColor tl = pkui::ToQColor(clrTopLeft);
    const QColor br = pkui::ToQColor(clrBottomRight);
    // The top and left bars stop one unit short, leaving the top-right and bottom-left corners to
    // the second colour. In a box 10 wide from 0, the top bar covers 0 to 8.
    p->fillRect(QRect(r.left, r.top, r.Width() - 1, 1), tl);
    p->fillRect(QRect(r.left, r.top, 1, r.Height() - 1), tl);
    p->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), br);
    p->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), br);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    if (!lpRect)
        return FALSE;
    CRect r(*lpRect);
    QPainter* p = d->Painter();
    // Paints one ring on the requested sides, then shrinks r on those sides only, so a second call
    // lands just inside the first. With all four sides of 0 to 20, the outer ring uses 0 and 19,
    // the inner one 1 and 18, and r ends as 2 to 18. Bottom and right are painted last and own the
    // shared corners.
    auto band = [&](COLORREF topLeft, COLORREF bottomRight) {
        const QColor tl = pkui::ToQColor(topLeft);
        const QColor br = pkui::ToQColor(bottomRight);
        if (nFlags & BF_TOP)
            p->fillRect(QRect(r.left, r.top, r.Width(), 1), tl);
        if (nFlags & BF_LEFT)
            p->fillRect(QRect(r.left, r.top, 1, r.Height()), tl);
        if (nFlags & BF_BOTTOM)
            p->fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), br);
        if (nFlags & BF_RIGHT)
            p->fillRect(QRect(r.right - 1, r.top, 1, r.Height()), br);
        r.DeflateRect((nFlags & BF_LEFT) ? 1 : 0, (nFlags & BF_TOP) ? 1 : 0, (nFlags & BF_RIGHT) ? 1 : 0,
                      (nFlags & BF_BOTTOM) ? 1 : 0);
    };
    // Sunken is tested first and wins if both outer flags are set; the inner pair works likewise.
    // The outer ring must come first because band moves r inwards.
    if (nEdge & BDR_SUNKENOUTER)
        band(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (nEdge & BDR_RAISEDOUTER)
        band(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (nEdge & BDR_SUNKENINNER)
        band(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    else if (nEdge & BDR_RAISEDINNER)
        band(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // Hands the caller the area left inside the painted sides; otherwise the rectangle stays
    // unchanged.
    if (nFlags & BF_ADJUST)
        *lpRect = r;
    return TRUE;
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    // Only pictures can be read back; the area of the start point's colour up to crColor borders.
    if (!d->bitmap)
        return FALSE;
    QImage& image = pkui::GetImage(*d->bitmap);
    if (!image.rect().contains(x, y))
        return FALSE;
    // The pixels are changed directly in the image, so painting on it has to end first.
    if (d->painter)
        d->painter->end();
    const QRgb border = pkui::ToQColor(crColor).rgb();
    const QRgb fill = ToQBrush(d->state.brush).color().rgb();
    // An explicit stack replaces recursion, so a large area cannot exhaust the call stack.
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty())
    {
        const QPoint pt = stack.back();
        stack.pop_back();
        // Neighbours are pushed without a bounds test and dropped here if they lie outside.
        if (!image.rect().contains(pt))
            continue;
        const QRgb pixel = image.pixel(pt) | 0xFF000000u;
        // Alpha is forced to opaque on both sides, so only the colour counts. Pixels that already
        // have the fill colour stop the spread too, which keeps finished pixels from being visited
        // endlessly.
        if (pixel == (border | 0xFF000000u) || pixel == (fill | 0xFF000000u))
            continue;
        image.setPixel(pt, fill | 0xFF000000u);
        stack.push_back(pt + QPoint(1, 0));
        stack.push_back(pt - QPoint(1, 0));
        stack.push_back(pt + QPoint(0, 1));
        stack.push_back(pt - QPoint(0, 1));
    }
    if (d->ownPainter)
    {
        d->ownPainter->begin(&image);
        // begin() resets the painter's settings, so the coordinate mapping has to be put back.
        d->ApplyTransform();
    }
    return TRUE;
}

// 0xFFFFFFFF reports that there is no bitmap or that the point lies outside it.
COLORREF CDC::GetPixel(int x, int y) const
{
    if (!d->bitmap)
        return 0xFFFFFFFF;
    const QImage& image = pkui::GetImage(*d->bitmap);
    if (!image.rect().contains(x, y))
        return 0xFFFFFFFF;
    return pkui::FromQColor(QColor(image.pixel(x, y)));
}

// Painting a one-unit rectangle goes through the painter, so the mapping applies. The result is
// the requested colour, not one read back.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    d->Painter()->fillRect(QRect(x, y, 1, 1), pkui::ToQColor(crColor));
    return crColor;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A pattern copy needs no source, and a call without a source is treated the same way: the
    // area is filled with the selected brush.
    if (dwRop == PATCOPY || !pSrcDC)
    {
        FillRect(CRect(x, y, x + nWidth, y + nHeight), d->state.brush);
        return TRUE;
    }
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    if (!pSrcDC || !pSrcDC->d->bitmap)
        return FALSE;
    QImage& source = pkui::GetImage(*pSrcDC->d->bitmap);
    QPainter* p = d->Painter();
    // Saving and restoring keeps the composition mode from affecting later drawing.
    p->save();
    // SRCAND and SRCPAINT combine bits with the destination: ANDing with white keeps what is
    // there, as does ORing with black. Other codes replace the destination.
    switch (dwRop)
    {
    case SRCAND:
        p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCPAINT:
        p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    default:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        break;
    }
    p->drawImage(QRect(x, y, nWidth, nHeight), source, QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    p->restore();
    return TRUE;
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    if (!pSrcDC || !pSrcDC->d->bitmap)
        return FALSE;
    QImage& source = pkui::GetImage(*pSrcDC->d->bitmap);
    QPainter* p = d->Painter();
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Maps 0 to 255 onto 0.0 to 1.0; 51 gives 0.2.
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    // With AC_SRC_ALPHA each pixel's own alpha is multiplied by the constant opacity. Without it
    // the picture is converted to RGB32, which has no alpha, so the constant alone decides.
    if (blend.AlphaFormat & AC_SRC_ALPHA)
        p->drawImage(QRect(xDest, yDest, nDestWidth, nDestHeight), source,
                     QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    else
        p->drawImage(QRect(xDest, yDest, nDestWidth, nDestHeight),
                     source.convertToFormat(QImage::Format_RGB32), QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    p->restore();
    return TRUE;
}

// Scales the whole picture to the target rectangle with smoothing, which the restore switches back
// afterwards.
BOOL CDC::DrawBitmap(CBitmap* pBitmap, LPCRECT lpDest)
{
    if (!pBitmap || !lpDest || !pBitmap->IsCreated())
        return FALSE;
    QPainter* p = d->Painter();
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(pkui::ToQRect(*lpDest), pkui::GetImage(*pBitmap));
    p->restore();
    return TRUE;
}
