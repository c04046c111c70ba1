#include "platform/ui/CDC.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace
{

CPen& StockPen(int index)
{
    static CPen pens[3];
    CPen& pen = pens[index - WHITE_PEN];
    if (!pen.IsCreated())
        pen.CreateStockObject(index);
    return pen;
}

CBrush& StockBrush(int index)
{
    static CBrush brushes[6];
    CBrush& brush = brushes[index];
    if (!brush.IsCreated())
        brush.CreateStockObject(index);
    return brush;
}

CFont& StockFont()
{
    static CFont font;
    if (!font.IsCreated())
        font.CreateStockObject(DEFAULT_GUI_FONT);
    return font;
}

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

class CDCPrivate
{
public:
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QPaintDevice* device = nullptr;
    QImage scratch; // what a measuring or unselected memory context draws on
    bool memory = false;

    struct State
    {
        CPen* pen = nullptr;
        CBrush* brush = nullptr;
        CFont* font = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int mapMode = MM_TEXT;
        CPoint windowOrg;
        CSize windowExt{1, 1};
        CPoint viewportOrg;
        CSize viewportExt{1, 1};
        CPoint position;
        QRegion clip;
        bool clipped = false;
    };
    State state;
    std::vector<State> saved;
    CBitmap* bitmap = nullptr;

    void Init()
    {
        state.pen = &StockPen(BLACK_PEN);
        state.brush = &StockBrush(WHITE_BRUSH);
        state.font = &StockFont();
    }

    QPainter* Painter()
    {
        if (!painter)
        {
            // Nothing to draw on yet: measure and draw on a one-pixel scratch picture.
            if (scratch.isNull())
            {
                scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
                scratch.fill(Qt::white);
            }
            ownPainter = std::make_unique<QPainter>(&scratch);
            painter = ownPainter.get();
            device = &scratch;
            ApplyTransform();
        }
        return painter;
    }

    QPaintDevice* Device() const { return device; }

    QTransform Transform() const
    {
        if (state.mapMode == MM_TEXT)
            return QTransform::fromTranslate(state.viewportOrg.x - state.windowOrg.x,
                                             state.viewportOrg.y - state.windowOrg.y);
        const double sx =
            state.windowExt.cx ? static_cast<double>(state.viewportExt.cx) / state.windowExt.cx : 1.0;
        double sy = state.windowExt.cy ? static_cast<double>(state.viewportExt.cy) / state.windowExt.cy : 1.0;
        double sxx = sx;
        if (state.mapMode == MM_ISOTROPIC)
        {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sxx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        QTransform t;
        t.translate(state.viewportOrg.x, state.viewportOrg.y);
        t.scale(sxx, sy);
        t.translate(-state.windowOrg.x, -state.windowOrg.y);
        return t;
    }

    void ApplyTransform()
    {
        if (painter)
            painter->setWorldTransform(Transform());
    }

    void ApplyPen(bool forLines)
    {
        QPainter* p = Painter();
        const CPen* pen = state.pen;
        if (!pen || (pen->m_nStyle & PS_STYLE_MASK) == PS_NULL)
        {
            p->setPen(Qt::NoPen);
            return;
        }
        QPen q(pkui::ToQColor(pen->m_crColor));
        q.setWidth(std::max(1, pen->m_nWidth));
        q.setCosmetic(pen->m_nWidth <= 1);
        switch (pen->m_nStyle & PS_STYLE_MASK)
        {
        case PS_DASH:
            q.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            q.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            q.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            q.setStyle(Qt::DashDotDotLine);
            break;
        default:
            q.setStyle(Qt::SolidLine);
            break;
        }
        switch (pen->m_nStyle & PS_ENDCAP_MASK)
        {
        case PS_ENDCAP_FLAT:
            q.setCapStyle(Qt::FlatCap);
            break;
        case PS_ENDCAP_SQUARE:
            q.setCapStyle(Qt::SquareCap);
            break;
        default:
            q.setCapStyle(forLines && pen->m_nWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
            break;
        }
        p->setPen(q);
    }

    void ApplyBackground()
    {
        QPainter* p = Painter();
        p->setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(pkui::ToQColor(state.bkColor));
    }

    QFont Font() const
    {
        QFont font = state.font ? pkui::ToQFont(*state.font) : QFont();
        return device ? QFont(font, device) : font;
    }

    void ApplyFont()
    {
        QPainter* p = Painter();
        p->setFont(Font());
        p->setPen(pkui::ToQColor(state.textColor));
        ApplyBackground();
    }

    int Escapement() const { return state.font ? state.font->m_logFont.lfEscapement : 0; }
};

CDC::CDC() : d(std::make_unique<CDCPrivate>())
{
    d->Init();
}

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    DeleteDC();
    d->memory = true;
    m_bPrinting = pDC ? pDC->m_bPrinting : FALSE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (d->bitmap)
        pkui::ReleaseBitmap(*d->bitmap);
    if (d->ownPainter)
    {
        if (d->ownPainter->isActive())
            d->ownPainter->end();
        d->ownPainter.reset();
    }
    d->painter = nullptr;
    d->device = nullptr;
    d->bitmap = nullptr;
    return TRUE;
}

void CDC::Detach()
{
    if (!d->ownPainter)
    {
        d->painter = nullptr;
        d->device = nullptr;
    }
}

CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* previous = d->state.pen;
    if (pPen)
        d->state.pen = pPen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* previous = d->state.brush;
    if (pBrush)
        d->state.brush = pBrush;
    return previous;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* previous = d->state.font;
    if (pFont)
        d->state.font = pFont;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* previous = d->bitmap;
    if (!pBitmap || !d->memory)
        return previous;
    if (d->ownPainter && d->ownPainter->isActive())
        d->ownPainter->end();
    d->ownPainter.reset();
    if (d->bitmap)
        pkui::ReleaseBitmap(*d->bitmap);
    d->bitmap = pBitmap;
    CDCPrivate* priv = d.get();
    pBitmap->GetPrivate()->release = [priv] {
        // The selected picture is going: stop drawing on it.
        if (priv->ownPainter && priv->ownPainter->isActive())
            priv->ownPainter->end();
        priv->ownPainter.reset();
        priv->painter = nullptr;
        priv->device = nullptr;
        if (priv->bitmap)
            priv->bitmap->GetPrivate()->release = nullptr;
        priv->bitmap = nullptr;
    };
    QImage& image = pkui::GetImage(*pBitmap);
    d->ownPainter = std::make_unique<QPainter>(&image);
    d->painter = d->ownPainter.get();
    d->device = &image;
    d->ApplyTransform();
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (auto* pen = dynamic_cast<CPen*>(pObject))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(pObject))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(pObject))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(pObject))
        return SelectObject(bitmap);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    switch (nIndex)
    {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        return SelectObject(&StockPen(nIndex));
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
        return SelectObject(&StockFont());
    default:
        if (nIndex >= WHITE_BRUSH && nIndex <= NULL_BRUSH)
            return SelectObject(&StockBrush(nIndex));
        return nullptr;
    }
}

