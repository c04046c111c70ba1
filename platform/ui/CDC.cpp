/*
 * Keeps the state of a Windows-style drawing context (selected objects, colours, mapping,
 * clipping) in CDCPrivate and carries it over to a QPainter. The painter is either lent through
 * pkui::AttachPainter or made here when a bitmap is selected into a context prepared by
 * CreateCompatibleDC. Pens, brushes, fonts and colours are only recorded, while mapping and
 * clipping changes are also pushed to the painter, which holds its own copy of them. SaveDC and
 * RestoreDC work on copies of the recorded state. System colours and sizes are answered here too,
 * with fallbacks for running without a GUI application.
 */
#include "platform/ui/CDC.h"

#include "platform/ui/CDCPrivate.h"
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

// Stock objects are made on first use and shared by all contexts. The slot is the distance from
// WHITE_PEN, so only the three consecutive stock pen numbers may be passed.
CPen& StockPen(int index)
{
    static CPen pens[3];
    CPen& pen = pens[index - WHITE_PEN];
    if (!pen.IsCreated())
        pen.CreateStockObject(index);
    return pen;
}

// The stock number is itself the slot, so only WHITE_BRUSH (0) to NULL_BRUSH (5) may be passed.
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

} // namespace

// Gives a new context a real pen, brush and font, so the first SelectObject has a previous object
// to hand back.
void CDCPrivate::Init()
{
    state.pen = &StockPen(BLACK_PEN);
    state.brush = &StockBrush(WHITE_BRUSH);
    state.font = &StockFont();
}

CDC::CDC() : d(std::make_unique<CDCPrivate>())
{
    d->Init();
}

CDC::~CDC()
{
    DeleteDC();
}

// Takes only the printing flag from pDC, not its colours, objects or mapping. The memory flag is
// what lets SelectObject accept a bitmap afterwards.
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
    // Only a painter made for a selected bitmap is ended here; a lent one is merely forgotten
    // below, since its owner ends it.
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

// Stores the pointer without taking ownership, so the pen must outlive its selection. Null changes
// nothing and just answers the current pen; the brush and font versions work the same way.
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
    // Outside a memory context the bitmap is not selected, and the answer is simply the current
    // one.
    if (!pBitmap || !d->memory)
        return previous;
    // The old painter must end before its image is let go, because a QPainter may not outlive the
    // image it draws on.
    if (d->ownPainter && d->ownPainter->isActive())
        d->ownPainter->end();
    d->ownPainter.reset();
    if (d->bitmap)
        pkui::ReleaseBitmap(*d->bitmap);
    d->bitmap = pBitmap;
    CDCPrivate* priv = d.get();
    // The callback holds a bare pointer to this context's private data, so the bitmap has to be
    // released before the context goes; DeleteDC, which the destructor runs, does that.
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
    // Taken by reference so that drawing lands in the bitmap's own image, not in a copy.
    QImage& image = pkui::GetImage(*pBitmap);
    d->ownPainter = std::make_unique<QPainter>(&image);
    d->painter = d->ownPainter.get();
    d->device = &image;
    // A new painter starts with the identity transform, so the recorded mapping has to be applied
    // again.
    d->ApplyTransform();
    return previous;
}

// Finds the real type at run time and passes on to the matching overload; null or another kind of
// object answers null.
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

// Answers the object that was selected before, not the stock one. The three font numbers share a
// single font.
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

