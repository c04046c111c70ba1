#pragma once

#include "document/GeneralSettings.h"
#include "grids/ColumnShowAndMoveCmd.h"

#include <functional>
#include <vector>

// The setup wizard's working copy: units, the order of width and length, the default size of new
// sheet-good stock. Only what the user changes on the pages differs from the preferences, so a
// rerun from the Tools menu that changes nothing leaves every display setting as it was.
class SetupWizardSettings
{
public:
    static constexpr int ImperialEditStyle = 1;
    static constexpr int MetricEditStyle = 5;
    static constexpr int EditPrecision = 4;
    static constexpr int EditDecimals = 1;

    // The column moves of the grids for the chosen order, made when the wizard finishes.
    using ColumnMoves = std::function<std::vector<ColumnShowAndMoveArgs>(bool widthFirst)>;

    // Filled from the preferences.
    SetupWizardSettings();
    explicit SetupWizardSettings(const GeneralSettings& current);

    static bool IsImperialStyle(int style) { return style >= 1 && style <= 3; }
    bool IsImperial() const { return IsImperialStyle(m_copy.GetInt(GeneralSettings::DimensionsStyle)); }
    // Choosing the other unit system sets its style, precision, decimals and report units;
    // coming back to the one in use restores what was there.
    void SetUnits(bool imperial);
    bool IsWidthFirst() const { return m_copy.GetBool(GeneralSettings::DisplayWxL); }
    void SetWidthFirst(bool widthFirst) { m_copy.Set(GeneralSettings::DisplayWxL, widthFirst); }
    int EditStyle() const { return IsImperial() ? ImperialEditStyle : MetricEditStyle; }

    // The default stock sizes of the current unit system, in inches: thickness, width, length.
    struct Sizes
    {
        double thickness = 0;
        double width = 0;
        double length = 0;
    };
    Sizes GetSizes() const;
    void SetSizes(const Sizes& sizes);

    const GeneralSettings& GetSettings() const { return m_copy; }

    // One undoable entry "Setup Wizard": the settings edit, then every column move.
    void Finish(const ColumnMoves& moves) const;

private:
    GeneralSettings m_original;
    GeneralSettings m_copy;
};
