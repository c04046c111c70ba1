/*
 * Declares the preferences page for diagram labels and dimensions, with the control ids its
 * template, loading and saving code share.
 */
#pragma once

#include "foundation/ui/CDimensionEdit.h"
#include "preferences/ui/PrefsPage.h"

// Pg: page. How layout diagrams are labelled and measured.
class LayoutDisplayPrefsPg : public PrefsPage
{
public:
    // Handed to the PrefsPage constructor, which stores it as the page's template id although the
    // template itself comes from MakeTemplate.
    static constexpr UINT TemplateId = 32214;
    static constexpr int TitleTextId = 195;
    // The control ids must stay distinct within the page, including from the label ids kept in the
    // source file.
    static constexpr int IDC_SG_PLAIN = 32201;
    static constexpr int IDC_SG_BOLD = 32199;
    static constexpr int IDC_DL_PLAIN = 32204;
    static constexpr int IDC_DL_BOLD = 32205;
    static constexpr int IDC_COMP_ID = 32206;
    static constexpr int IDC_BANDING_INFO = 32188;
    static constexpr int IDC_ORIGIN = 32207;
    static constexpr int IDC_OUTER_DIMS = 32238;
    static constexpr int IDC_OFFSETS = 32240;
    static constexpr int IDC_ROTATE_DIMS = 33;
    static constexpr int IDC_MIN_SLICE = 32253;
    static constexpr int IDC_AUTO_MANUAL = 32239;

    explicit LayoutDisplayPrefsPg(GeneralSettings& settings);
    // Static because the constructor calls it to build the argument for the base class, before the
    // page exists.
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void EnableSliceControls();

    CDimensionEdit m_minSlice;
};
