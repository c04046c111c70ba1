/*
 * Labels parts and marks their banded edges through a painter, in a plain or a fancy style. The
 * plain style composes its text here from the preferences; the fancy one narrows the rectangle
 * around the banding marks and leaves the label itself to the painter. The painter is held as a
 * raw pointer, so it has to outlive the annotator; with a null one nothing is drawn.
 */
#include "diagrams/PartAnnotator.h"

#include "diagrams/DrawnPart.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialPrefs.h"

namespace
{
constexpr int TurnedText = 4420;

constexpr int ShowPartIdsPref = 2027;
constexpr int IncludeComponentIdPref = 2117;
constexpr int ShowDimensionsPref = 2029;
constexpr int ActualDimensionsPref = 2030;
constexpr int WidthFirstPref = 2007;
constexpr int ShowInfoOnLayoutPref = 2019;
constexpr int HighlightEdgesPref = 2018;
constexpr int UseCodesPref = 2053;
constexpr int ShowSubAssembliesPref = 2109;
constexpr int ShowDescriptionsPref = 2108;
constexpr int ShowUserInfoPref = 2106;

constexpr int EdgeCount = 4;
// The values are the edge numbers GetBandingMode expects, so their order must not change.
enum PartEdge
{
    Front = 0,
    Back = 1,
    Left = 2,
    Right = 3
};

bool Pref(int id, bool fallback)
{
    return MaterialPrefs::GetBool(id, fallback);
}

bool ShowsBandingInfo()
{
    // Both preferences have to be on. The first is off by default, so banding texts are too.
    return Pref(ShowInfoOnLayoutPref, false) && Pref(HighlightEdgesPref, true);
}
}

std::shared_ptr<PartAnnotator> PartAnnotator::Create(IPartAnnotationPainter* painter, bool fancy)
{
    if (fancy)
        return std::make_shared<FancyPartAnnotator>(painter);
    return std::make_shared<PlainPartAnnotator>(painter);
}

void PlainPartAnnotator::AnnotatePart(const DrawnPart& part, const RECT& rect, const RECT&)
{
    IPartAnnotationPainter* painter = GetPainter();
    if (!painter || !painter->ShowsPartLabels())
        return;
    const CString label = ComposeLabel(part);
    if (!label.IsEmpty())
        painter->DrawPartLabel(rect, label);
}

CString PlainPartAnnotator::ComposeLabel(const DrawnPart& drawn)
{
    const CMilledPart* part = drawn.GetPart();
    if (!part)
        return CString();
    // By default only the IDs are shown.
    const bool ids = Pref(ShowPartIdsPref, true);
    const bool dimensions = Pref(ShowDimensionsPref, false);
    const bool descriptions = Pref(ShowDescriptionsPref, false);
    const bool subAssemblies = Pref(ShowSubAssembliesPref, false);
    const bool banding = ShowsBandingInfo();
    const bool userInfo = Pref(ShowUserInfoPref, false);
    // Without this return a rotated part would still get a label holding nothing but the turned
    // text.
    if (!ids && !dimensions && !descriptions && !subAssemblies && !banding && !userInfo)
        return CString();

    CString label;
    if (drawn.IsRotated())
        label += GetResourceText(TurnedText) + L" ";
    if (ids)
    {
        // A component ID "A" and an ID text "3" give "A-3: "; without a component ID, or with that
        // preference off, it is "3: ".
        const CString component = MilledPartFacts::GetComponentId(part);
        if (Pref(IncludeComponentIdPref, true) && !component.IsEmpty())
            label += component + L"-";
        label += MilledPartFacts::GetIdText(part) + L": ";
    }
    if (banding && MilledPartFacts::HasBanding(part))
        label += L"(" + MilledPartFacts::GetBandingSummary(part, Pref(UseCodesPref, true)) + L") ";
    if (dimensions)
    {
        // Actual means the final cut sizes; otherwise the rough sizes are shown, in the part's own
        // format.
        const bool actual = Pref(ActualDimensionsPref, true);
        const CString width =
            actual ? MilledPartFacts::GetFinalWidth(part).Format() : MilledPartFacts::GetRoughWidthText(part);
        const CString length = actual ? MilledPartFacts::GetFinalLength(part).Format()
                                      : MilledPartFacts::GetRoughLengthText(part);
        label += Pref(WidthFirstPref, true) ? width + L" x " + length : length + L" x " + width;
    }
    // The second line starts once, before the first of the texts that go on it.
    bool broken = false;
    // Called before each of the later texts, but only the first call can break the line. Without
    // IDs and dimensions there is no break, so a turned or banding text shares its line with what
    // follows.
    auto secondLine = [&] {
        if (!broken && (ids || dimensions))
            label += L"\n";
        broken = true;
    };
    bool wroteSubAssembly = false;
    const CString subAssembly = MilledPartFacts::GetSubAssemblyName(part);
    if (subAssemblies && !subAssembly.IsEmpty())
    {
        secondLine();
        label += subAssembly;
        wroteSubAssembly = true;
    }
    const CString description = MilledPartFacts::GetDescription(part);
    if (descriptions && !description.IsEmpty())
    {
        secondLine();
        // The colon only joins two texts: "Door" and "Rail" give "Door: Rail", while a description
        // alone stands without it.
        if (wroteSubAssembly)
            label += L": ";
        label += description;
    }
    const CString info = MilledPartFacts::GetInfoText(part);
    if (userInfo && !info.IsEmpty())
    {
        secondLine();
        label += L" <" + info + L">";
    }
    return label;
}

