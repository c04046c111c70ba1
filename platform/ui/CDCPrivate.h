/*
 * Keeps the drawing state behind a CDC and converts it into QPainter settings on demand. Painter()
 * supplies the surface, making a scratch one if none is attached, and the Apply methods copy pen,
 * background, font or mapping from state to it. Shapes and text share the painter's single pen, so
 * the matching Apply call has to come right before drawing.
 */
#pragma once

// The state of a drawing context, shared by the files that make up CDC.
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

class CDCPrivate
{
public:
    // A plain pointer that does not own its target; it refers to ownPainter's object when the
    // context made its own.
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QPaintDevice* device = nullptr;
    QImage scratch; // what a measuring or unselected memory context draws on
    bool memory = false;

    // Gathers the settings so that they can be copied as one unit. Pen, brush and font are plain
    // pointers: a copy refers to the same objects, which must outlive it.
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

    // The stock pen, brush and font a new context starts with.
    void Init();

    // Does not return null. The scratch painter is created on the first call and reused
    // afterwards, which lets text be measured without a real surface.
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
            // A new painter starts without any mapping, so the current one must be set at once.
            ApplyTransform();
        }
        return painter;
    }

    QPaintDevice* Device() const { return device; }

    QTransform Transform() const
    {
        // Text mode only shifts and ignores the extents: with viewport origin 10 and window origin
        // 4, x = 5 lands on 11.
        if (state.mapMode == MM_TEXT)
            return QTransform::fromTranslate(state.viewportOrg.x - state.windowOrg.x,
                                             state.viewportOrg.y - state.windowOrg.y);
        // A zero window extent counts as scale 1 to avoid dividing by zero.
        const double sx =
            state.windowExt.cx ? static_cast<double>(state.viewportExt.cx) / state.windowExt.cx : 1.0;
        double sy = state.windowExt.cy ? static_cast<double>(state.viewportExt.cy) / state.windowExt.cy : 1.0;
        double sxx = sx;
        if (state.mapMode == MM_ISOTROPIC)
        {
            // Both axes take the smaller scale but keep their own sign, so a flipped axis stays
            // flipped: 2 and -3 become 2 and -2.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sxx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        // Qt applies these steps to a point in reverse: subtract the window origin, scale, add the
        // viewport origin. With window origin 10, scale 2 and viewport origin 5, x = 20 becomes
        // (20 - 10) * 2 + 5 = 25.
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
        // Pens of width 0 or 1 stay one pixel wide at any scale, while wider ones grow with the
        // mapping. LineTo relies on this flag to choose its pixel-exact path.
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
            // Without an explicit cap, only wide pens drawing open lines get round ends.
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

    // Binding the font to the device makes its metrics follow that device's resolution. With no
    // device yet, the unbound font is returned.
    QFont Font() const
    {
        QFont font = state.font ? pkui::ToQFont(*state.font) : QFont();
        return device ? QFont(font, device) : font;
    }

    void ApplyFont()
    {
        QPainter* p = Painter();
        p->setFont(Font());
        // Qt draws text with the pen, so this replaces the shape pen; shapes must call ApplyPen
        // again.
        p->setPen(pkui::ToQColor(state.textColor));
        ApplyBackground();
    }

    // The angle is in tenths of a degree, and 0 when no font is selected.
    int Escapement() const { return state.font ? state.font->m_logFont.lfEscapement : 0; }
};
