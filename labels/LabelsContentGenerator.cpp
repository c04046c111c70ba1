/*
 * Turns the parts of a print source into sheets of labels. The constructor copies the current
 * label settings and converts the sheet's measures to device units once; Generate then walks the
 * parts, has MakeCell build each label and passes every filled sheet on as one row. The counting
 * functions are static and apply the same copy rule, so they can tell whether there is anything to
 * print before a generator exists.
 */
#include "labels/LabelsContentGenerator.h"

#include "foundation/UserPrefsBase.h"
#include "labels/LabelsPrintPage.h"
#include "layouts/IDeviceDriver.h"
#include "printing/IPrintSource.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintRows.h"
#include "project/CMilledPart.h"

#include <algorithm>
#include <memory>

namespace Printing
{
namespace
{
LabelFontDescription Describe(const LabelFont& font)
{
    return {font.face, font.pointSize, font.weight, font.italic};
}

int ScaleInches(const IDeviceDriver& driver, double inches)
{
    return driver.Scale(static_cast<float>(inches));
}

bool OnePerCopyApplies(int mode, bool onePerCopy)
{
    // A part with 5 copies takes 5 labels only when the setting is on and the mode is Dialog;
    // otherwise it takes one.
    return mode == PrintMode::Dialog && onePerCopy;
}
} // namespace

LabelSettings CurrentLabelSettings()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetLabelSettings() : LabelSettings();
}

LabelsContentGenerator::LabelsContentGenerator(const GeneratorArgs& args, IPrintContentReceiver& engine,
                                               int mode)
    : ContentGeneratorBase(args, engine), m_mode(mode), m_settings(CurrentLabelSettings())
{
    // Labels printed straight from the layouts are one per placed part: a copy count means nothing.
    if (m_mode == PrintMode::Direct)
        m_settings.showCopies = false;
    const IDeviceDriver& driver = Driver();
    m_cell =
        CRect(0, 0, ScaleInches(driver, m_settings.labelWidth), ScaleInches(driver, m_settings.labelHeight));
    m_topOffset = ScaleInches(driver, m_settings.topMargin);
    m_leftOffset = ScaleInches(driver, m_settings.sideMargin);
    // Height and gap are added in inches and scaled together, so the pitch goes through one
    // conversion to whole units, not two.
    m_rowPitch = ScaleInches(driver, m_settings.labelHeight + m_settings.verticalGap);
    m_columnPitch = ScaleInches(driver, m_settings.labelWidth + m_settings.horizontalGap);
    m_padding = driver.Scale(PaddingInches);
    Driver().SetLabelFonts(Describe(m_settings.labelFont), Describe(m_settings.infoFont));
    if (m_args.source)
        m_ownComponentId = m_args.source->GetOwnComponentId();
}

CRect LabelsContentGenerator::GetCellRect(int column, int row) const
{
    // With a cell 100 wide, a left offset of 10, a column pitch of 110 and a padding of 4, column
    // 1 has dx = 120 and its text runs from 124 to 216.
    CRect rect = m_cell;
    const int dx = m_leftOffset + column * m_columnPitch;
    const int dy = m_topOffset + row * m_rowPitch;
    rect.left += dx + m_padding;
    rect.right += dx - m_padding;
    rect.top += dy + m_padding;
    rect.bottom += dy - m_padding;
    return rect;
}

LabelCell LabelsContentGenerator::MakeCell(const CMilledPart& part, int copy, int column, int row) const
{
    PartLabelOptions options;
    options.showCopies = m_settings.showCopies;
    options.showDimensions = m_settings.showDimensions;
    options.dimensionsAsCut = m_settings.dimensionsAsCut;
    options.showDescription = m_settings.showDescription;
    options.showSubAssembly = m_settings.showSubAssembly;
    options.showMaterialInfo = m_settings.showMaterialName;
    options.showNotes = m_settings.showNotes;
    LabelCell cell;
    cell.text = GetCellRect(column, row);
    cell.label = part.GetLabelText(options, copy, m_ownComponentId);
    if (m_settings.showInfo)
        cell.info = part.GetInfo();
    return cell;
}

std::vector<const CMilledPart*> LabelsContentGenerator::GetPartsToLabel(IPrintSource& source, int mode)
{
    return source.GetPartsToLabel(mode, CurrentPrintSetup().allParts);
}

long long LabelsContentGenerator::CountLabels(const std::vector<const CMilledPart*>& parts, int mode,
                                              bool onePerCopy)
{
    long long count = 0;
    for (const CMilledPart* part : parts)
    {
        // A null part counts as having no copies, and Generate skips the same parts. The sum is a
        // long long, so large copy counts do not overflow an int.
        const long long copies = part ? part->GetTotalCopies() : 0;
        if (copies > 0)
            count += OnePerCopyApplies(mode, onePerCopy) ? copies : 1;
    }
    return count;
}

bool LabelsContentGenerator::HasLabelsToPrint(IPrintSource& source, int mode)
{
    // The answer does not depend on onePerCopy, since a part with copies gives at least one label
    // either way.
    return CountLabels(GetPartsToLabel(source, mode), mode, CurrentLabelSettings().onePerCopy) > 0;
}

void LabelsContentGenerator::Generate()
{
    // Added before the source is checked, so the engine receives this row even without a source.
    AddRow(MakeRow<NullPrintRow>());
    if (!m_args.source)
        return;
    // A count of zero or less in the settings is taken as one.
    const int across = std::max(1, m_settings.numberAcross);
    const int down = std::max(1, m_settings.numberDown);
    const CRect sheet = m_current;
    auto page = std::make_shared<LabelsPrintPage>(sheet);
    int column = 0;
    int row = 0;
    for (const CMilledPart* part : GetPartsToLabel(*m_args.source, m_mode))
    {
        const long long copies = part ? part->GetTotalCopies() : 0;
        if (copies <= 0)
            continue;
        const long long labels = OnePerCopyApplies(m_mode, m_settings.onePerCopy) ? copies : 1;
        for (long long k = 1; k <= labels; ++k)
        {
            page->AddCell(MakeCell(*part, static_cast<int>(k), column, row));
            ++m_labelCount;
            // With 3 across and 10 down, the 30th label brings column to 3 and row to 10, so the
            // sheet is handed over and the 31st label starts a new one at column 0, row 0.
            if (++column < across)
                continue;
            column = 0;
            if (++row < down)
                continue;
            AddRow(page);
            // This must be a new object: adding to the old one would change a sheet already handed
            // over.
            page = std::make_shared<LabelsPrintPage>(sheet);
            row = 0;
        }
    }
    // When the labels fill the last sheet exactly, the page begun after it is empty and is
    // dropped, so no blank sheet follows.
    if (!page->IsEmpty())
        AddRow(page);
}
} // namespace Printing
