/*
 * Collects the wizard's choices in a copy of the general settings and keeps the settings it began
 * with beside it. Units and sizes are written to the copy alone, and the untouched original lets a
 * change of units be taken back. Finish then executes the copy as an edit command, together with
 * the column changes, in one undoable scope.
 */
#include "preferences/SetupWizardSettings.h"

#include "commands/CmdHistory.h"
#include "document/GeneralSettingsEditCmd.h"

#include <initializer_list>
#include <memory>

namespace
{
using G = GeneralSettings;
// Stored style values, one more than the matching DisplayStyleChoice indexes 0 and 4.
constexpr int FractionalInchStyle = 1;
constexpr int MillimetreStyle = 5;
constexpr int SquareFeet = 1;
constexpr int SquareMetres = 2;
constexpr int Feet = 1;
constexpr int Metres = 0;
// Has to name each field that SetUnits writes; one left out would keep its switched value when the
// user returns to the original units.
constexpr std::initializer_list<int> UnitFields = {G::DimensionsStyle, G::DimensionsPrecision,
                                                   G::DimensionsDecimals, G::AreaUnits, G::LinealUnits};
// The scope's name, as the wizard's own texts, is not translated.
constexpr const wchar_t* ScopeName = L"Setup Wizard";
} // namespace

SetupWizardSettings::SetupWizardSettings()
{
    m_original.ReadFromPrefs();
    m_copy = m_original;
}

SetupWizardSettings::SetupWizardSettings(const GeneralSettings& current)
    : m_original(current), m_copy(current)
{
}

void SetupWizardSettings::SetUnits(bool imperial)
{
    // Returning to the original system restores the user's own details instead of the wizard's
    // defaults. A precision held in the settings at the start comes back, for example, rather than
    // EditPrecision.
    if (imperial == IsImperialStyle(m_original.GetInt(G::DimensionsStyle)))
    {
        for (const int field : UnitFields)
            m_copy.Set(field, m_original.Get(field));
        return;
    }
    m_copy.Set(G::DimensionsStyle, imperial ? FractionalInchStyle : MillimetreStyle);
    m_copy.Set(G::DimensionsPrecision, EditPrecision);
    m_copy.Set(G::DimensionsDecimals, EditDecimals);
    m_copy.Set(G::AreaUnits, imperial ? SquareFeet : SquareMetres);
    m_copy.Set(G::LinealUnits, imperial ? Feet : Metres);
}

SetupWizardSettings::Sizes SetupWizardSettings::GetSizes() const
{
    // Imperial and metric sizes are separate fields, so changing units shows the other set and
    // converts nothing.
    if (IsImperial())
        return {m_copy.GetDouble(G::DefaultThickness), m_copy.GetDouble(G::DefaultSGWidth),
                m_copy.GetDouble(G::DefaultSGLength)};
    return {m_copy.GetDouble(G::DefaultMetricThickness), m_copy.GetDouble(G::DefaultMetricSGWidth),
            m_copy.GetDouble(G::DefaultMetricSGLength)};
}

void SetupWizardSettings::SetSizes(const Sizes& sizes)
{
    // The units decide which set is written and the other set stays as it is, so choose the units
    // before storing sizes.
    const bool imperial = IsImperial();
    m_copy.Set(imperial ? G::DefaultThickness : G::DefaultMetricThickness, sizes.thickness);
    m_copy.Set(imperial ? G::DefaultSGWidth : G::DefaultMetricSGWidth, sizes.width);
    m_copy.Set(imperial ? G::DefaultSGLength : G::DefaultMetricSGLength, sizes.length);
}

void SetupWizardSettings::Finish(const ColumnMoves& moves) const
{
    CmdHistory& history = GetCmdHistory();
    // Held until the function returns, so that the settings edit and the column moves fall within
    // the same scope.
    const std::shared_ptr<CommandExecutionScope> scope = history.BeginUndoableScope(ScopeName);
    history.Execute(std::make_shared<GeneralSettingsEditCmd>(m_copy));
    // The function may be empty, and then only the settings are edited. It is called after that
    // edit has been executed and supplies the moves for the current width or length order.
    if (moves)
        for (const ColumnShowAndMoveArgs& move : moves(IsWidthFirst()))
            history.Execute(std::make_shared<ColumnShowAndMoveCmd>(move));
}
