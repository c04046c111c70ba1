/*
 * Edits a colour and a pattern for each of five rows and shows a live sample beside them. Parallel
 * tables, indexed by row, tie each row to its controls, settings, defaults and position.
 * OnInitDialog creates the pickers and previews, and EnableWaste then sets their state; later
 * clicks reach EnableWaste or Repaint through handlers set in the constructor. Previews read the
 * pickers whenever they paint, and the settings change only in OnOK.
 */
#include "preferences/ui/CShadingPg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "preferences/FillPattern.h"

#include <vector>

namespace
{
using G = GeneralSettings;
constexpr int IDC_PARTS_GROUP = 481;
constexpr int IDC_WASTE_GROUP = 485;
constexpr int IDC_WASTE_SCREEN_LABEL = 486;
constexpr int IDC_WASTE_PRINTED_LABEL = 487;
// This and the following row tables share one order with the id arrays in the class: rows 0 to 2
// are parts, 3 and 4 waste. A row moved in one must move in all of them.
constexpr int RowLabels[CShadingPg::RowCount] = {482, 483, 484, IDC_WASTE_SCREEN_LABEL,
                                                 IDC_WASTE_PRINTED_LABEL};
constexpr int RowLabelTexts[CShadingPg::RowCount] = {4728, 4732, 4731, 4729, 4734};
constexpr int ColorFields[CShadingPg::RowCount] = {
    G::NormalPartColor, G::SelectedPartColor, G::PrintedPartColor, G::ScreenWasteColor, G::PrintedWasteColor};
constexpr int PatternFields[CShadingPg::RowCount] = {G::NormalPartPattern, G::SelectedPartPattern,
                                                     G::PrintedPartPattern, G::ScreenWastePattern,
                                                     G::PrintedWastePattern};
// Colours are COLORREF values with blue in the high byte: 0xFEDCD3 is red D3, green DC, blue FE, a
// light blue.
constexpr DWORD DefaultColors[CShadingPg::RowCount] = {0xFEDCD3, 0xCAFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080};
constexpr int DefaultPatterns[CShadingPg::RowCount] = {FillPattern::Solid, FillPattern::Solid,
                                                       FillPattern::Solid, FillPattern::Solid,
                                                       FillPattern::DownDiagonal};
// The first three rows lie in the parts box, which spans 7 to 75, and the last two in the waste
// box, from 80 to 155, below its radio buttons.
constexpr int RowY[CShadingPg::RowCount] = {20, 38, 56, 118, 136};
constexpr int WasteRows[] = {3, 4};
// Must agree with WasteRows: one decides which pickers are disabled, the other which previews go
// blank.
constexpr int FirstWasteRow = 3;
constexpr int ColorX = 100;
constexpr int PatternX = 145;
constexpr int PreviewX = 200;
constexpr int PickerWidth = 40;
constexpr int PreviewWidth = 70;
constexpr int RowHeight = 14;
constexpr int PatternPopupStyle = 16 + 4;
} // namespace

CDialogTemplate CShadingPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Shading");
    t.items = {
        dlg::GroupBox(L"Parts", IDC_PARTS_GROUP, 7, 7, 276, 68),
        dlg::GroupBox(L"Waste", IDC_WASTE_GROUP, 7, 80, 276, 75),
        dlg::AutoRadioButton(L"Show material grain direction in waste area.", IDC_SHOW_GRAIN, 15, 92, 260, 10,
                             WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Shade waste area using these settings:", IDC_SHADE_WASTE, 15, 104, 260, 10),
    };
    // The offset of 3 centres the label in its row: 3 above, 8 of text and 3 below make the row
    // height of 14.
    for (int row = 0; row < RowCount; ++row)
        t.items.push_back(dlg::LText(L"", RowLabels[row], 15, RowY[row] + 3, 80, 8));
    return t;
}

CShadingPg::CShadingPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
    for (const int radio : {IDC_SHOW_GRAIN, IDC_SHADE_WASTE})
        ON_BN_CLICKED(radio, [this] { EnableWaste(); });
    for (int row = 0; row < RowCount; ++row)
    {
        // The row is captured by value, because the loop variable is gone when a click arrives.
        auto repaint = [this, row] { Repaint(row); };
        ON_BN_CLICKED(ColorIds[row], repaint);
        ON_BN_CLICKED(PatternIds[row], repaint);
    }
}

