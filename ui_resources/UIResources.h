#pragma once

#include "platform/ui/CGdiObject.h"
#include "ui_resources/UIResourcesBase.h"

#include <memory>

// UI: user interface. The one program-wide set of fonts and pens, made from the user's font and
// colour preferences on first use and remade when those preferences change. UI thread only.
class UIResources : public UIResourcesBase
{
    struct Token
    {
    };

public:
    // Banding kinds as GetBandingColor takes them.
    static constexpr int PrimaryBanding = 1;
    static constexpr int SecondaryBanding = 2;

    explicit UIResources(Token);

    // The one instance, made on first use; the first call also makes it the program-wide
    // UIResourcesBase (GetSharedUIResourcesBase).
    static std::shared_ptr<UIResources> Instance();
    // The colour preference of a banding kind (primary, secondary, anything else).
    static COLORREF GetBandingColor(int bandingKind);

    CFont& GetGuiFont() { return m_guiFont; }
    CFont& GetMainTabFont() { return m_mainTabFont; }
    CFont& GetSmallVerdanaFont() { return m_smallVerdanaFont; }
    CFont& GetDiagramFont() { return m_diagramFont; }
    CFont& GetDiagramStatsFont() { return m_diagramStatsFont; }
    CFont& GetGridFont() override { return m_gridFont; }
    CFont& GetGridBoldFont() { return m_gridBoldFont; }
    CFont& GetGridItalicFont() override { return m_gridItalicFont; }
    // Points.
    float GetDiagramFontSize() const { return m_diagramFontSize; }
    float GetGridFontSize() const { return m_gridFontSize; }

    CPen& GetLightPen1() { return m_lightPen1; }
    CPen& GetPrimaryBandingPen() { return m_primaryBandingPen; }
    CPen& GetSecondaryBandingPen() { return m_secondaryBandingPen; }
    CPen& GetOtherBandingPen() { return m_otherBandingPen; }
    CPen& GetDarkPen() { return m_darkPen; }
    CPen& GetLightPen2() { return m_lightPen2; }

    void RefreshBandingPens() override;
    // Makes the diagram, diagram statistics and grid fonts again from the preferences.
    void ReloadFonts();

private:
    CFont m_guiFont;
    CFont m_mainTabFont;
    CFont m_smallVerdanaFont;
    CFont m_diagramFont;
    CFont m_diagramStatsFont;
    float m_diagramFontSize = 8.0F;
    CFont m_gridFont;
    CFont m_gridBoldFont;
    CFont m_gridItalicFont;
    float m_gridFontSize = 8.5F;
    CPen m_lightPen1;
    CPen m_primaryBandingPen;
    CPen m_secondaryBandingPen;
    CPen m_otherBandingPen;
    CPen m_darkPen;
    CPen m_lightPen2;
};
