/*
 * Makes pens, brushes, fonts and bitmaps as stored descriptions, and converts fonts between
 * LOGFONT and QFont. Each successful Create or Load call fills the fields and sets m_bCreated;
 * DeleteObject hands back to the class's own Reset and clears that flag. A font made from a point
 * size keeps both the size in tenths and a pixel height worked out from the resolution. Bitmaps
 * hold a QImage plus an optional release callback, and can be loaded by id through a table shared
 * by the whole process.
 */
#include "platform/ui/CGdiObject.h"

#include "platform/ui/CDC.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace
{

constexpr int TenthsPerPoint = 10;
constexpr int ScreenDpiFallback = 96;
constexpr int PointsPerInch = 72;

// The context's own resolution comes first, then the primary screen's. The constant 96 serves when
// no GUI application or screen exists, so fonts can be made before either is there.
int ScreenDpi(CDC* pDC)
{
    if (pDC)
        return pDC->GetDeviceCaps(LOGPIXELSY);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* screen = app->primaryScreen())
            return static_cast<int>(screen->logicalDotsPerInchY());
    return ScreenDpiFallback;
}

// Copies at most 31 characters, so the last of the 32 places stays zero and the name is terminated
// even when cut. A null face leaves an empty name.
void CopyFace(LOGFONT& lf, LPCTSTR face)
{
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
    if (face)
        for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i)
            lf.lfFaceName[i] = face[i];
}

// A static inside the function is built on first use, so pictures can be registered even while
// other static objects are still being constructed.
std::map<UINT, CString>& BitmapResources()
{
    static std::map<UINT, CString> resources;
    return resources;
}

} // namespace

// Reset restores the description of the derived class. A second call, or one on an object never
// made, returns FALSE and changes nothing.
BOOL CGdiObject::DeleteObject()
{
    if (!m_bCreated)
        return FALSE;
    Reset();
    m_bCreated = false;
    m_nStock = -1;
    return TRUE;
}

// The index must suit the object's class: a pen index asked of a brush fails the cast, returns
// FALSE and leaves the object as it was.
BOOL CGdiObject::CreateStockObject(int nIndex)
{
    BOOL ok = FALSE;
    switch (nIndex)
    {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
        if (auto* brush = dynamic_cast<CBrush*>(this))
        {
            // Indexed directly by the stock number, so the order must follow WHITE_BRUSH (0) to
            // NULL_BRUSH (5). The last colour is only a filler, as a null brush is told by its
            // style.
            static const COLORREF colours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                               RGB(64, 64, 64),    RGB(0, 0, 0),       0};
            brush->CreateSolidBrush(colours[nIndex]);
            // Must follow CreateSolidBrush, which sets the style to BS_SOLID.
            if (nIndex == NULL_BRUSH)
                brush->m_nStyle = BS_NULL;
            ok = TRUE;
        }
        break;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        if (auto* pen = dynamic_cast<CPen*>(this))
        {
            pen->CreatePen(nIndex == NULL_PEN ? PS_NULL : PS_SOLID, 1,
                           nIndex == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0));
            ok = TRUE;
        }
        break;
    case DEFAULT_GUI_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
        if (auto* font = dynamic_cast<CFont*>(this))
        {
            // QGuiApplication::font() needs a GUI application; without one a default QFont stands
            // in. The three font indexes all give this same font.
            const QFont gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::font()
                                  : QFont();
            font->m_logFont = pkui::FromQFont(gui);
            font->m_nPointSize = 0;
            m_bCreated = true;
            ok = TRUE;
        }
        break;
    default:
        break;
    }
    if (ok)
        m_nStock = nIndex;
    return ok;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    m_nStyle = nPenStyle;
    m_nWidth = nWidth;
    m_crColor = crColor;
    m_bCreated = true;
    return TRUE;
}

// Only the brush's colour is used, and a null brush gives black. The width and the full style,
// end-cap bits included, pass on unchanged.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int, const DWORD*)
{
    return CreatePen(nPenStyle, nWidth, pLogBrush ? pLogBrush->lbColor : 0);
}

