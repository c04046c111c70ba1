/*
 * Shared helpers for the export tests: short ways to make dimensions and lines of text, a guard
 * for the global display style, and preferences kept in memory. Code under test reads the display
 * style from a global setting, so tests change it through the guard and nothing leaks into the
 * next test. The preferences class takes the place of stored settings and lets a test set or
 * inspect values directly.
 */
#pragma once

#include "foundation/CDimension.h"
#include "foundation/DimensionDisplayFormat.h"
#include "platform/core/CString.h"
#include "platform/core/TextEncoding.h"
#include "tests/common/PythonScript.h"
#include "tests/common/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

// The display settings in force for one test, put back afterwards.
class ScopedDisplayStyle
{
public:
    explicit ScopedDisplayStyle(int style, int decimals = 4) : m_saved(DimensionDisplayFormat::Current())
    {
        // Starts from the settings in force, so fields other than style and decimals keep their
        // values.
        DimensionDisplayFormat format = m_saved;
        format.style = style;
        format.decimals = decimals;
        DimensionDisplayFormat::SetCurrent(format);
    }
    // Runs on a failed ASSERT or an exception as well, since both leave the scope. Nested guards
    // are destroyed in reverse order, so each puts back what it found.
    ~ScopedDisplayStyle() { DimensionDisplayFormat::SetCurrent(m_saved); }
    // A copy would restore the saved settings a second time, at the end of its own life.
    ScopedDisplayStyle(const ScopedDisplayStyle&) = delete;
    ScopedDisplayStyle& operator=(const ScopedDisplayStyle&) = delete;

private:
    DimensionDisplayFormat m_saved;
};

// The text cut at its line feeds, the last line feed ending the last line.
inline std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Empty lines in the middle are kept, as DXF values may be empty and the pairs must stay
    // aligned: "a\n\nb\n" gives a, an empty line and b.
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Only text after the last line feed is added, so a closing line feed makes no extra empty
    // line and empty text gives no lines.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

inline std::vector<CString> ToLines(const std::vector<std::wstring>& lines)
{
    std::vector<CString> out;
    for (const auto& line : lines)
        out.emplace_back(line);
    return out;
}

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"

#include <map>

// Preferences in memory holding the DXF defaults; counts the writes.
class MemoryPrefs : public UserPrefsBase
{
public:
    MemoryPrefs()
    {
        // The maps are filled directly and not through the setters, so the write count starts at
        // 0.
        texts[PrefId::DxfSubstrateColor] = L"162";
        texts[PrefId::DxfPartsColor] = L"7";
        texts[PrefId::DxfPartsLayer] = L"Parts";
        texts[PrefId::DxfLabelsLayer] = L"Labels";
        texts[PrefId::DxfSummaryLayer] = L"Summary";
        texts[PrefId::DxfSubstrateLayer] = L"Substrate";
        for (int id :
             {PrefId::ExportDXFExportConfirm, PrefId::DxfImportIfAvailable, PrefId::DxfUseImportedPartsDXF,
              PrefId::DxfPreserveImportedHeader, PrefId::DxfIncludeLabels, PrefId::DxfIncludeSummary,
              PrefId::DxfIncludeSubstrate, PrefId::ExportAnsiFormat})
            switches[id] = true;
    }

    // One map for each kind of value, keyed by preference id and open to the tests. Reading an id
    // that was not set adds it with an empty text, false or 0.
    std::map<int, CString> texts;
    std::map<int, bool> switches;
    std::map<int, int> integers;
    std::map<int, double> reals;
    // Raised by the four value setters and Toggle, even when the value stays the same. Changes to
    // the print setup or the label settings are not counted.
    int writes = 0;
    PrintSetupSettings printSetup;
    LabelSettings labels;

    bool IsFirstRun() override { return false; }
    // The reference stays good while other ids are added, because a map does not move its entries.
    const CString& GetString(int id) override { return texts[id]; }
    bool GetBool(int id) override { return switches[id]; }
    int GetInt(int id) override { return integers[id]; }
    double GetDouble(int id) override { return reals[id]; }
    void SetDouble(int id, double value) override { ++writes, reals[id] = value; }
    void SetString(int id, const CString& value) override { ++writes, texts[id] = value; }
    void SetBool(int id, bool value) override { ++writes, switches[id] = value; }
    void SetInt(int id, int value) override { ++writes, integers[id] = value; }
    // An id not set before counts as false and so becomes true.
    void Toggle(int id) override { ++writes, switches[id] = !switches[id]; }
    PrintSetupSettings& GetPrintSetup() override { return printSetup; }
    void SetPrintSetup(const PrintSetupSettings& settings) override { printSetup = settings; }
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override { return false; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return true; }
};