void FancyPartAnnotator::AnnotatePart(const DrawnPart& part, const RECT& rect, const RECT& outline)
{
    if (IPartAnnotationPainter* painter = GetPainter())
        painter->DrawFancyLabel(part, rect, outline);
}

void FancyPartAnnotator::AnnotateWithBanding(const DrawnPart& part, const RECT& rect)
{
    const CRect outline(rect);
    CRect inner(rect);
    // Narrows inner by reference while outline keeps the full rectangle; the label needs both, so
    // the marks have to come first.
    DrawBandingMarks(part, inner);
    AnnotatePart(part, inner, outline);
}

void FancyPartAnnotator::DrawBandingMarks(const DrawnPart& part, CRect& rect)
{
    IPartAnnotationPainter* painter = GetPainter();
    if (!painter)
        return;
    // Both halves are rounded down: a padding of 5 and an outline width of 3 give 2 + 1 + 1 = 4.
    const int inset = painter->GetLabelPadding() / 2 + painter->GetPartOutlineWidth() / 2 + 1;
    // This first inset applies even when no banding is shown, so the label keeps off the part's
    // outline.
    rect = DrawnPart::InsetRect(rect, inset, inset);
    if (!painter->ShowsBanding() || !MilledPartFacts::HasBanding(part.GetPart()))
        return;
    const auto modes = GetBandingEdgeModes(part);
    const bool edgeTexts = ShowsBandingInfo();
    for (int edge = 0; edge < EdgeCount; ++edge)
    {
        const int mode = modes[static_cast<size_t>(edge)];
        if (mode == 0)
            continue;
        // All marks are drawn on the rectangle inset once; it must not change inside the loop, or
        // later edges would be out of line with earlier ones.
        painter->DrawEdgeMark(rect, edge, mode);
        if (edgeTexts)
            AnnotateEdge(part, rect, edge, mode);
    }
    // The second inset moves the label inside the marks.
    rect = DrawnPart::InsetRect(rect, inset, inset);
}

std::array<int, 4> FancyPartAnnotator::GetBandingEdgeModes(const DrawnPart& part)
{
    const CMilledPart* p = part.GetPart();
    auto mode = [p](int edge) { return MilledPartFacts::GetBandingMode(p, edge); };
    // Index 0 is the bottom as drawn, where a rotated part has its right edge. A part with only
    // its front banded, in mode 1, gives {1, 0, 0, 0} unrotated and {0, 0, 1, 0} rotated.
    if (part.IsRotated())
        return {mode(Right), mode(Left), mode(Front), mode(Back)};
    return {mode(Front), mode(Back), mode(Left), mode(Right)};
}
