/*
 * Stands in for both ends of the labels engine. The source hands out part pointers according to
 * the print mode, and the driver answers measuring calls with fixed numbers and keeps each text it
 * is told to draw, with rectangle and font, in call order. A test fills the source's lists, runs
 * the engine and then reads either the engine's cells or the driver's texts. The part lists hold
 * raw pointers, so the test must keep the parts alive for as long as the engine may use them.
 */
#pragma once

// A drawing device that records the label texts it is given, and a project that hands over the
// parts to label as records: the labels engine without a printer or windows.
#include "layouts/IDeviceDriver.h"
#include "printing/IPrintSource.h"
#include "project/CMilledPart.h"

#include <vector>

namespace labels_test
{
// One unit is a hundredth of an inch, which keeps expected rectangles easy to work out: 2 3/4
// inches are 275 units.
inline constexpr int FakeResolution = 100;

// One text-drawing call. The font is the id passed with the call, or 0 where the call carries no
// id, so 0 alone doesn't tell which method was used.
struct DrawnLabel
{
    CString text;
    CRect rect;
    int font = 0;
};

class LabelsDriver : public IDeviceDriver
{
public:
    // 8.5 by 11 inches at FakeResolution; changing one without the other changes the paper size
    // the engine sees.
    CRect page{0, 0, 850, 1100};
    // Grows with each text drawn and isn't emptied here, so a test that checks one painting clears
    // it first.
    std::vector<DrawnLabel> texts;
    // Both fonts are copies from the latest SetLabelFonts call and stay readable after the engine
    // is gone.
    LabelFontDescription mainFont;
    LabelFontDescription infoFont;

    // There is no context behind this device: drawing that bypassed the methods below would leave
    // nothing in texts.
    CDC* GetDC() const override { return nullptr; }
    void SetStatsFontSize(bool) override {}
    void SetLabelFonts(const LabelFontDescription& main, const LabelFontDescription& info) override
    {
        mainFont = main;
        infoFont = info;
    }
    int GetThickLineWidth() const override { return 2; }
    int GetTextMargin() const override { return 0; }
    int GetSmallGap() const override { return 2; }
    // The same height for each font id keeps layouts independent of the fonts installed on the
    // machine.
    int GetFontHeight(int) const override { return 20; }
    int GetTextHeight() const override { return 20; }
    int GetSmallFontHeight() override { return 20; }
    // Ten units a character with no padding added, so "Side" measures 40, the same as in
    // MeasureTextWidth and MeasureLineWidth.
    int GetPaddedTextWidth(const CString& text) override { return text.GetLength() * 10; }
    int GetPixelsPerInch() const override { return FakeResolution; }
    CRect GetPageRect() const override { return page; }
    CFont* GetFont(int) override { return nullptr; }
    void DrawFontText(const CString& text, const RECT& rect, int fontId) override
    {
        Record(text, rect, fontId);
    }
    void DrawSingleLine(const CString& text, const RECT& rect, UINT) override { Record(text, rect, 0); }
    void DrawFittedText(CString text, const RECT& rect, bool) override { Record(text, rect, 0); }
    void DrawWrappedText(const CString& text, const RECT& rect, int fontId, int) override
    {
        Record(text, rect, fontId);
    }
    void DrawRect(const RECT&) override {}
    void DrawShadedRect(const RECT&, int) override {}
    int MeasureWrappedHeight(const CString&, const RECT&, int) override { return 20; }
    int MeasureTextWidth(const CString& text, int) override { return text.GetLength() * 10; }
    int MeasureLineWidth(const CString& text) override { return text.GetLength() * 10; }
    void DrawCellText(const CString& text, const RECT& rect, int fontId, int, int) override
    {
        Record(text, rect, fontId);
    }
    void DrawLine(int, int, int, int) override {}
    void DrawStyledLine(POINT, POINT, int) override {}
    void DrawBracket(const RECT&, int) override {}
    void DrawBoxedLabel(CRect rect, const CString& text) override { Record(text, rect, 0); }
    // Text is reported to fit whatever its length, so a caller's handling of text that is too long
    // isn't exercised with this driver.
    bool TextFitsWrapped(const CString&, const RECT&, bool) override { return true; }
    bool TextHasRoom(const CString&, const RECT&) override { return true; }
    void DrawScaledText(const CString& text, const RECT& rect, COLORREF) override { Record(text, rect, 0); }
    void DrawBoldText(const CString& text, const RECT& rect, bool) override { Record(text, rect, 0); }
    void DrawBoldTextVertical(const CString& text, const RECT& rect, bool) override { Record(text, rect, 0); }
    void DrawEdgeText(const CString& text, int, const RECT& rect) override { Record(text, rect, 0); }
    void DrawDimText(const CString& text, const RECT& rect, bool) override { Record(text, rect, 0); }
    void DrawDimTextVertical(const CString& text, const RECT& rect) override { Record(text, rect, 0); }
    void DrawDimTextRight(const CString& text, const RECT& rect) override { Record(text, rect, 0); }

private:
    // The text-drawing methods all end here; lines, rectangles and brackets leave no entry. Text
    // and rectangle are copied, so an entry outlives the caller's variables.
    void Record(const CString& text, const RECT& rect, int font)
    {
        texts.push_back({text, CRect(rect), font});
    }
};

// The parts to label: the list of the print dialog and the placements on checked diagrams.
class LabelsSource : public Printing::IPrintSource
{
public:
    std::vector<const CMilledPart*> allParts;
    std::vector<const CMilledPart*> selectedParts;
    // One entry per placement, so a part placed three times is listed three times. A non-empty
    // list also makes HasLayouts true.
    std::vector<const CMilledPart*> placedParts;
    CString ownComponentId;
    // Stays -1 until GetPartsToLabel is called; a later call overwrites both recorded arguments.
    int askedMode = -1;
    bool askedAll = false;

    CString GetProjectName() override { return L"Kitchen"; }
    CString GetOwnerName() override { return L"Oak Shop"; }
    CString GetPathName() override { return L"/home/shop/Kitchen.pkr"; }
    CString GetNotes() override { return {}; }
    Printing::CoverFacts GetCoverFacts() override { return {}; }
    bool HasComponents() override { return false; }
    bool HasLayouts() override { return !placedParts.empty(); }
    bool OptimizeIfNeeded() override { return true; }
    Printing::GridPrintablePtr GetSectionPrintable(int) override { return nullptr; }
    Printing::GridPrintablePtr GetReportPrintable(int) override { return nullptr; }
    std::vector<std::shared_ptr<DisplayDiagram>> GetDisplayDiagrams() override { return {}; }
    Printing::DiagramFacts GetDiagramFacts(const std::shared_ptr<DisplayDiagram>&) override { return {}; }
    bool IsSameStockSize(const std::shared_ptr<DisplayDiagram>&,
                         const std::shared_ptr<DisplayDiagram>&) override
    {
        return false;
    }
    Printing::GridPrintablePtr GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>&) override
    {
        return nullptr;
    }
    std::vector<Printing::TitledPrintable> GetMaterialsListing() override { return {}; }
    // Mode 1, which the tests reach with PrintMode::Direct, is decided first, so the all flag has
    // no effect on placements. In other modes the flag picks between the full and the selected
    // list.
    std::vector<const CMilledPart*> GetPartsToLabel(int mode, bool all) override
    {
        askedMode = mode;
        askedAll = all;
        if (mode == 1)
            return placedParts;
        return all ? allParts : selectedParts;
    }
    CString GetOwnComponentId() override { return ownComponentId; }
};
} // namespace labels_test
