#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/uikit/COXColorPickerButton.h"
#include "preferences/ui/PrefsPage.h"

#include <array>
#include <vector>

// Pg: page. The fonts of the lists and of the layout diagrams, and the colour of part numbers in
// the bold diagram style.
class CFormatsPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 536;
    static constexpr int TitleTextId = 4666;
    static constexpr int IDC_GRID_FACE = 431;
    static constexpr int IDC_GRID_SIZE = 432;
    static constexpr int IDC_DIAGRAM_FACE = 38;
    static constexpr int IDC_DIAGRAM_SIZE = 40;
    static constexpr int IDC_SMALL_SIZE = 41;
    static constexpr int IDC_BOLD_DIMS_SIZE = 42;
    static constexpr int IDC_BOLD_COLOR = 32217;

    explicit CFormatsPg(GeneralSettings& settings);

    static CDialogTemplate MakeTemplate();
    // The installed font faces, each once, sorted; symbol fonts left out.
    static std::vector<CString> InstalledFaces();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CComboBox m_gridFace;
    CComboBox m_diagramFace;
    std::array<CComboBox, 4> m_sizes;
    COXColorPickerButton m_boldColor;
};
