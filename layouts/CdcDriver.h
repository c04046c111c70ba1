#pragma once

#include "layouts/IDeviceDriver.h"

#include <map>
#include <memory>

// The drawing device on a device context (CDC: "C device context"). The context is not owned;
// the caller keeps it alive for the driver's life. Fonts are read from the preferences when the
// driver is made; a preference changed later affects the next driver.
class CdcDriver : public IDeviceDriver
{
public:
    explicit CdcDriver(CDC* dc);
    CdcDriver(const CdcDriver&) = delete;
    CdcDriver& operator=(const CdcDriver&) = delete;

    CDC* GetDC() const override { return m_dc; }
    void SetStatsFontSize(bool) override {}
    void SetLabelFonts(const LabelFontDescription&, const LabelFontDescription&) override {}
    int GetThickLineWidth() const override;
    int GetFontHeight(int fontId) const override;
    int GetTextHeight() const override;
    int GetSmallFontHeight() override;
    int GetPaddedTextWidth(const CString& text) override;
    int GetPixelsPerInch() const override { return m_pixelsPerInch; }
    CRect GetPageRect() const override;
    CFont* GetFont(int fontId) override;

    void DrawFontText(const CString& text, const RECT& rect, int fontId) override;
    void DrawSingleLine(const CString& text, const RECT& rect, UINT format) override;
    void DrawFittedText(CString text, const RECT& rect, bool vertical) override;
    void DrawWrappedText(const CString& text, const RECT& rect, int fontId, int align) override;
    void DrawRect(const RECT& rect) override;
    void DrawShadedRect(const RECT& rect, int style) override;
    int MeasureWrappedHeight(const CString& text, const RECT& rect, int fontId) override;
    int MeasureTextWidth(const CString& text, int fontId) override;
    int MeasureLineWidth(const CString& text) override;
    void DrawCellText(const CString& text, const RECT& rect, int fontId, int horizontal,
                      int vertical) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawStyledLine(POINT from, POINT to, int style) override;
    void DrawBracket(const RECT& rect, int style) override;
    bool TextFitsWrapped(const CString& text, const RECT& rect, bool vertical) override;
    bool TextHasRoom(const CString& text, const RECT& rect) override;
    void DrawScaledText(const CString& text, const RECT& rect, COLORREF colour) override;
    void DrawBoldText(const CString& text, const RECT& rect, bool opaque) override;
    void DrawBoldTextVertical(const CString& text, const RECT& rect, bool opaque) override;
    void DrawEdgeText(const CString& text, int edge, const RECT& rect) override;
    void DrawDimText(const CString& text, const RECT& rect, bool vertical) override;
    void DrawDimTextVertical(const CString& text, const RECT& rect) override;
    void DrawDimTextRight(const CString& text, const RECT& rect) override;

    // The three ways the driver makes fonts.
    static void MakePointFont(CFont& font, int size, const CString& face, CDC* dc);
    // A vertical font is never italic.
    static void MakeDescribedFont(CFont& font, const CString& face, int size, bool bold, bool italic,
                                  bool vertical, CDC* dc);
    // A copy of the font now selected, turned to run bottom to top.
    static std::unique_ptr<CFont> MakeRotatedCopy(CDC* dc);

protected:
    // Selects the font for a moment and keeps its height on this context.
    void CacheHeight(int fontId);
    void CacheHeight(int fontId, int height) { m_heights[fontId] = height; }
    // The driver's own font of that number, made empty on first use.
    CFont& OwnFont(int fontId);
    CFont* FindOwnFont(int fontId) const;

private:
    // Vertical text from the bottom of rect, centred along it when it is shorter.
    void DrawUpwards(const CString& text, const CRect& clip, int x);

    CDC* m_dc;
    int m_pixelsPerInch;
    std::map<int, std::unique_ptr<CFont>> m_fonts;
    std::map<int, int> m_heights;
};

// The driver of window painting: a window's paint or memory context, for one paint.
class CDCScreenDriver : public CdcDriver
{
public:
    static constexpr int ScreenTextMargin = 5;
    static constexpr int ScreenSmallGap = 3;
    explicit CDCScreenDriver(CDC* dc) : CdcDriver(dc) {}
    int GetTextMargin() const override { return ScreenTextMargin; }
    int GetSmallGap() const override { return ScreenSmallGap; }
    void DrawBoxedLabel(CRect rect, const CString& text) override;
};
