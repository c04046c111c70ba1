/*
 * Composes the DXF text of one layout diagram. The constructor turns the part records into
 * geometry objects and the project texts into summary lines; Compose then lets each step append to
 * one string, in the order the format needs: header section, stock sheet, parts with their labels,
 * summary, end. The steps depend on that order, as EntitiesSectionStart opens a section that only
 * EndText closes. Y grows upwards from the sheet's lower edge at 0, so the summary is placed at
 * negative heights.
 */
#include "export/DxfFileWriter.h"

#include "diagrams/LayoutGeometry.h"
#include "export/DxfEntities.h"
#include "export/DxfNumber.h"
#include "export/DxfPartGeometry.h"
#include "project/CMilledPart.h"

namespace
{
constexpr double LabelOffsetInches = 0.5;
constexpr double TextHeightInches = 1.8;
constexpr double SummaryXInches = 2.0;
// The distance from one line to the next; with a text height of 1.8 it leaves 0.8 inches between
// lines.
constexpr double SummaryLineInches = 2.6;
constexpr int SummaryGapLines = 3;

constexpr int TypeCode = 0;
constexpr int TextCode = 1;
constexpr int NameCode = 2;
constexpr int LayerCode = 8;
constexpr int VariableCode = 9;
constexpr int HeightCode = 40;
constexpr int IntegerCode = 70;
constexpr const wchar_t* UnitsVariable = L"$INSUNITS";
constexpr size_t ProjectTextCount = 4;

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

// The preserved header without its own unit variable, which would contradict ours.
void AppendHeaderWithoutUnits(std::wstring& text, const CString& header)
{
    std::vector<std::wstring> lines;
    const std::wstring& all = header.str();
    // A line feed at the very end does not produce an empty last line, so the lines keep falling
    // into pairs.
    for (size_t start = 0; start < all.size();)
    {
        const size_t end = all.find(L'\n', start);
        lines.push_back(all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
    {
        // Trimmed copies serve the comparison only; the lines themselves are passed on as they
        // were.
        CString code(lines[i]);
        CString value(lines[i + 1]);
        if (code.Trim() == L"9" && value.Trim() == UnitsVariable)
        {
            // The variable's value pair goes with it.
            i += 2;
            continue;
        }
        text += lines[i];
        text += L'\n';
        text += lines[i + 1];
        text += L'\n';
    }
}
} // namespace

// Works on a clone, so the part's own outline is unchanged and can be placed again elsewhere. The
// turn is worked out from the part's own width and length, so it comes before the shift; turning
// afterwards would swing the corner's offset round as well.
DxfDrawing PlaceDxfOutline(const DxfDrawing& outline, int turnCode, const CDimension& width,
                           const CDimension& length, const Dxf::DxfPoint2D& corner)
{
    DxfDrawing placed = outline.Clone();
    placed.RotateAll(DxfRotation(turnCode, width, length));
    placed.TranslateAll(corner);
    return placed;
}

std::shared_ptr<IPartGeometry> MakePartGeometry(const PartGeometryRecord& record)
{
    const DimensionRect rect{record.Left, record.Top, record.Right, record.Bottom};
    // Falls back to the plain rectangle when the record does not ask for the outline or has no
    // part to take it from.
    if (!record.UsesOutline || !record.Part)
        return std::make_shared<SimplePartGeometry>(rect, record.Label);
    const CMilledPart& part = *record.Part;
    // The outline starts inside the rectangle by the allowance: Left 10, Bottom 20 and an
    // allowance of 0.25 put its corner at 10.25, 20.25.
    const Dxf::DxfPoint2D corner{record.Left + record.Allowance, record.Bottom + record.Allowance};
    return std::make_shared<DxfPartGeometry>(rect, record.Label,
                                             PlaceDxfOutline(part.GetDxfOutline(), record.OutlineTurn,
                                                             part.GetFinalCutWidth(),
                                                             part.GetFinalCutLength(), corner));
}

PartGeometries MakePartGeometries(const LayoutGeometryDTO& diagram)
{
    PartGeometries parts;
    parts.reserve(diagram.PartGeometries.size());
    for (const auto& record : diagram.PartGeometries)
        parts.push_back(MakePartGeometry(record));
    return parts;
}

CString DxfTextHeight()
{
    return FormatDxfNumber(Inches(TextHeightInches));
}

// The type pair must come first, because a DXF entity runs from its 0 group to the next one. Each
// line break character in the value becomes one space, so a carriage return with a line feed gives
// two.
void AppendTextEntity(std::wstring& text, const CString& value, const CString& layer, const CDimension& x,
                      const CDimension& y)
{
    Dxf::AppendDxfGroup(text, TypeCode, L"TEXT");
    Dxf::AppendDxfGroup(text, LayerCode, DxfLayerOrDefault(layer));
    Dxf::AppendDxfPoint(text, x, y);
    Dxf::AppendDxfGroup(text, HeightCode, Inches(TextHeightInches));
    // A line break inside a value would be read as the next pair.
    CString oneLine = value;
    oneLine.Replace(L'\r', L' ');
    oneLine.Replace(L'\n', L' ');
    Dxf::AppendDxfGroup(text, TextCode, oneLine);
}

// Moves yInches down by one line for each text and leaves it at the next free line, so that blocks
// written one after another do not overlap. Three lines starting at -7.8 stand at -7.8, -10.4 and
// -13.0 and leave -15.6.
void TextLinesToDxf(std::wstring& text, const std::vector<CString>& lines, const CString& layer,
                    const CDimension& x, double& yInches)
{
    for (const CString& line : lines)
    {
        AppendTextEntity(text, line, layer, x, Inches(yInches));
        yInches -= SummaryLineInches;
    }
}

void AppendLabelText(std::wstring& text, const IPartGeometry& geometry, const DxfSettings& settings)
{
    AppendTextEntity(text, geometry.GetLabel(), settings.LabelsLayer,
                     geometry.GetX() + Inches(LabelOffsetInches),
                     geometry.GetY() + Inches(LabelOffsetInches));
}

DxfFileWriter::DxfFileWriter(const LayoutGeometryDTO& diagram, const std::vector<CString>& projectTexts,
                             const DxfSettings& settings, bool hideLayoutDupes)
    : m_diagram(diagram), m_parts(MakePartGeometries(diagram)), m_settings(settings),
      m_hideLayoutDupes(hideLayoutDupes)
{
    SetSummaryLines(projectTexts);
}

// Makes three lines of up to four texts by joining the first two. Missing texts stay empty and
// further ones are ignored: "A", "B", "C" give "A   B", "C" and an empty line.
void DxfFileWriter::SetSummaryLines(const std::vector<CString>& projectTexts)
{
    CString texts[ProjectTextCount];
    for (size_t i = 0; i < ProjectTextCount && i < projectTexts.size(); ++i)
        texts[i] = projectTexts[i];
    m_summaryLines = {texts[0] + L"   " + texts[1], texts[2], texts[3]};
}

CString DxfFileWriter::Compose() const
{
    std::wstring text;
    ComposeInto(text);
    return CString(text);
}

void DxfFileWriter::ComposeInto(std::wstring& text) const
{
    // Room for the usual text, so the file is not copied each time it outgrows its buffer.
    constexpr size_t BytesPerPart = 640;
    constexpr size_t BytesForTheRest = 8192;
    // reserve counts characters: ten parts ask for 8192 + 6400 = 14592 beyond the text already
    // there. It is only an estimate, and longer text still fits.
    text.reserve(text.size() + BytesForTheRest + BytesPerPart * m_parts.size());
    HeaderSectionText(text);
    EntitiesSectionStart(text);
    SubstrateText(text);
    PartsText(text);
    SummaryText(text);
    EndText(text);
}

void DxfFileWriter::HeaderSectionText(std::wstring& text) const
{
    Dxf::AppendDxfGroup(text, TypeCode, L"SECTION");
    Dxf::AppendDxfGroup(text, NameCode, L"HEADER");
    // The numbers are in the display unit; saying so lets every reader scale them right.
    Dxf::AppendDxfGroup(text, VariableCode, UnitsVariable);
    Dxf::AppendDxfGroup(text, IntegerCode, CString(std::to_wstring(InsUnitsCode(DisplayDxfUnit()))));
    if (m_settings.UseImportedPartsDxf && m_settings.PreserveImportedHeader)
    {
        // Only the first part that has an imported header supplies one; several headers would
        // repeat the same variables with conflicting values.
        for (const auto& part : m_parts)
        {
            const CString header = part->GetDxfHeader();
            if (header.IsEmpty())
                continue;
            AppendHeaderWithoutUnits(text, header);
            break;
        }
    }
    Dxf::AppendDxfGroup(text, TypeCode, L"ENDSEC");
}

void DxfFileWriter::EntitiesSectionStart(std::wstring& text) const
{
    Dxf::AppendDxfGroup(text, TypeCode, L"SECTION");
    Dxf::AppendDxfGroup(text, NameCode, L"ENTITIES");
}

void DxfFileWriter::SubstrateText(std::wstring& text) const
{
    if (!m_settings.IncludeSubstrate)
        return;
    // The order is left, top, right, bottom. A sheet of Width 96 and Height 48 therefore runs from
    // 0, 0 at the lower left to 96, 48 at the upper right.
    const DimensionRect stock{CDimension(), m_diagram.Height, m_diagram.Width, CDimension()};
    AppendRectanglePolyline(text, stock, m_settings.SubstrateLayer, m_settings.SubstrateColor);
}

void DxfFileWriter::PartsText(std::wstring& text) const
{
    for (const auto& part : m_parts)
    {
        part->AppendDxfEntities(text, m_settings);
        if (m_settings.IncludeLabels)
            AppendLabelText(text, *part, m_settings);
    }
}

void DxfFileWriter::SummaryText(std::wstring& text) const
{
    if (!m_settings.IncludeSummary)
        return;
    const CDimension x = Inches(SummaryXInches);
    // Starts three lines below the sheet's lower edge, at -7.8 inches. The same variable runs
    // through all the blocks, so the captions move up when the quantity line is left out.
    double y = -SummaryGapLines * SummaryLineInches;
    TextLinesToDxf(text, m_summaryLines, m_settings.SummaryLayer, x, y);
    if (m_hideLayoutDupes)
        TextLinesToDxf(text, {m_diagram.QuantityCaption}, m_settings.SummaryLayer, x, y);
    TextLinesToDxf(text, m_diagram.CaptionLines, m_settings.SummaryLayer, x, y);
}

// Closes the ENTITIES section before ending the file. Both pairs are needed to read the file back:
// SplitSections fails when either is missing.
void DxfFileWriter::EndText(std::wstring& text) const
{
    Dxf::AppendDxfGroup(text, TypeCode, L"ENDSEC");
    Dxf::AppendDxfGroup(text, TypeCode, L"EOF");
}