void CPen::Reset()
{
    m_nStyle = PS_SOLID;
    m_nWidth = 1;
    m_crColor = 0;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_nStyle = BS_SOLID;
    m_crColor = crColor;
    m_bCreated = true;
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    // An unknown hatch is refused before any field changes, so an existing brush stays usable.
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
        return FALSE;
    m_nStyle = BS_HATCHED;
    m_nHatch = nIndex;
    m_crColor = crColor;
    m_bCreated = true;
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    if (!lpLogBrush)
        return FALSE;
    if (lpLogBrush->lbStyle == BS_HATCHED)
        return CreateHatchBrush(static_cast<int>(lpLogBrush->lbHatch), lpLogBrush->lbColor);
    CreateSolidBrush(lpLogBrush->lbColor);
    // Set after CreateSolidBrush, which would overwrite it. A style other than hatched or null
    // becomes solid.
    m_nStyle = lpLogBrush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
    return TRUE;
}

void CBrush::Reset()
{
    m_nStyle = BS_SOLID;
    m_crColor = 0;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return FALSE;
    m_logFont = *lpLogFont;
    // Zero marks the height as device units; a size left from an earlier point font would
    // otherwise win in ToQFont.
    m_nPointSize = 0;
    m_bCreated = true;
    return TRUE;
}

// Here lfHeight carries tenths of a point, not pixels, until CreatePointFontIndirect converts it.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf;
    lf.lfHeight = nPointSize;
    CopyFace(lf, lpszFaceName);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    m_logFont = *lpLogFont;
    m_nPointSize = lpLogFont->lfHeight;
    // The stored height is the character height in the context's pixels, as the framework keeps it.
    m_logFont.lfHeight = -MulDiv(m_nPointSize, ScreenDpi(pDC), PointsPerInch * TenthsPerPoint);
    m_bCreated = true;
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    CopyFace(lf, lpszFacename);
    return CreateFontIndirect(&lf);
}

// Returns the number of bytes written, or 0 if the font was not made or there is nowhere to write.
// For a point font the height given is the pixel height, not the tenths.
int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_bCreated || !pLogFont)
        return 0;
    *pLogFont = m_logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

int CFont::GetObject(int nCount, LPVOID lpObject) const
{
    // A buffer smaller than a whole LOGFONT gets nothing, not a shortened copy.
    if (!m_bCreated || !lpObject || nCount < static_cast<int>(sizeof(LOGFONT)))
        return 0;
    std::memcpy(lpObject, &m_logFont, sizeof(LOGFONT));
    return static_cast<int>(sizeof(LOGFONT));
}

void CFont::Reset()
{
    m_logFont = LOGFONT();
    m_nPointSize = 0;
}

CBitmap::CBitmap() : d(std::make_unique<CBitmapPrivate>()) {}

// The callback runs in the destructor's body, while the image it may concern still exists; d is
// destroyed only afterwards.
CBitmap::~CBitmap()
{
    if (d->release)
        d->release();
}

// The context is not consulted: each bitmap has the same 32-bit premultiplied format, which
// CreateBitmap's row copy relies on. A zero or negative size is refused.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    d->image = QImage(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
    // A new bitmap is black, as a fresh screen-compatible bitmap is.
    d->image.fill(Qt::black);
    m_bCreated = true;
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits)
{
    if (!CreateCompatibleBitmap(nullptr, nWidth, nHeight))
        return FALSE;
    // lpBits must hold nWidth * nHeight * 4 bytes without padding between rows: at width 10, row 3
    // starts at byte 120. Null bits or another depth leave the bitmap black, and the call still
    // succeeds.
    if (lpBits && nBitcount == 32)
    {
        // Rows of premultiplied BGRA, top row first.
        for (int y = 0; y < nHeight; ++y)
            std::memcpy(d->image.scanLine(y),
                        static_cast<const BYTE*>(lpBits) + static_cast<size_t>(y) * nWidth * 4,
                        static_cast<size_t>(nWidth) * 4);
    }
    return TRUE;
}

