#include "part_editors/ui/DetailedBandingPg.h"

#include "foundation/ResourceText.h"
#include "part_editors/IBandingGroupEditor.h"
#include "project/CPartBanding.h"
#include "ui_resources/UIResources.h"

namespace
{
constexpr int LabelHeight = 16;
constexpr int ChooserMargin = 330;
constexpr int EdgeLabelMargin = 344;
constexpr int FirstChooserGap = 13;
constexpr int Rows = 4;

struct Edge
{
    int edge;
    UINT chooserId;
    UINT labelId;
    int text;
};
// Top to bottom.
const Edge Edges[] = {
    {BandingSide::Front, 6041, 32146, 4021},
    {BandingSide::Back, 6051, 32147, 4015},
    {BandingSide::Left, 6061, 32148, 4025},
    {BandingSide::Right, 6071, 32149, 4040},
};
} // namespace

DetailedBandingPg::DetailedBandingPg(IBandingGroupEditor& editor) : m_editor(editor)
{
    for (const Edge& e : Edges)
        // Only the last row draws the colour key under its buttons.
        m_choosers[e.edge] = std::make_unique<PSOChooserCtrl>(*this, true, e.edge == BandingSide::Right);
}

DetailedBandingPg::~DetailedBandingPg()
{
    DestroyWindow();
}

BOOL DetailedBandingPg::Create(CWnd* parent, const CRect& rect)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD, rect, parent, 0))
        return FALSE;
    const int w = rect.Width();
    const int h = rect.Height();
    CFont* font = &UIResources::Instance()->GetGuiFont();
    if (!m_label.Create(GetResourceText(3043), WS_CHILD | WS_VISIBLE, CRect(10, 8, w - 10, 8 + LabelHeight),
                        this, LabelId))
        return FALSE;
    m_label.SetFont(font);
    const int top = LabelHeight + FirstChooserGap;
    const int r = std::max(1, (h - top) / Rows);
    int y = top;
    for (const Edge& e : Edges)
    {
        CStatic& label = m_edgeLabels[e.edge];
        if (!label.Create(GetResourceText(e.text), WS_CHILD | WS_VISIBLE,
                          CRect(4, y, 4 + w - EdgeLabelMargin, y + 20), this, e.labelId))
            return FALSE;
        label.SetFont(font);
        if (!m_choosers[e.edge]->Create(CPoint(w - ChooserMargin, y), this, e.chooserId))
            return FALSE;
        y += r;
    }
    m_choosers[BandingSide::Front]->SetTips(GetResourceText(51), GetResourceText(3049), GetResourceText(3050),
                                            GetResourceText(3051), CString());
    return TRUE;
}

int DetailedBandingPg::EdgeOfChooser(const PSOChooserCtrl& chooser) const
{
    for (const Edge& e : Edges)
        if (m_choosers[e.edge].get() == &chooser && e.edge != BandingSide::Right)
            return e.edge;
    return BandingSide::Right;
}

void DetailedBandingPg::EnableControls(bool enable)
{
    const BOOL on = enable ? TRUE : FALSE;
    m_label.EnableWindow(on);
    for (CStatic& label : m_edgeLabels)
        label.EnableWindow(on);
    for (auto& chooser : m_choosers)
        chooser->Enable(enable);
}

// The editor asks whether the parts may be edited itself, so the user is asked once.
void DetailedBandingPg::OnModeChosen(PSOChooserCtrl& chooser, int mode)
{
    m_editor.SetEdgeMode(EdgeOfChooser(chooser), mode);
}

void DetailedBandingPg::OnMaterialChosen(PSOChooserCtrl& chooser, const CString& description)
{
    m_editor.SetEdgeMaterial(EdgeOfChooser(chooser), description);
}

void DetailedBandingPg::OnToggled(PSOChooserCtrl& chooser)
{
    if (m_editor.CanEdit())
        m_editor.OnEdgeToggled(EdgeOfChooser(chooser));
    else
        chooser.Redisplay();
}

bool DetailedBandingPg::IsLocked() const
{
    return m_editor.IsProjectLocked();
}
