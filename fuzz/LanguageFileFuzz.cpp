// Language files: the input is the chosen language's file (and its abbreviations), read by the
// program's text provider; every text is then asked for.
#include "FuzzFiles.h"

#include "foundation/QRTResource.h"
#include "foundation/TranslatableTextIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <map>
#include <string>

namespace
{
const wchar_t Language[] = L"Fuzzish";
// The preference id under which the run stores the language name.
constexpr int LanguagePreference = 1010;

// Preferences that choose the fuzzed language and hold everything else at its default.
class LanguagePrefs : public UserPrefsBase
{
public:
    bool IsFirstRun() override { return false; }
    // An id that was never set gets an empty string added to the map. The reference stays good
    // when more ids are added, because a std::map does not move its entries.
    const CString& GetString(int id) override { return texts[id]; }
    bool GetBool(int) override { return false; }
    int GetInt(int) override { return 0; }
    double GetDouble(int) override { return 0.0; }
    void SetDouble(int, double) override {}
    void SetString(int id, const CString& value) override { texts[id] = value; }
    void SetBool(int, bool) override {}
    void SetInt(int, int) override {}
    void Toggle(int) override {}
    PrintSetupSettings& GetPrintSetup() override { return printSetup; }
    void SetPrintSetup(const PrintSetupSettings& settings) override { printSetup = settings; }
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override { return false; }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return true; }

    std::map<int, CString> texts;
    PrintSetupSettings printSetup;
    LabelSettings labels;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path program = FuzzFolder() / "program";
    const std::string name = "Fuzzish"; // the same name as Language
    // Both files get the same bytes, so one input exercises the language texts and the
    // abbreviations together. They are rewritten for each input.
    WriteFuzzFile(program / "lang" / (name + ".ini"), bytes);
    WriteFuzzFile(program / "lang" / ("Abbr_" + name + ".ini"), bytes);

    // Not deleted here, because SetInstance hands the object over to the preferences.
    auto* prefs = new LanguagePrefs;
    // Set before the text provider is made, so that the choice is already in place if its
    // constructor asks for the language.
    prefs->texts[LanguagePreference] = Language;
    UserPrefsBase::SetInstance(prefs);
    {
        // The provider lives in its own block so that it is destroyed while the preferences are
        // still installed. The folder is passed with a slash at its end.
        QRTResource texts(FromUtf8(program.string() + "/"));
        // The texts are asked for only to run the lookups on whatever the file held; no result is
        // compared, so a failure shows only as a crash or an uncaught exception.
        for (const int id : GetTranslatableTextIds())
        {
            texts.GetText(id);
            texts.GetHeaderText(id);
            texts.GetFirstLine(id);
            texts.GetAfterFirstLine(id);
        }
        std::vector<CString> names;
        texts.GetLanguageNames(names);
        // Each name the provider lists is fed back to it to look up its file.
        for (const CString& shown : names)
            texts.GetLanguageFile(shown);
    }
    // Takes the preferences out again, so the next input starts with a new object and no texts
    // left from this one.
    UserPrefsBase::SetInstance(nullptr);
    return 0;
}
