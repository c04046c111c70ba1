#pragma once

#include "foundation/LabelSettings.h"
#include "labels/LabelCell.h"
#include "printing/ContentGeneratorBase.h"

#include <vector>

class CMilledPart;

namespace Printing
{
class LabelsPrintPage;

// Lays the labels of the parts out on sheets: across first, then down, a new sheet on a new page
// when one is full. Each part gets one label, or one per copy when the settings ask for it and
// printing went through the print dialog.
class LabelsContentGenerator : public ContentGeneratorBase
{
public:
    // A label's text keeps this far from its edges.
    static constexpr float PaddingInches = 0.0787F;

    // The label settings are those of the preferences at this moment.
    LabelsContentGenerator(const GeneratorArgs& args, IPrintContentReceiver& engine, int mode);

    void Generate() override;

    // The text rectangle of the label at that column and row of a sheet.
    CRect GetCellRect(int column, int row) const;
    int GetLabelCount() const { return m_labelCount; }
    const LabelSettings& GetSettings() const { return m_settings; }

    // How many labels the parts would take in that print mode.
    static long long CountLabels(const std::vector<const CMilledPart*>& parts, int mode, bool onePerCopy);
    // The parts the source gives to label in that print mode (the print setup says all or the
    // selected parts).
    static std::vector<const CMilledPart*> GetPartsToLabel(IPrintSource& source, int mode);
    // Whether printing labels in that mode would print any.
    static bool HasLabelsToPrint(IPrintSource& source, int mode);

private:
    LabelCell MakeCell(const CMilledPart& part, int copy, int column, int row) const;

    int m_mode;
    LabelSettings m_settings;
    CRect m_cell;
    int m_topOffset = 0;
    int m_leftOffset = 0;
    int m_rowPitch = 0;
    int m_columnPitch = 0;
    int m_padding = 0;
    CString m_ownComponentId;
    int m_labelCount = 0;
};

// The label settings the preferences keep (the standard sheet without preferences).
LabelSettings CurrentLabelSettings();
} // namespace Printing