CPen* CDC::GetCurrentPen() const
{
    return d->state.pen;
}

CBrush* CDC::GetCurrentBrush() const
{
    return d->state.brush;
}

CFont* CDC::GetCurrentFont() const
{
    return d->state.font;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return d->bitmap;
}

int CDC::SaveDC()
{
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    const int count = static_cast<int>(d->saved.size());
    const int index = nSavedDC < 0 ? count + nSavedDC : nSavedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    d->state = d->saved[static_cast<size_t>(index)];
    d->saved.resize(static_cast<size_t>(index));
    d->ApplyTransform();
    if (d->painter)
    {
        if (d->state.clipped)
            d->painter->setClipRegion(d->state.clip);
        else
            d->painter->setClipping(false);
    }
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return std::exchange(d->state.textColor, crColor);
}

COLORREF CDC::GetTextColor() const
{
    return d->state.textColor;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return std::exchange(d->state.bkColor, crColor);
}

COLORREF CDC::GetBkColor() const
{
    return d->state.bkColor;
}

int CDC::SetBkMode(int nBkMode)
{
    return std::exchange(d->state.bkMode, nBkMode);
}

int CDC::GetBkMode() const
{
    return d->state.bkMode;
}

int CDC::SetMapMode(int nMapMode)
{
    const int previous = std::exchange(d->state.mapMode, nMapMode);
    if (nMapMode != MM_ISOTROPIC && nMapMode != MM_ANISOTROPIC && nMapMode != MM_TEXT)
    {
        // The fixed metric and English modes: logical units per inch, y growing upwards.
        const int dpiX = GetDeviceCaps(LOGPIXELSX);
        const int dpiY = GetDeviceCaps(LOGPIXELSY);
        int perInch = 100;
        switch (nMapMode)
        {
        case MM_LOMETRIC:
            perInch = 254;
            break;
        case MM_HIMETRIC:
            perInch = 2540;
            break;
        case MM_LOENGLISH:
            perInch = 100;
            break;
        case MM_HIENGLISH:
            perInch = 1000;
            break;
        case MM_TWIPS:
            perInch = 1440;
            break;
        default:
            break;
        }
        d->state.windowExt = CSize(perInch, perInch);
        d->state.viewportExt = CSize(dpiX, -dpiY);
        d->state.mapMode = MM_ANISOTROPIC;
    }
    d->ApplyTransform();
    return previous;
}