// The answer is the depth after saving, starting at 1, and is what RestoreDC takes. Objects are
// saved as pointers, so they must still exist when restored; the selected bitmap is not part of
// the state.
int CDC::SaveDC()
{
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    const int count = static_cast<int>(d->saved.size());
    // Negative numbers count back from the newest: with 3 saved, -1 gives index 2, while 1 gives
    // index 0. Zero becomes -1 and is refused.
    const int index = nSavedDC < 0 ? count + nSavedDC : nSavedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    d->state = d->saved[static_cast<size_t>(index)];
    // Drops the restored entry and those saved after it: with 3 saved, restoring 2 leaves one.
    d->saved.resize(static_cast<size_t>(index));
    // The transform goes first because Qt reads a clip region in the painter's current logical
    // coordinates.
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

// Turns the fixed modes into MM_ANISOTROPIC with matching extents, so the rest of the mapping code
// needs no case for them. GetMapMode then reports MM_ANISOTROPIC.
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
        // One inch of logical units is set against one inch of pixels: at 96 dpi MM_LOMETRIC sets
        // 254 against 96, so 254 units cover 96 pixels. The negative height turns the y axis
        // upwards.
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
    // In other modes the new extent is ignored, though the current one is still answered;
    // SetViewportExt keeps the same rule.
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
    // Qt answers the identity for a transform that cannot be inverted, which leaves the points as
    // they were.
    const QTransform inverse = d->Transform().inverted();
    for (int i = 0; i < nCount; ++i)
    {
        const QPointF p = inverse.map(QPointF(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i] = CPoint(qRound(p.x()), qRound(p.y()));
    }
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    // Reads the rectangle as two points, left-top and right-bottom, which relies on its four
    // fields lying in that order. Corners are mapped separately and not reordered, so with y
    // growing upwards top can end up greater than bottom.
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
        // The cast checks that a GUI application exists, since a screen can only be asked for
        // then; otherwise 96 dpi and 1024 by 768 stand in.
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
            // Pixels over dpi give inches: 1024 at 96 dpi is 270.9 mm, cut to 270.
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
    // The physical page size equals the drawable size, and the physical offsets fall through to 0,
    // so callers see a page without margins.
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
    // The right and bottom edges lie outside: 10, 10, 30, 20 makes a region 20 wide and 10 high.
    const QRegion rect(QRect(x1, y1, x2 - x1, y2 - y1));
    // The first call sets the clip, and later ones can only shrink it. The recorded region then
    // replaces the painter's clip as a whole.
    d->state.clip = d->state.clipped ? d->state.clip.intersected(rect) : rect;
    d->state.clipped = true;
    p->setClipRegion(d->state.clip);
    return RegionKind(d->state.clip);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    QPainter* p = d->Painter();
    // Cutting a hole needs a finite area to start from, so an unclipped context begins with a
    // square reaching about a million units each way from the origin.
    QRegion base =
        d->state.clipped ? d->state.clip : QRegion(QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21));
    d->state.clip = base.subtracted(QRegion(QRect(x1, y1, x2 - x1, y2 - y1)));
    d->state.clipped = true;
    p->setClipRegion(d->state.clip);
    return RegionKind(d->state.clip);
}

int CDC::SelectClipRgn(void*)
{
    // Clears the record as well as the painter, so the next IntersectClipRect starts from its own
    // rectangle.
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
    // The device area is brought back to logical units first, because the recorded clip is in
    // those. The result is only a bounding box, so even a clip with holes answers SIMPLEREGION.
    box = d->Transform().inverted().mapRect(box);
    if (d->state.clipped)
        box = box.intersected(d->state.clip.boundingRect());
    *lpRect = pkui::FromQRect(box);
    return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// ---- Window contexts ----------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    QPainter* painter = pkui::GetPaintPainter(pWnd);
    QWidget* widget = pkui::GetWidget(pWnd);
    // Without a painter or a widget the context stays unattached and rcPaint stays empty.
    if (painter && widget)
    {
        pkui::AttachPainter(*this, painter, widget);
        // Reports the whole widget, not just the part that needs repainting.
        m_ps.rcPaint = pkui::FromQRect(widget->rect());
        if (CFont* font = pWnd->GetFont())
            SelectObject(font);
    }
}

CPaintDC::~CPaintDC()
{
    // The painter was only lent for the paint message, so it is let go without being ended.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd)
{
    QWidget* widget = pkui::GetWidget(pWnd);
    if (widget)
    {
        // Sized once, from the widget as it is now. A side of at least 1 is needed because a
        // QImage with a zero side is null, and the fill is needed because new pixels are
        // uninitialised.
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

// Keeps bare pointers, so painter and device must stay alive until Detach or the end of the
// context. Mapping set beforehand is applied to the new painter at once.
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
    // The application palette is read only when a QApplication exists; otherwise a default palette
    // answers.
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
    // These two are fixed values and do not follow the palette.
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    // Unlisted indexes, COLOR_SCROLLBAR among them, get the window background.
    default:
        return pkui::FromQColor(palette.color(QPalette::Window));
    }
}

int GetSystemMetrics(int nIndex)
{
    // Style and screen are asked only under a QApplication. Otherwise 16 serves for scroll bars
    // and 1024 by 768 for the screen, the same size GetDeviceCaps falls back to.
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
