#pragma once

#include "export/DxfSettings.h"
#include "export/IPartGeometry.h"
#include "project/DxfDrawing.h"

#include <memory>
#include <string>
#include <vector>

struct LayoutGeometryDTO;
struct PartGeometryRecord;

using PartGeometries = std::vector<std::shared_ptr<IPartGeometry>>;

// The geometries of a diagram's parts: a part whose outline fits its final-cut size carries the
// outline turned and moved to its place, any other part its rectangle.
PartGeometries MakePartGeometries(const LayoutGeometryDTO& diagram);
std::shared_ptr<IPartGeometry> MakePartGeometry(const PartGeometryRecord& record);
// A clone of the outline turned by the code over the part's final-cut width and length and moved
// to the corner.
DxfDrawing PlaceDxfOutline(const DxfDrawing& outline, int turnCode, const CDimension& width,
                           const CDimension& length, const Dxf::DxfPoint2D& corner);

// The DXF text of one exported layout diagram: a HEADER naming the unit of the numbers (with an
// imported outline's header when asked), and the ENTITIES: stock, parts, labels and summary.
class DxfFileWriter
{
public:
    DxfFileWriter(const LayoutGeometryDTO& diagram, const std::vector<CString>& projectTexts,
                  const DxfSettings& settings, bool hideLayoutDupes);

    CString Compose() const;
    void ComposeInto(std::wstring& text) const;

    void HeaderSectionText(std::wstring& text) const;
    void EntitiesSectionStart(std::wstring& text) const;
    void SubstrateText(std::wstring& text) const;
    void PartsText(std::wstring& text) const;
    void SummaryText(std::wstring& text) const;
    void EndText(std::wstring& text) const;

    // Four project texts make three lines: the first and second joined by three blanks, then the
    // third and the fourth.
    void SetSummaryLines(const std::vector<CString>& projectTexts);
    const std::vector<CString>& GetSummaryLines() const { return m_summaryLines; }

private:
    const LayoutGeometryDTO& m_diagram;
    PartGeometries m_parts;
    std::vector<CString> m_summaryLines;
    DxfSettings m_settings;
    bool m_hideLayoutDupes;
};

void AppendTextEntity(std::wstring& text, const CString& value, const CString& layer, const CDimension& x,
                      const CDimension& y);
// Each line one TEXT entity, y lowered by the line distance after every line.
// y in inches, so that many lines do not add up rounding.
void TextLinesToDxf(std::wstring& text, const std::vector<CString>& lines, const CString& layer,
                    const CDimension& x, double& yInches);
void AppendLabelText(std::wstring& text, const IPartGeometry& geometry, const DxfSettings& settings);
CString DxfTextHeight();