int CDC::GetMapMode() const
{
    return d->state.mapMode;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous = d->state.windowOrg;
    d->state.windowOrg = CPoint(x, y);
    d->ApplyTransform();
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    return d->state.windowOrg;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize previous = d->state.windowExt;
    if (d->state.mapMode == MM_ISOTROPIC || d->state.mapMode == MM_ANISOTROPIC)
        d->state.windowExt = CSize(cx, cy);
    d->ApplyTransform();
    return previous;
}

CSize CDC::GetWindowExt() const
{
    return d->state.windowExt;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous = d->state.viewportOrg;
    d->state.viewportOrg = CPoint(x, y);
    d->ApplyTransform();
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    return d->state.viewportOrg;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize previous = d->state.viewportExt;
    if (d->state.mapMode == MM_ISOTROPIC || d->state.mapMode == MM_ANISOTROPIC)
        d->state.viewportExt = CSize(cx, cy);
    d->ApplyTransform();
    return previous;
}

CSize CDC::GetViewportExt() const
{
    return d->state.viewportExt;
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    const QTransform inverse = d->Transform().inverted();
    for (int i = 0; i < nCount; ++i)
    {
        const QPointF p = inverse.map(QPointF(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i] = CPoint(qRound(p.x()), qRound(p.y()));
    }
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    const QTransform t = d->Transform();
    for (int i = 0; i < nCount; ++i)
    {
        const QPointF p = t.map(QPointF(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i] = CPoint(qRound(p.x()), qRound(p.y()));
    }
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    QPaintDevice* device = d->Device();
    constexpr double MillimetresPerInch = 25.4;
    if (!device)
    {
        QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
        const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
        const QSize size = screen ? screen->size() : QSize(1024, 768);
        switch (nIndex)
        {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dpi;
        case HORZRES:
        case PHYSICALWIDTH:
            return size.width();
        case VERTRES:
        case PHYSICALHEIGHT:
            return size.height();
        case HORZSIZE:
            return static_cast<int>(size.width() * MillimetresPerInch / dpi);
        case VERTSIZE:
            return static_cast<int>(size.height() * MillimetresPerInch / dpi);
        case BITSPIXEL:
            return 32;
        default:
            return 0;
        }
    }
    switch (nIndex)
    {
    case LOGPIXELSX:
        return device->logicalDpiX();
    case LOGPIXELSY:
        return device->logicalDpiY();
    case HORZRES:
    case PHYSICALWIDTH:
        return device->width();
    case VERTRES:
    case PHYSICALHEIGHT:
        return device->height();
    case HORZSIZE:
        return device->widthMM();
    case VERTSIZE:
        return device->heightMM();
    case BITSPIXEL:
        return device->depth();
    default:
        return 0;
    }
}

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
    d->ApplyPen(true);
    // The system leaves out the end point of a line.
    const CPoint from = d->state.position;
    const QLineF line(from.x, from.y, x, y);
    QPainter* p = d->Painter();
    if (p->pen().isCosmetic() && line.length() > 0)
    {
        const QPointF step = (line.p2() - line.p1()) / line.length();
        p->drawLine(QLineF(line.p1() + QPointF(0.5, 0.5), line.p2() - step + QPointF(0.5, 0.5)));
    }
    else
        p->drawLine(line);
    d->state.position = CPoint(x, y);
    return TRUE;
}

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

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    if (!lpPoints || nCount < 2)
        return FALSE;
    d->ApplyPen(false);
    QPainter* p = d->Painter();
    d->ApplyBackground();
    p->setBrush(ToQBrush(d->state.brush));
    QPolygonF polygon;
    for (int i = 0; i < nCount; ++i)
        polygon << QPointF(lpPoints[i].x, lpPoints[i].y);
    p->drawPolygon(polygon);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter* p = d->Painter();
    d->ApplyBackground();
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
        outer.right -= (width + 1) % 2;
        outer.bottom -= (width + 1) % 2;
    }
    const QRect inner(outer.left + width, outer.top + width, outer.Width() - 2 * width,
                      outer.Height() - 2 * width);
    if (inner.width() > 0 && inner.height() > 0)
        p->fillRect(inner, ToQBrush(d->state.brush));
    const QColor colour = pkui::ToQColor(pen->m_crColor);
    if ((pen->m_nStyle & PS_STYLE_MASK) == PS_SOLID || (pen->m_nStyle & PS_STYLE_MASK) == PS_INSIDEFRAME)
    {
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
        p->setBrush(Qt::NoBrush);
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
    p->drawEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    return TRUE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush)
        return;
    QPainter* p = d->Painter();
    d->ApplyBackground();
    p->fillRect(pkui::ToQRect(*lpRect), ToQBrush(pBrush));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    SetBkColor(clr);
    d->Painter()->fillRect(pkui::ToQRect(*lpRect), pkui::ToQColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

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
    if (nEdge & BDR_SUNKENOUTER)
        band(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (nEdge & BDR_RAISEDOUTER)
        band(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (nEdge & BDR_SUNKENINNER)
        band(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    else if (nEdge & BDR_RAISEDINNER)
        band(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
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
    if (d->painter)
        d->painter->end();
    const QRgb border = pkui::ToQColor(crColor).rgb();
    const QRgb fill = ToQBrush(d->state.brush).color().rgb();
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty())
    {
        const QPoint pt = stack.back();
        stack.pop_back();
        if (!image.rect().contains(pt))
            continue;
        const QRgb pixel = image.pixel(pt) | 0xFF000000u;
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
        d->ApplyTransform();
    }
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!d->bitmap)
        return 0xFFFFFFFF;
    const QImage& image = pkui::GetImage(*d->bitmap);
    if (!image.rect().contains(x, y))
        return 0xFFFFFFFF;
    return pkui::FromQColor(QColor(image.pixel(x, y)));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    d->Painter()->fillRect(QRect(x, y, 1, 1), pkui::ToQColor(crColor));
    return crColor;
}

namespace
{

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
    if (nFormat & DT_CALCRECT)
    {
        QRect bounds;
        if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE))
            bounds = metrics.boundingRect(QRect(r.left, r.top, std::max(1, r.Width()), 1 << 20), flags, text);
        else
            bounds = metrics.boundingRect(QRect(r.left, r.top, 1 << 20, 1 << 20),
                                          flags | Qt::AlignLeft | Qt::AlignTop, text);
        lpRect->right = r.left + bounds.width();
        lpRect->bottom = r.top + std::max(bounds.height(), text.isEmpty() ? metrics.height() : 0);
        return lpRect->bottom - r.top;
    }
    if (nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
    {
        const Qt::TextElideMode mode = (nFormat & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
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
        p->rotate(-escapement / 10.0);
        p->drawText(QPoint(0, -metrics.descent()), text);
        p->restore();
        bounds = QRect(r.left, r.top, r.Width(), metrics.height());
    }
    else
    {
        if (!(nFormat & DT_NOCLIP))
        {
            p->save();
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
    if ((nOptions & ETO_OPAQUE) && lpRect)
        p->fillRect(pkui::ToQRect(*lpRect), pkui::ToQColor(d->state.bkColor));
    d->ApplyFont();
    const QFontMetrics metrics(p->font());
    p->save();
    if ((nOptions & ETO_CLIPPED) && lpRect)
        p->setClipRect(pkui::ToQRect(*lpRect), Qt::IntersectClip);
    // The point is the text's top-left corner.
    p->translate(x, y);
    if (const int escapement = d->Escapement())
        p->rotate(-escapement / 10.0);
    p->drawText(QPoint(0, metrics.ascent()), pkui::ToQString(str));
    p->restore();
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& str) const
{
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
    lpMetrics->tmInternalLeading = std::max(0, metrics.height() - QFontInfo(font).pixelSize());
    lpMetrics->tmAveCharWidth = pkui::DialogBaseUnits(font).cx;
    lpMetrics->tmMaxCharWidth = metrics.maxWidth();
    lpMetrics->tmWeight = font.weight();
    return TRUE;
}

// Region answers of the clipping calls.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

namespace
{

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    QPainter* p = d->Painter();
    const QRegion rect(QRect(x1, y1, x2 - x1, y2 - y1));
    d->state.clip = d->state.clipped ? d->state.clip.intersected(rect) : rect;
    d->state.clipped = true;
    p->setClipRegion(d->state.clip);
    return RegionKind(d->state.clip);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    QPainter* p = d->Painter();
    QRegion base =
        d->state.clipped ? d->state.clip : QRegion(QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21));
    d->state.clip = base.subtracted(QRegion(QRect(x1, y1, x2 - x1, y2 - y1)));
    d->state.clipped = true;
    p->setClipRegion(d->state.clip);
    return RegionKind(d->state.clip);
}

int CDC::SelectClipRgn(void*)
{
    d->state.clipped = false;
    d->state.clip = QRegion();
    if (d->painter)
        d->painter->setClipping(false);
    return SIMPLEREGION;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    QPaintDevice* device = d->Device();
    QRect box = device ? QRect(0, 0, device->width(), device->height()) : QRect();
    box = d->Transform().inverted().mapRect(box);
    if (d->state.clipped)
        box = box.intersected(d->state.clip.boundingRect());
    *lpRect = pkui::FromQRect(box);
    return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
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
    p->save();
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
    p->setOpacity(blend.SourceConstantAlpha / 255.0);
    if (blend.AlphaFormat & AC_SRC_ALPHA)
        p->drawImage(QRect(xDest, yDest, nDestWidth, nDestHeight), source,
                     QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    else
        p->drawImage(QRect(xDest, yDest, nDestWidth, nDestHeight),
                     source.convertToFormat(QImage::Format_RGB32), QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    p->restore();
    return TRUE;
}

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

// ---- Window contexts ----------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    QPainter* painter = pkui::GetPaintPainter(pWnd);
    QWidget* widget = pkui::GetWidget(pWnd);
    if (painter && widget)
    {
        pkui::AttachPainter(*this, painter, widget);
        m_ps.rcPaint = pkui::FromQRect(widget->rect());
        if (CFont* font = pWnd->GetFont())
            SelectObject(font);
    }
}

CPaintDC::~CPaintDC()
{
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd)
{
    QWidget* widget = pkui::GetWidget(pWnd);
    if (widget)
    {
        d->scratch = QImage(std::max(1, widget->width()), std::max(1, widget->height()),
                            QImage::Format_ARGB32_Premultiplied);
        d->scratch.fill(Qt::white);
    }
    if (pWnd)
        if (CFont* font = pWnd->GetFont())
            SelectObject(font);
}

CClientDC::~CClientDC() = default;

namespace pkui
{

void AttachPainter(CDC& dc, QPainter* painter, QPaintDevice* device, bool printing)
{
    CDCPrivate* d = dc.GetPrivate();
    d->painter = painter;
    d->device = device;
    dc.m_bPrinting = printing ? TRUE : FALSE;
    d->ApplyTransform();
}

QPainter* GetPainter(const CDC& dc)
{
    return dc.GetPrivate()->Painter();
}

} // namespace pkui

COLORREF GetSysColor(int nIndex)
{
    const QPalette palette =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::palette() : QPalette();
    switch (nIndex)
    {
    case COLOR_WINDOW:
        return pkui::FromQColor(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
        return pkui::FromQColor(palette.color(QPalette::Text));
    case COLOR_HIGHLIGHT:
        return pkui::FromQColor(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return pkui::FromQColor(palette.color(QPalette::HighlightedText));
    case COLOR_BTNFACE:
        return pkui::FromQColor(palette.color(QPalette::Button));
    case COLOR_BTNSHADOW:
        return pkui::FromQColor(palette.color(QPalette::Dark));
    case COLOR_GRAYTEXT:
        return pkui::FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNHIGHLIGHT:
        return pkui::FromQColor(palette.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return pkui::FromQColor(palette.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return pkui::FromQColor(palette.color(QPalette::Midlight));
    case COLOR_INFOBK:
        return pkui::FromQColor(palette.color(QPalette::ToolTipBase));
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    default:
        return pkui::FromQColor(palette.color(QPalette::Window));
    }
}

int GetSystemMetrics(int nIndex)
{
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    switch (nIndex)
    {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return gui ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXSCREEN:
        return gui && QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width()
                                                       : 1024;
    case SM_CYSCREEN:
        return gui && QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height()
                                                       : 768;
    default:
        return 0;
    }
}
