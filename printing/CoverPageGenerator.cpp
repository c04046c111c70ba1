/*
 * Prints the cover page of a report: project name, materials, banding, calculation settings,
 * program and file, then the notes and an optional picture. The facts come from the print source,
 * the rounding and layout choices from the user's preferences. Rows are made at the current
 * position and added one at a time, since each addition moves the position for the next. The
 * picture comes last and does not move it.
 */
#include "printing/CoverPageGenerator.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "printing/FlowingTextPrintRow.h"
#include "printing/IPrintSource.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintRows.h"
#include "printing/PrintSections.h"

namespace Printing
{
namespace
{
namespace Text
{
constexpr int ProjectName = 4770;
constexpr int PrimaryMaterial = 4768;
constexpr int SecondaryMaterial = 4772;
constexpr int Type = 4754;
constexpr int Name = 4755;
constexpr int DefaultBanding = 4846;
constexpr int Primary = 4842;
constexpr int Secondary = 4843;
constexpr int NotSpecified = 4548;
constexpr int Rounding = 4767;
constexpr int LayoutSettings = 4740;
constexpr int ProRate = 4174;
constexpr int RoundUp = 4175;
constexpr int Stretched = 4172;
constexpr int ToScale = 4177;
constexpr int OptimizationSettings = 4761;
constexpr int PrimaryObjective = 4769;
constexpr int MinimizeWaste = 4171;
constexpr int MinimizeProRated = 4168;
constexpr int MinimizeTotal = 4170;
constexpr int OffCutsFirst = 4179;
constexpr int InventoryFirst = 4178;
constexpr int ProgramName = 151;
constexpr int Version = 156;
} // namespace Text
// The objectives tested by value; ObjectiveText words any other number as minimizing the total.
constexpr int WasteObjective = 0;
constexpr int ProRatedObjective = 2;

CString T(int id)
{
    return GetResourceText(id);
}

// Used for the bandings only; material kinds and names are printed as they come, even when empty.
CString OrNotSpecified(const CString& name)
{
    return name.IsEmpty() ? T(Text::NotSpecified) : name;
}
} // namespace

// Joins the objective and the phrases that apply with single spaces, off-cuts before inventory
// when both are set.
CString CoverPageGenerator::ObjectiveText(int objective, bool offCutsFirst, bool inventoryFirst)
{
    CString text = T(objective == WasteObjective      ? Text::MinimizeWaste
                     : objective == ProRatedObjective ? Text::MinimizeProRated
                                                      : Text::MinimizeTotal);
    if (offCutsFirst)
        text += L" " + T(Text::OffCutsFirst);
    if (inventoryFirst)
        text += L" " + T(Text::InventoryFirst);
    return text;
}

void CoverPageGenerator::Generate()
{
    IPrintSource* source = m_args.source;
    // Without a source the page is still laid out in full, with default facts and empty texts
    // beside the labels.
    const CoverFacts facts = source ? source->GetCoverFacts() : CoverFacts();
    IDeviceDriver& driver = Driver();
    using Pairs = LabeledContentPrintRow::Pairs;

    AddSectionTitle(GetSectionTitleId(SectionId::CoverPage));
    AddRow(MakeRow<LabeledContentPrintRow>(m_current, driver, T(Text::ProjectName),
                                           source ? source->GetProjectName() : CString()));
    AddRow(MakeRow<PrintRowWithColumns>(
        m_current,
        MakeRow<LabeledContentPrintRow>(
            m_current, driver, T(Text::PrimaryMaterial),
            Pairs{{T(Text::Type), facts.primaryKind}, {T(Text::Name), facts.primaryName}}),
        MakeRow<LabeledContentPrintRow>(
            m_current, driver, T(Text::SecondaryMaterial),
            Pairs{{T(Text::Type), facts.secondaryKind}, {T(Text::Name), facts.secondaryName}})));
    // The right half has an empty title because the one on the left serves both bandings. Setting
    // the two in one row keeps primary and secondary side by side and moves the position down only
    // once.
    AddRow(MakeRow<PrintRowWithColumns>(
        m_current,
        MakeRow<LabeledContentPrintRow>(m_current, driver, T(Text::DefaultBanding),
                                        Pairs{{T(Text::Primary), OrNotSpecified(facts.primaryBanding)}}),
        MakeRow<LabeledContentPrintRow>(
            m_current, driver, CString(),
            Pairs{{T(Text::Secondary), OrNotSpecified(facts.secondaryBanding)}})));
    // Both values are read from the preferences at printing time and fall back to rounding up and
    // to scale when unset.
    AddRow(MakeRow<PrintRowWithColumns>(
        m_current,
        MakeRow<LabeledContentPrintRow>(
            m_current, driver, T(Text::Rounding),
            T(PrintPrefBool(PrefId::PickListProRateCosts, false) ? Text::ProRate : Text::RoundUp)),
        MakeRow<LabeledContentPrintRow>(
            m_current, driver, T(Text::LayoutSettings),
            T(PrintPrefBool(PrefId::LayoutsStretch, false) ? Text::Stretched : Text::ToScale))));
    AddRow(MakeRow<LabeledContentPrintRow>(
        m_current, driver, T(Text::OptimizationSettings),
        Pairs{{T(Text::PrimaryObjective),
               ObjectiveText(facts.objective, facts.offCutsFirst, facts.inventoryFirst)}}));
    AddRow(MakeRow<FixedPlainTextPrintRow>(
        m_current, driver,
        std::vector<CString>{T(Text::ProgramName) + L"  (" + T(Text::Version) + L")",
                             source ? source->GetPathName() : CString()}));
    // The notes are split into rows once, from the position reached here, before any of them is
    // added. AddRow then decides for each row whether it still fits, so long notes can run over
    // several pages.
    const CString notes = source ? source->GetNotes() : CString();
    for (const PrintRowPtr& row : MakeFlowingTextRows(m_current, m_args.body, driver, notes))
        AddRow(row);
    // Built on the whole body instead of the space left under the notes, so its place does not
    // depend on their length. If it measures more than the room that is left, AddOverlayRow puts
    // it on a new page.
    if (!facts.imageFile.IsEmpty())
        AddOverlayRow(MakeRow<ImageOverlayPrintRow>(m_args.body, facts.imageFile, facts.imageHeightInches,
                                                    ImageOverlayPrintRow::BottomCentre));
}
} // namespace Printing
