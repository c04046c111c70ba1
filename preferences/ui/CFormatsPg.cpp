/*
 * Shows the chosen font faces, text sizes and one colour, and stores them again on OK.
 * DoDataExchange binds the combo boxes to members, and OnInitDialog can add entries to them only
 * after its base call has done that binding. The lists are filled first and the stored values
 * selected afterwards. On OK the control contents are gathered in a FontChoice, and only its
 * StoreInto touches the settings.
 */
#include "preferences/ui/CFormatsPg.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/QtConvert.h"
#include "preferences/FontChoice.h"

#include <QFontDatabase>

#include <algorithm>
#include <utility>

namespace
{
constexpr int IDC_LISTS_GROUP = 67;
constexpr int IDC_LAYOUTS_GROUP = 472;
constexpr int IDC_SMALL_LABEL = 157;
constexpr int IDC_BOLD_DIMS_LABEL = 158;
constexpr int IDC_BOLD_COLOR_LABEL = 159;
constexpr DWORD DefaultBoldPartColor = 0x808080;

// Both ends are included: from 8 to 12 gives the entries 8, 9, 10, 11 and 12.
void FillSizes(CComboBox& box, int from, int to)
{
    for (int points = from; points <= to; ++points)
    {
        CString text;
        text.Format(L"%d", points);
        box.AddString(text);
    }
}

// The first entry that begins with the face, ignoring case; none when there is none.
void SelectFace(CComboBox& box, const CString& face)
{
    // FindString returns -1 when nothing matches, so a face that is not installed clears the
    // selection just as an empty one does.
    box.SetCurSel(face.IsEmpty() ? -1 : box.FindString(-1, face));
}

// Gives an empty string when no entry is selected; the index check keeps -1 from reaching
// GetLBText.
CString SelectedText(CComboBox& box)
{
    CString text;
    if (box.GetCurSel() >= 0)
        box.GetLBText(box.GetCurSel(), text);
    return text;
}
} // namespace

CDialogTemplate CFormatsPg::MakeTemplate()
{
    const DWORD faceList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    // CBS_DROPDOWN lets the user type a size that is not listed. CBS_SORT is left out on purpose:
    // sorted as text, 10 would come before 8.
    const DWORD sizeBox = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
    CDialogTemplate t = PageTemplate(L"Fonts");
    t.items = {
        dlg::GroupBox(L"Lists", IDC_LISTS_GROUP, 7, 7, 276, 34),
        dlg::ComboBox(IDC_GRID_FACE, 15, 20, 170, 120, faceList),
        dlg::ComboBox(IDC_GRID_SIZE, 195, 20, 40, 80, sizeBox),
        dlg::GroupBox(L"Layout Diagrams", IDC_LAYOUTS_GROUP, 7, 48, 276, 110),
        dlg::ComboBox(IDC_DIAGRAM_FACE, 15, 61, 170, 120, faceList),
        dlg::ComboBox(IDC_DIAGRAM_SIZE, 195, 61, 40, 80, sizeBox),
        dlg::LText(L"For very small parts:", IDC_SMALL_LABEL, 15, 84, 170, 8),
        dlg::ComboBox(IDC_SMALL_SIZE, 195, 82, 40, 80, sizeBox),
        dlg::LText(L"For dimensions when bold diagram style is used:", IDC_BOLD_DIMS_LABEL, 15, 105, 178, 8),
        dlg::ComboBox(IDC_BOLD_DIMS_SIZE, 195, 103, 40, 80, sizeBox),
        dlg::LText(L"Color of part number in bold diagram style:", IDC_BOLD_COLOR_LABEL, 15, 128, 178, 8),
    };
    return t;
}

CFormatsPg::CFormatsPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
}

std::vector<CString> CFormatsPg::InstalledFaces()
{
    std::vector<CString> faces;
    // A family is dropped only if it covers Symbol and not Latin. One with both stays, and so does
    // one with neither, such as a Greek-only family.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol) ||
            QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
            faces.push_back(pkui::FromQString(family));
    // unique removes only equal neighbours, so the sort has to come first.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

void CFormatsPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID_FACE, m_gridFace);
    DDX_Control(pDX, IDC_DIAGRAM_FACE, m_diagramFace);
    // This order fixes the meaning of each index in m_sizes: 0 lists, 1 diagrams, 2 small parts, 3
    // bold dimensions. The FillSizes calls in OnInitDialog rely on it.
    const int sizes[] = {IDC_GRID_SIZE, IDC_DIAGRAM_SIZE, IDC_SMALL_SIZE, IDC_BOLD_DIMS_SIZE};
    for (size_t i = 0; i < m_sizes.size(); ++i)
        DDX_Control(pDX, sizes[i], m_sizes[i]);
}

BOOL CFormatsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts({{IDC_LISTS_GROUP, 4701},
              {IDC_LAYOUTS_GROUP, 4700},
              {IDC_SMALL_LABEL, 4702},
              {IDC_BOLD_DIMS_LABEL, 197},
              {IDC_BOLD_COLOR_LABEL, 206}});
    {
        // The braces end the wait cursor as soon as the fonts are listed.
        CWaitCursor wait;
        for (const CString& face : InstalledFaces())
        {
            m_gridFace.AddString(face);
            m_diagramFace.AddString(face);
        }
    }
    SelectFace(m_gridFace, m_settings.GetText(GeneralSettings::GridFace));
    SelectFace(m_diagramFace, m_settings.GetText(GeneralSettings::DiagramFace));
    constexpr int smallest = 6;
    constexpr int listLargest = 12;
    constexpr int smallLargest = 10;
    constexpr int listSmallest = 8;
    FillSizes(m_sizes[0], listSmallest, listLargest);
    FillSizes(m_sizes[1], smallest, listLargest);
    FillSizes(m_sizes[2], smallest, smallLargest);
    FillSizes(m_sizes[3], smallest, smallLargest);
    const std::pair<int, int> sizes[] = {{IDC_GRID_SIZE, GeneralSettings::GridHeight},
                                         {IDC_DIAGRAM_SIZE, GeneralSettings::DiagramHeight},
                                         {IDC_SMALL_SIZE, GeneralSettings::SmallPartsHeight},
                                         {IDC_BOLD_DIMS_SIZE, GeneralSettings::BoldDiagramDimsHeight}};
    // The size is set as text instead of by selecting an entry, so a stored size outside the
    // listed range still shows.
    for (const auto& [control, field] : sizes)
        SetDlgItemText(control, FontChoice::SizeText(m_settings.GetInt(field)));
    // The colour button is not in the template but made here. Its middle, at 132, lines up with
    // that of its label, which starts at 128 and is 8 high.
    MakeColorPicker(m_boldColor, IDC_BOLD_COLOR, CRect(195, 125, 235, 139),
                    static_cast<DWORD>(m_settings.GetInt(GeneralSettings::BoldPartColor)),
                    DefaultBoldPartColor);
    return TRUE;
}

void CFormatsPg::OnOK()
{
    FontChoice choice;
    choice.gridFace = SelectedText(m_gridFace);
    choice.diagramFace = SelectedText(m_diagramFace);
    // Sizes are read as text because the user may have typed them; no range is checked here.
    GetDlgItemText(IDC_GRID_SIZE, choice.gridSize);
    GetDlgItemText(IDC_DIAGRAM_SIZE, choice.diagramSize);
    GetDlgItemText(IDC_SMALL_SIZE, choice.smallPartsSize);
    GetDlgItemText(IDC_BOLD_DIMS_SIZE, choice.boldDimsSize);
    choice.boldPartColor = m_boldColor.GetColor();
    choice.StoreInto(m_settings);
}
