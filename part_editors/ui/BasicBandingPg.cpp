/*
 * Lays out the four edge boxes and the chooser, and turns what the user does with them into calls
 * on the group editor. It keeps no banding state of its own: the marks and the chooser's contents
 * are set from outside through EdgeBox and GetChooser. The chooser reports back through the host
 * methods at the end, which act on all edges at once.
 */
#include "part_editors/ui/BasicBandingPg.h"

#include "foundation/ResourceText.h"
#include "part_editors/IBandingGroupEditor.h"
#include "project/CPartBanding.h"
#include "ui_resources/UIResources.h"

namespace
{
constexpr int LabelHeight = 16;
constexpr int ChooserMargin = 330;
constexpr int BoxWidth = 70;
constexpr int BoxCentreShift = 30;
constexpr int LeftBoxX = 80;
constexpr int RightBoxShift = 85;
constexpr double BoxWidthDivisor = 2.5;
constexpr int RowsBelowLabel = 74;
constexpr int FirstRowGap = 66;
constexpr int ChooserGap = 16;
constexpr int Rows = 4;

// One edge's box: its edge number, control id and caption resource.
struct Box
{
    int edge;
    UINT id;
    int text;
};
const Box Boxes[] = {
    {BandingSide::Back, BasicBandingPg::BackId, 4015},
    {BandingSide::Left, BasicBandingPg::LeftId, 4025},
    {BandingSide::Right, BasicBandingPg::RightId, 4040},
    {BandingSide::Front, BasicBandingPg::FrontId, 4021},
};
} // namespace

BasicBandingPg::BasicBandingPg(IBandingGroupEditor& editor) : m_editor(editor), m_chooser(*this, false, true)
{
}

// Closes the window while the boxes and the chooser, which are members, still exist.
BasicBandingPg::~BasicBandingPg()
{
    DestroyWindow();
}

BOOL BasicBandingPg::Create(CWnd* parent, const CRect& rect)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, 0))
        return FALSE;
    const int w = rect.Width();
    const int h = rect.Height();
    CFont* font = &UIResources::Instance()->GetGuiFont();
    if (!m_label.Create(GetResourceText(3043), WS_CHILD | WS_VISIBLE, CRect(10, 8, w - 10, 8 + LabelHeight),
                        this, LabelId))
        return FALSE;
    m_label.SetFont(font);
    // Divides the height left under the label into rows of at least one pixel. For a page 424 by
    // 197, r is (197 - 16 - 74) / 4 = 26 and y0 is 16 + 66 + 8 = 90, which puts Back at y 90, Left
    // and Right at 116 and Front at 142.
    const int r = std::max(1, (h - LabelHeight - RowsBelowLabel) / Rows);
    const int y0 = LabelHeight + FirstRowGap + r / 3;
    // For a width of 424 this gives 84; narrow pages fall back to 70.
    const int boxWidth = std::max(BoxWidth, static_cast<int>(w / BoxWidthDivisor / 2));
    for (const Box& box : Boxes)
    {
        CPoint at;
        if (box.edge == BandingSide::Back)
            at = CPoint(w / 2 - BoxCentreShift, y0);
        else if (box.edge == BandingSide::Left)
            at = CPoint(LeftBoxX, y0 + r);
        else if (box.edge == BandingSide::Right)
            at = CPoint(static_cast<int>(w / BoxWidthDivisor) + RightBoxShift, y0 + r);
        else
            at = CPoint(w / 2 - BoxCentreShift, y0 + 2 * r);
        // Stored by edge number, not by position in the table, because EdgeBox is indexed by edge.
        CButton& button = m_boxes[box.edge];
        if (!button.Create(GetResourceText(box.text), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX,
                           CRect(at.x, at.y, at.x + boxWidth, at.y + std::min(r, 20)), this, box.id))
            return FALSE;
        button.SetFont(font);
        // Copied so that each handler keeps its own edge after the loop has moved on. The ids of
        // Right and Front equal those of the Settings and Preferences buttons on the enclosing
        // page, so these handlers belong on this page, the boxes' parent.
        const int edge = box.edge;
        MapControl(BN_CLICKED, box.id, [this, edge] { OnEdgeBox(edge); });
    }
    if (!m_chooser.Create(CPoint(w - ChooserMargin, LabelHeight + ChooserGap), this, ChooserId))
        return FALSE;
    m_chooser.SetTips(CString(), GetResourceText(3039), GetResourceText(3040), GetResourceText(3041),
                      GetResourceText(3042));
    return TRUE;
}

void BasicBandingPg::EnableControls(bool enable)
{
    const BOOL on = enable ? TRUE : FALSE;
    m_label.EnableWindow(on);
    for (CButton& box : m_boxes)
        box.EnableWindow(on);
    m_chooser.Enable(enable);
}

void BasicBandingPg::OnEdgeBox(int edge)
{
    // The boxes never switch by themselves: they show what the editor reports afterwards.
    if (m_editor.CanEdit())
        m_editor.ToggleEdge(edge);
}

void BasicBandingPg::OnModeChosen(PSOChooserCtrl&, int mode)
{
    m_editor.SetAllEdgesMode(mode);
}

void BasicBandingPg::OnMaterialChosen(PSOChooserCtrl&, const CString& description)
{
    m_editor.SetAllEdgesMaterial(description);
}

bool BasicBandingPg::IsLocked() const
{
    return m_editor.IsProjectLocked();
}
