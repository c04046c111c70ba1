/*
 * Builds the shared fonts and pens and hands them out through one instance made on demand. The
 * constructor makes everything, using ReloadFonts and RefreshBandingPens for the parts that can be
 * remade later in the same member objects. Faces, preferred sizes and banding colours come through
 * UIPreferences with its fallbacks already applied.
 */
#include "ui_resources/UIResources.h"

#include "foundation/PreferenceIds.h"
#include "ui_resources/PointFonts.h"
#include "ui_resources/UIPreferences.h"

namespace
{
constexpr int MainTabFontSize = 85;
constexpr int SmallVerdanaFontSize = 80;
constexpr int DiagramStatsFontSize = 85;
constexpr wchar_t Verdana[] = L"Verdana";
constexpr float TenthsPerPoint = 10.0F;
constexpr int PenWidth = 5;
constexpr COLORREF LightPenColour = 0xC8C8C8;
constexpr COLORREF DarkPenColour = 0x7878A0;

// A function static is made on first use, so it depends on no start-up order between source files.
std::shared_ptr<UIResourcesBase>& SharedBase()
{
    static std::shared_ptr<UIResourcesBase> base;
    return base;
}

void MakePen(CPen& pen, COLORREF colour)
{
    // The old pen has to go before CreatePen attaches a new one. The CPen object itself stays, so
    // references from the getters remain good after a refresh.
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, PenWidth, colour);
}
}

std::shared_ptr<UIResourcesBase> GetSharedUIResourcesBase()
{
    return SharedBase();
}

UIResources::UIResources(Token)
{
    m_guiFont.CreateStockObject(DEFAULT_GUI_FONT);
    // ReloadFonts leaves this font alone, so it keeps the face read at construction.
    CreatePointFontFromSpec(
        m_mainTabFont, nullptr,
        {UIPreferences::GetFace(PrefId::FontMainTabFace), MainTabFontSize, FW_NORMAL, false});
    CreatePointFontFromSpec(m_smallVerdanaFont, nullptr, {Verdana, SmallVerdanaFontSize, FW_NORMAL, false});
    ReloadFonts();
    MakePen(m_lightPen1, LightPenColour);
    RefreshBandingPens();
    MakePen(m_darkPen, DarkPenColour);
    MakePen(m_lightPen2, LightPenColour);
}

std::shared_ptr<UIResources> UIResources::Instance()
{
    static std::shared_ptr<UIResources> instance;
    if (!instance)
    {
        instance = std::make_shared<UIResources>(Token{});
        // Both pointers share ownership of one object. SharedBase never makes one itself, so code
        // that needs it non-null relies on Instance having run.
        SharedBase() = instance;
    }
    return instance;
}

COLORREF UIResources::GetBandingColor(int bandingKind)
{
    int prefId = PrefId::BandingOtherColor;
    if (bandingKind == PrimaryBanding)
        prefId = PrefId::BandingPrimaryColor;
    else if (bandingKind == SecondaryBanding)
        prefId = PrefId::BandingSecondaryColor;
    return static_cast<COLORREF>(UIPreferences::GetColour(prefId));
}

void UIResources::RefreshBandingPens()
{
    MakePen(m_primaryBandingPen, GetBandingColor(PrimaryBanding));
    MakePen(m_secondaryBandingPen, GetBandingColor(SecondaryBanding));
    // Kind 0 matches neither named kind and so gets the other colour.
    MakePen(m_otherBandingPen, GetBandingColor(0));
}

void UIResources::ReloadFonts()
{
    const int diagramSize = UIPreferences::GetFontSize(PrefId::FontDiagramHeight);
    CreatePointFontFromSpec(m_diagramFont, nullptr,
                            {UIPreferences::GetFace(PrefId::FontDiagramFace), diagramSize, FW_NORMAL, false});
    // The preference is in tenths, so 85 is kept as 8.5 points.
    m_diagramFontSize = static_cast<float>(diagramSize) / TenthsPerPoint;
    CreatePointFontFromSpec(
        m_diagramStatsFont, nullptr,
        {UIPreferences::GetFace(PrefId::FontDiagramStatsFace), DiagramStatsFontSize, FW_NORMAL, false});
    // Face and size are read once, so the normal, bold and italic grid fonts agree.
    const CString gridFace = UIPreferences::GetFace(PrefId::FontGridFace);
    const int gridSize = UIPreferences::GetFontSize(PrefId::FontGridHeight);
    CreatePointFontFromSpec(m_gridFont, nullptr, {gridFace, gridSize, FW_NORMAL, false});
    CreatePointFontFromSpec(m_gridBoldFont, nullptr, {gridFace, gridSize, FW_BOLD, false});
    CreatePointFontFromSpec(m_gridItalicFont, nullptr, {gridFace, gridSize, FW_NORMAL, true});
    m_gridFontSize = static_cast<float>(gridSize) / TenthsPerPoint;
}