BOOL CShadingPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts(
        {{IDC_PARTS_GROUP, 4730}, {IDC_WASTE_GROUP, 4733}, {IDC_SHOW_GRAIN, 278}, {IDC_SHADE_WASTE, 279}});
    Check(m_settings.GetBool(G::ShowGrain) ? IDC_SHOW_GRAIN : IDC_SHADE_WASTE, true);
    std::vector<DWORD> patterns;
    std::vector<CString> names;
    // Values and names are added in pairs, so the same index in both means the same pattern.
    for (const FillPattern::Named& named : FillPattern::Names)
    {
        patterns.push_back(static_cast<DWORD>(named.pattern));
        names.push_back(GetResourceText(named.textId));
    }
    for (int row = 0; row < RowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        SetDlgItemText(RowLabels[row], GetResourceText(RowLabelTexts[row]));
        MakeColorPicker(m_colors[index], ColorIds[row],
                        CRect(ColorX, RowY[row], ColorX + PickerWidth, RowY[row] + RowHeight),
                        static_cast<DWORD>(m_settings.GetInt(ColorFields[row])), DefaultColors[row]);
        CRect place(PatternX, RowY[row], PatternX + PickerWidth, RowY[row] + RowHeight);
        // Create needs pixels, while the tables hold dialog units like those of the template.
        MapDialogRect(&place);
        CQRTPatternPickerButton& picker = m_patterns[index];
        picker.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this,
                      static_cast<UINT>(PatternIds[row]));
        CQRTPatternPickerCtrl& popup = picker.GetPatternPickerCtrl();
        popup.SetPopupStyle(PatternPopupStyle);
        popup.SetValues(patterns, names);
        popup.SetDefaultValue(static_cast<DWORD>(DefaultPatterns[row]));
        popup.SetDefaultButtonText(GetResourceText(4727));
        picker.SetPattern(m_settings.GetInt(PatternFields[row]));
        CRect preview(PreviewX, RowY[row], PreviewX + PreviewWidth, RowY[row] + RowHeight);
        MapDialogRect(&preview);
        m_previews[index].Create(nullptr, L"", WS_CHILD | WS_VISIBLE, preview, this,
                                 static_cast<UINT>(PreviewIds[row]));
    }
    // Comes last because it enables or disables the waste pickers and hands every preview its
    // sources, so all of these windows must exist by now.
    EnableWaste();
    return TRUE;
}

void CShadingPg::EnableWaste()
{
    const bool shaded = !Checked(IDC_SHOW_GRAIN);
    for (const int row : WasteRows)
    {
        m_colors[static_cast<size_t>(row)].EnableWindow(shaded ? TRUE : FALSE);
        m_patterns[static_cast<size_t>(row)].EnableWindow(shaded ? TRUE : FALSE);
        Enable(RowLabels[row], shaded);
    }
    // All rows are refreshed, not just the waste: the call from OnInitDialog is also what first
    // connects the part previews to their pickers.
    for (int row = 0; row < RowCount; ++row)
        Repaint(row);
}

void CShadingPg::Repaint(int row)
{
    const auto index = static_cast<size_t>(row);
    // With the grain shown the waste previews stay blank.
    const bool shown = row < FirstWasteRow || !Checked(IDC_SHOW_GRAIN);
    m_previews[index].Show(&m_colors[index], &m_patterns[index], shown);
}

CRect CShadingPg::GetPreviewRect(int row) const
{
    CRect rect;
    m_previews[static_cast<size_t>(row)].GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, so they are converted to the page's own.
    ScreenToClient(&rect);
    return rect;
}

// Keeps pointers, not copies, so both controls must outlive the preview's use of them. As OnPaint
// asks them for their current values, a repaint is enough to show a new choice.
void ShadingPreview::Show(const COXColorPickerButton* color, const CQRTPatternPickerButton* pattern,
                          bool shown)
{
    m_color = color;
    m_pattern = pattern;
    m_shown = shown;
    if (m_hWnd)
        Invalidate(TRUE);
}

void ShadingPreview::OnPaint()
{
    // Made before the early return, since it is CPaintDC that marks the area as painted; without
    // it the window would keep being asked to paint.
    CPaintDC dc(this);
    if (!m_shown || !m_color || !m_pattern)
        return;
    CRect rect;
    GetClientRect(&rect);
    CBrush black(0x000000);
    dc.FrameRect(rect, &black);
    rect.DeflateRect(1, 1);
    CQRTPatternPickerCtrl::FillPattern(&dc, rect, m_pattern->GetPattern(), m_color->GetColor());
}

void CShadingPg::OnOK()
{
    // Waste rows are stored even while the grain is shown, so their colours and patterns are still
    // there when shading is chosen again.
    for (int row = 0; row < RowCount; ++row)
    {
        const auto index = static_cast<size_t>(row);
        m_settings.Set(ColorFields[row], static_cast<int>(m_colors[index].GetColor()));
        m_settings.Set(PatternFields[row], m_patterns[index].GetPattern());
    }
    m_settings.Set(G::ShowGrain, Checked(IDC_SHOW_GRAIN));
}
