/*
 * Writes a placed part as DXF entity text, either as a closed rectangle or as the entities of an
 * imported outline. Each part class does the work in its AppendDxfEntities, which adds to the
 * caller's string, while GetDxfEntities runs it on an empty string and returns the result. The
 * settings come in with each call, so a part holds no export options of its own.
 */
#include "export/DxfEntities.h"
#include "export/DxfPartGeometry.h"
#include "export/DxfSettings.h"

namespace
{
constexpr int TypeCode = 0;
constexpr int LinetypeCode = 6;
constexpr int LayerCode = 8;
constexpr int ColorCode = 62;
constexpr int FollowsCode = 66;
constexpr int FlagsCode = 70;
constexpr const wchar_t* ClosedFlag = L"1";
constexpr const wchar_t* Continuous = L"CONTINUOUS";
} // namespace

void AppendRectanglePolyline(std::wstring& text, const DimensionRect& rect, const CString& layerSetting,
                             const CString& color)
{
    using Dxf::AppendDxfGroup;
    // Settings come from a text file the user may edit: a layer that would break the pairs goes
    // to the standard layer, a colour that is no colour number is left out.
    const CString layer = DxfLayerOrDefault(layerSetting);
    AppendDxfGroup(text, TypeCode, L"POLYLINE");
    AppendDxfGroup(text, LayerCode, layer);
    AppendDxfGroup(text, LinetypeCode, Continuous);
    if (IsValidDxfColor(color))
        AppendDxfGroup(text, ColorCode, color);
    // In DXF a 1 in this group announces that VERTEX entities follow; the SEQEND at the end closes
    // that list, so the two belong together.
    AppendDxfGroup(text, FollowsCode, L"1");
    Dxf::AppendDxfPoint(text, rect.Left, rect.Bottom);
    AppendDxfGroup(text, FlagsCode, ClosedFlag);
    // Each corner is listed once, because the closed flag already joins the last vertex to the
    // first. With Left 0, Bottom 0, Right 10 and Top 5 the order is (0,0), (10,0), (10,5), (0,5).
    const std::pair<const CDimension*, const CDimension*> corners[] = {{&rect.Left, &rect.Bottom},
                                                                       {&rect.Right, &rect.Bottom},
                                                                       {&rect.Right, &rect.Top},
                                                                       {&rect.Left, &rect.Top}};
    for (const auto& [x, y] : corners)
    {
        AppendDxfGroup(text, TypeCode, L"VERTEX");
        AppendDxfGroup(text, LayerCode, layer);
        Dxf::AppendDxfPoint(text, *x, *y);
    }
    AppendDxfGroup(text, TypeCode, L"SEQEND");
}

CString SimplePartGeometry::GetDxfEntities(const DxfSettings& settings) const
{
    std::wstring text;
    AppendDxfEntities(text, settings);
    return CString(text);
}

void SimplePartGeometry::AppendDxfEntities(std::wstring& text, const DxfSettings& settings) const
{
    AppendRectanglePolyline(text, m_rect, settings.PartsLayer, settings.PartsColor);
}

DxfPartGeometry::DxfPartGeometry(const DimensionRect& rect, const CString& label, const DxfDrawing& outline)
    : SimplePartGeometry(rect, label), m_outline(outline.Clone())
{
}

CString DxfPartGeometry::GetDxfEntities(const DxfSettings& settings) const
{
    std::wstring text;
    AppendDxfEntities(text, settings);
    return CString(text);
}

void DxfPartGeometry::AppendDxfEntities(std::wstring& text, const DxfSettings& settings) const
{
    if (!settings.UseImportedPartsDxf)
    {
        SimplePartGeometry::AppendDxfEntities(text, settings);
        return;
    }
    // The outline's entities are appended as they come; the rectangle, the parts layer and the
    // parts colour play no role on this path.
    text += m_outline.GetEntitiesText().str();
}