// The file is read on each load, not at registration, so a missing or unreadable file shows up
// here as FALSE, as does an unknown id.
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    const auto it = BitmapResources().find(nIDResource);
    return it != BitmapResources().end() && LoadFromFile(it->second);
}

BOOL CBitmap::LoadFromFile(LPCTSTR lpszPath)
{
    // Read into a local image first, so a failed load keeps the current picture. The conversion
    // gives loaded pictures the same pixel format as created ones.
    QImage image(pkui::ToQString(lpszPath));
    if (image.isNull())
        return FALSE;
    d->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_bCreated = true;
    return TRUE;
}

CSize CBitmap::GetSize() const
{
    return CSize(d->image.width(), d->image.height());
}

// Registering an id again replaces its path for later loads; bitmaps already loaded keep their
// picture.
void CBitmap::RegisterBitmapResource(UINT nIDResource, LPCTSTR lpszPath)
{
    BitmapResources()[nIDResource] = lpszPath;
}

void CBitmap::Reset()
{
    if (d->release)
        d->release();
    d->image = QImage();
}

namespace pkui
{

QFont ToQFont(const CFont& font)
{
    const LOGFONT& lf = font.m_logFont;
    QFont q;
    if (lf.lfFaceName[0])
        q.setFamily(QString::fromWCharArray(lf.lfFaceName));
    // The point size wins over lfHeight, so the font scales with the device drawn on instead of
    // keeping the pixels worked out at creation. A height of -12 means 12 pixels, and 0 leaves
    // Qt's default size.
    if (font.m_nPointSize > 0)
        q.setPointSizeF(font.m_nPointSize / static_cast<double>(TenthsPerPoint));
    else if (lf.lfHeight < 0)
        q.setPixelSize(-lf.lfHeight);
    else if (lf.lfHeight > 0)
    {
        // A cell height includes the internal leading; the character height is about four fifths.
        constexpr int CellNumerator = 4;
        constexpr int CellDenominator = 5;
        // A cell height of 20 gives 16 pixels. A height of 1 would divide down to 0, which Qt does
        // not accept as a pixel size, hence the minimum of 1.
        q.setPixelSize(std::max(1, lf.lfHeight * CellNumerator / CellDenominator));
    }
    // FW_DONTCARE keeps Qt's default weight; other values are held within 1 to 1000, the range Qt
    // accepts.
    if (lf.lfWeight != FW_DONTCARE)
        q.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(lf.lfWeight), 1, 1000)));
    q.setItalic(lf.lfItalic != 0);
    q.setUnderline(lf.lfUnderline != 0);
    q.setStrikeOut(lf.lfStrikeOut != 0);
    return q;
}

LOGFONT FromQFont(const QFont& font)
{
    LOGFONT lf;
    // QFontInfo describes the font actually matched. The QFont itself reports a pixel size of -1
    // when it was set in points, and may name a family that is not installed.
    const QFontInfo info(font);
    lf.lfHeight = -info.pixelSize();
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    CopyFace(lf, info.family().toStdWString().c_str());
    return lf;
}

CSize DialogBaseUnits(const QFont& font)
{
    // The system's rule: the average width of the 52 Latin letters, rounded, and the font height.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    constexpr int LetterCount = 52;
    // Adding 26, half of 52, before dividing rounds to the nearest: a total advance of 338 is 6.5
    // per letter and gives 7, where plain division would give 6.
    const int width = (metrics.horizontalAdvance(letters) + LetterCount / 2) / LetterCount;
    return CSize(width, metrics.height());
}

// Drops the callback without running it, so neither Reset nor the destructor will call it later.
void ReleaseBitmap(CBitmap& bitmap)
{
    bitmap.GetPrivate()->release = nullptr;
}

// Returns the bitmap's own image, so changes made through the reference alter the bitmap. The
// reference must not outlive it.
QImage& GetImage(CBitmap& bitmap)
{
    return bitmap.GetPrivate()->image;
}

} // namespace pkui
