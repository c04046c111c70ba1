#pragma once

#include "printing/ContentGeneratorBase.h"
#include "printing/IPrintSource.h"

#include <memory>
#include <vector>

class DisplayDiagram;

namespace Printing
{
class PrintedDiagramPainter;

namespace LayoutsSectionMode
{
inline constexpr int DiagramsOnly = 0;
inline constexpr int TakeOffsOnly = 1;
inline constexpr int DiagramWithTakeOff = 2;
} // namespace LayoutsSectionMode

// Diagrams per page: "1", "2", "2x2", "1x4".
namespace LayoutsPageConfig
{
inline constexpr int One = 0;
inline constexpr int Two = 1;
inline constexpr int TwoByTwo = 2;
inline constexpr int OneByFour = 3;
} // namespace LayoutsPageConfig

// What a diagram row hands to the painter.
struct DiagramPrintInfo
{
    std::shared_ptr<DisplayDiagram> diagram;
    int sameSizeIndex = 1;
    int number = 0;
    int count = 0;
    int sameSizeCount = 1;
};

// The cells of a page configuration on a body rectangle.
std::vector<CRect> GetLayoutCells(int config, const CRect& body, int gap);

// Prints the layout diagrams: a number of them per page by the page configuration of their kind,
// each with its take-off list below it, or the take-off lists alone under sub-headings.
class LayoutsSectionContentGenerator : public ContentGeneratorBase
{
public:
    LayoutsSectionContentGenerator(GeneratorArgs args, IPrintContentReceiver& engine, int mode, int printMode,
                                   int sheetConfig, int dimLumberConfig);
    void Generate() override;

private:
    void PrintDiagrams();
    void PrintRun(size_t first, size_t end, int config);
    void PrintDiagramsWithTakeOffs();
    void PrintTakeOffLists();
    void PrintTakeOffGrid(const std::shared_ptr<DisplayDiagram>& diagram, int top, int bottom);
    DiagramPrintInfo MakeInfo(size_t index);
    bool Skipped(size_t index) const;
    bool UsesLargeLabels(bool dimLumber) const;

    int m_mode;
    int m_printMode;
    int m_sheetConfig;
    int m_dimLumberConfig;
    std::vector<std::shared_ptr<DisplayDiagram>> m_diagrams;
    std::vector<DiagramFacts> m_facts;
    // The same-size run the last diagram belongs to.
    size_t m_runStart = 0;
    int m_runIndex = 0;
    int m_runCount = 0;
};
} // namespace Printing
