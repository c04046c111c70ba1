/*
 * Exercises QRTResource from its constructor on: it picks a language from the preferences, reads
 * language files below a lang folder and lays them over the built-in English texts. The fixture
 * supplies a temporary folder and fake preferences. A test writes its files and sets its
 * preferences first and then constructs QRTResource, because the choice of language and the
 * first-run defaults are made during construction. The cases cover lookup and fallback, listing,
 * abbreviated headers, regional defaults, proposal texts and the installed provider.
 */
#include "tests/common/FoundationTestSupport.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "foundation/QRTResource.h"
#include "platform/core/LocaleFormat.h"

#include <gtest/gtest.h>

namespace
{

class QRTResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer is kept so that a test can change preferences after the fake is
        // installed, even while a QRTResource is alive.
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        // The current display format is shared by the whole process and a first run changes it, so
        // it is reset here and again in TearDown to keep tests independent.
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }
    void TearDown() override
    {
        SetResourceProvider(nullptr);
        UserPrefsBase::SetInstance(nullptr);
        DimensionDisplayFormat::SetCurrent(DimensionDisplayFormat());
    }

    // The name is relative to the lang folder and may contain a subfolder, as in
    // proposal/Spanish.ini.
    void WriteLang(const std::string& name, const std::string& text)
    {
        WriteTextFile(folder.Path() / "lang" / name, text);
    }

    TempFolder folder;
    FakePrefs* prefs = nullptr;
};

} // namespace

TEST_F(QRTResourceTest, EnglishTextsFromTheStringTable)
{
    QRTResource texts(folder.Folder());
    struct Case
    {
        int id;
        const wchar_t* text;
    };
    const Case cases[] = {
        {4, L"Edge Banding"},
        {4668, L"Print Options"},
        {124, L"Add Glued-Up &Panel\tCtrl+G"},
        {57600, L"Create a new document\nNew"},
        {4357, L" "},
        {151, L"Plankora"},
        {5, L"Copy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts.GetText(c.id), CString(c.text)) << c.id;

    EXPECT_TRUE(texts.HasText(4));
    EXPECT_TRUE(texts.HasText(19)); // translatable without an entry: cached empty
    EXPECT_TRUE(texts.GetText(19).IsEmpty());
    // The order of these three checks matters: GetText leaves an empty entry behind for the
    // unknown id, so HasText answers false before the call and true after it.
    EXPECT_FALSE(texts.HasText(777777));
    EXPECT_TRUE(texts.GetText(777777).IsEmpty());
    EXPECT_TRUE(texts.HasText(777777)); // cached once asked for

    // The split is at the first line break. A text without one is returned whole as the first
    // line, and the rest is empty.
    EXPECT_EQ(texts.GetFirstLine(57600), CString(L"Create a new document"));
    EXPECT_EQ(texts.GetAfterFirstLine(57600), CString(L"New"));
    EXPECT_EQ(texts.GetFirstLine(4), CString(L"Edge Banding"));
    EXPECT_TRUE(texts.GetAfterFirstLine(4).IsEmpty());

    EXPECT_TRUE(texts.IsDefaultLanguage());
    EXPECT_EQ(texts.GetLanguage(), CString(L"English"));
    EXPECT_EQ(texts.GetLanguageFolder(), folder.Folder("lang"));
    // Starting with a leftover name shows that the list is replaced and not appended to.
    std::vector<CString> names{L"stale"};
    texts.GetLanguageNames(names);
    EXPECT_EQ(names, std::vector<CString>{L"English"});
    // A name that matches no language file is answered with English.
    EXPECT_EQ(texts.GetLanguageFile(L"Klingon"), CString(L"English"));
}

TEST_F(QRTResourceTest, LanguageFileReplacesKeyedTexts)
{
    // The literal is broken after \xA7 because the following letter a is a hex digit and would be
    // taken into the escape. The doubled backslash puts a backslash and an n into the file, which
    // the reader turns into a line break.
    WriteLang("French.ini", "[Header]\nLanguage=Fran\xC3\xA7"
                            "ais\n"
                            "[MaterialsTree]\nBanding=Chant\\nde bois\n"
                            "[Misc]\nOK=\n"
                            "[FileMenu]\nNewPrompt=Nouveau document\\nNouveau\n");
    // The preference is in lower case while the file is French.ini. The match ignores case, and
    // GetLanguage reports the spelling of the file.
    prefs->texts[PrefId::RegionalLanguage] = L"french";
    QRTResource texts(folder.Folder());

    EXPECT_EQ(texts.GetLanguage(), CString(L"French"));
    EXPECT_EQ(texts.GetLanguageName(), CString(L"Fran\u00E7ais"));
    EXPECT_FALSE(texts.IsDefaultLanguage());
    EXPECT_EQ(texts.GetText(4), CString(L"Chant\nde bois"));
    EXPECT_EQ(texts.GetText(4549), CString(L"OK")); // an empty value keeps the default
    EXPECT_EQ(texts.GetText(4668), CString(L"Print Options"));
    EXPECT_EQ(texts.GetFirstLine(57600), CString(L"Nouveau document"));
    EXPECT_EQ(texts.GetAfterFirstLine(57600), CString(L"Nouveau"));
    // Lookup by display name ignores case as well, including the accented letter, and returns the
    // file name without its extension.
    EXPECT_EQ(texts.GetLanguageFile(L"FRAN\u00C7AIS"), CString(L"French"));
}

TEST_F(QRTResourceTest, LanguageChoiceAndListing)
{
    WriteLang("German.ini", "[Header]\nLanguage=Deutsch\n");
    WriteLang("Nameless.ini", "[MaterialsTree]\nBanding=x\n");
    WriteLang("template.ini", "[Header]\nLanguage=T\n");
    WriteLang("Abbr_German.ini", "");
    WriteLang("readme.txt", "");
    // A folder whose name ends in .ini must not be taken for a language file.
    std::filesystem::create_directories(folder.Path() / "lang" / "Folder.ini");

    // English comes first although no English.ini exists. The template, the file with the Abbr_
    // prefix, the text file and the folder are left out.
    EXPECT_EQ(QRTResource::ListLanguageFiles(folder.Folder("lang")),
              (std::vector<CString>{L"English", L"German", L"Nameless"}));
    EXPECT_EQ(QRTResource::ListLanguageFiles(folder.Folder("missing")), std::vector<CString>{L"English"});

    prefs->texts[PrefId::RegionalLanguage] = L"english";
    {
        QRTResource texts(folder.Folder());
        EXPECT_EQ(texts.GetLanguage(), CString(L"English"));
        std::vector<CString> names;
        texts.GetLanguageNames(names);
        // A file without a display name is offered under its file name, keeping the pairs.
        EXPECT_EQ(names, (std::vector<CString>{L"English", L"Deutsch", L"Nameless"}));
        EXPECT_EQ(texts.GetLanguageFile(L"nameless"), CString(L"Nameless"));
        EXPECT_EQ(texts.GetLanguageFile(L"Deutsch"), CString(L"German"));
    }
    prefs->texts[PrefId::RegionalLanguage] =
        L"Spanish"; // no such file: the Windows language (English here) wins
    QRTResource texts(folder.Folder());
    EXPECT_EQ(texts.GetLanguage(), CString(L"English"));
}

// With abbreviations on, a header is looked up in the abbreviation file of the current language,
// then in the English one, and last among the normal texts. Id 4539 stops at the first with Ann,
// id 4 at the second with EB, and 4549 reaches the normal text OK.
TEST_F(QRTResourceTest, AbbreviatedHeaders)
{
    WriteLang("Abbr_English.ini", "[MaterialsTree]\nBanding=EB\n[Misc]\nCancel=Cnl\n");
    WriteLang("Abbr_French.ini", "[Misc]\nCancel=Ann\n");
    WriteLang("French.ini", "[Header]\nLanguage=Francais\n[Misc]\nCancel=Annuler\n");
    prefs->texts[PrefId::RegionalLanguage] = L"French";
    QRTResource texts(folder.Folder());

    EXPECT_EQ(texts.GetHeaderText(4539), CString(L"Annuler")); // abbreviations off
    // The switch is changed after construction and the same object answers differently, so the
    // preference is consulted when a header is asked for and not just once at loading.
    prefs->switches[PrefId::GridAbbreviatedHeaders] = true;
    EXPECT_EQ(texts.GetHeaderText(4539), CString(L"Ann"));
    EXPECT_EQ(texts.GetHeaderText(4), CString(L"EB")); // kept from the English file
    EXPECT_EQ(texts.GetHeaderText(4549), CString(L"OK"));
}

TEST_F(QRTResourceTest, FirstRunTakesRegionalDefaultsOfTheLanguage)
{
    WriteLang("Metric.ini", "[Header]\nLanguage=Metric\n[Config]\nDefaultUnits=mm\nShowUnits=0\n"
                            "RightAlignUnits=0\nNomWidthInc=12\n");
    prefs->texts[PrefId::RegionalLanguage] = L"Metric";
    // Must be set before QRTResource is constructed, since the constructor is what copies the
    // [Config] values into the preferences.
    prefs->firstRun = true;
    QRTResource texts(folder.Folder());

    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 5);
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsDecimals], 0);
    EXPECT_EQ(prefs->integers[PrefId::NumbersNominalSizeFormat], 3);
    EXPECT_EQ(prefs->integers[PrefId::ReportsAreaUnits], 2);
    EXPECT_EQ(prefs->integers[PrefId::ReportsLinealUnits], 0);
    // ShowUnits=0 in the file is stored inverted, as a preference that hides the units.
    EXPECT_TRUE(prefs->switches[PrefId::NumbersHideDimensionUnits]);
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionAlignment], 33);
    // The increment is stored in inches: 12 / 25.4 is about 0.4724.
    EXPECT_NEAR(prefs->reals[PrefId::NumbersNominalWidthIncrement], 12.0 / 25.4, 1e-4); // read in millimetres
    // The new style also reaches the display format already in use, not just the stored
    // preference.
    EXPECT_EQ(DimensionDisplayFormat::GetStyle(), 5);
}

TEST_F(QRTResourceTest, FirstRunInEnglishChangesNoRegionalPreference)
{
    WriteLang("English.ini", "[Config]\nDefaultUnits=cm\n");
    prefs->firstRun = true;
    QRTResource texts(folder.Folder());
    // The file asks for cm, yet nothing is written while the language is English. The lookup uses
    // find because operator[] would insert the very entry whose absence is being checked.
    EXPECT_TRUE(prefs->integers.find(3016) == prefs->integers.end());
    EXPECT_TRUE(prefs->reals.find(4007) == prefs->reals.end());
}

TEST_F(QRTResourceTest, FirstRunWithOtherUnitsKeepsTheDisplayStyle)
{
    // The file has no RightAlignUnits, so the alignment becomes 34, whereas a value of 0 gives 33
    // in the metric test. The fraction 1/4 is read as 0.25 inch, and the style set beforehand
    // stays at 1.
    WriteLang("Imperial.ini", "[Config]\nDefaultUnits=in\nNomWidthInc=1/4\n");
    prefs->texts[PrefId::RegionalLanguage] = L"Imperial";
    prefs->integers[PrefId::NumbersDimensionsStyle] = 1;
    prefs->integers[PrefId::NumbersDimensionsPrecision] = 4;
    prefs->firstRun = true;
    QRTResource texts(folder.Folder());
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionsStyle], 1);
    EXPECT_DOUBLE_EQ(prefs->reals[PrefId::NumbersNominalWidthIncrement], 0.25);
    EXPECT_EQ(prefs->integers[PrefId::NumbersDimensionAlignment], 34);
}

TEST_F(QRTResourceTest, ProposalTextsFollowTheirOwnLanguage)
{
    WriteLang("French.ini",
              "[Header]\nLanguage=Francais\n[Proposal]\nSubTotal=Sous-total\nTerms=Conditions\n");
    WriteLang("proposal/Spanish.ini", "[Proposal]\nSubTotal=Subtotal\\nneto\nTotal=Total ES\n");
    WriteLang("proposal/Template.ini", "");

    prefs->texts[PrefId::RegionalLanguage] = L"French";
    prefs->texts[PrefId::ProposalLanguage] = L"English";
    {
        // No English proposal file: the English defaults of the string table.
        QRTResource texts(folder.Folder());
        // The two getters disagree for the same id because the interface is French while proposals
        // are set to English.
        EXPECT_EQ(texts.GetProposalText(4908), CString(L"Sub-total"));
        EXPECT_EQ(texts.GetText(4908), CString(L"Sous-total"));
        // German file missing, interface French: the French interface texts.
        texts.LoadProposalTexts(L"German");
        EXPECT_EQ(texts.GetProposalText(4908), CString(L"Sous-total"));
        // Same as the interface language, no file: the interface texts.
        texts.LoadProposalTexts(L"French");
        EXPECT_EQ(texts.GetProposalText(4911), CString(L"Conditions"));
        // A name that tries to leave the proposal folder reads no file.
        texts.LoadProposalTexts(L"../French");
        EXPECT_EQ(texts.GetProposalText(4908), CString(L"Sous-total"));
        std::vector<CString> languages;
        texts.GetProposalLanguages(languages);
        // English is offered without a file of its own. French is missing because its file lies in
        // lang and not in lang/proposal, and the template is skipped.
        EXPECT_EQ(languages, (std::vector<CString>{L"English", L"Spanish"}));
    }
    // With no language preferred the interface falls back to English here, so a key missing from
    // the Spanish file shows the English Terms: below.
    prefs->texts[PrefId::RegionalLanguage].Empty();
    prefs->texts[PrefId::ProposalLanguage] = L"Spanish";
    QRTResource texts(folder.Folder());
    EXPECT_EQ(texts.GetProposalText(4908), CString(L"Subtotal\nneto"));
    EXPECT_EQ(texts.GetProposalText(4913), CString(L"Total ES"));
    EXPECT_EQ(texts.GetProposalText(4911), CString(L"Terms:"));    // missing key: the interface text
    EXPECT_EQ(texts.GetProposalText(4), CString(L"Edge Banding")); // not a proposal id
}

TEST_F(QRTResourceTest, CreateInstanceInstallsTheProvider)
{
    QRTResource* texts = QRTResource::CreateInstance(folder.Folder());
    EXPECT_EQ(GetResourceProvider(), texts);
    // Instance follows the installed provider: it returns the same object now and null once the
    // provider is removed.
    EXPECT_EQ(QRTResource::Instance(), texts);
    SetResourceProvider(nullptr);
    EXPECT_EQ(QRTResource::Instance(), nullptr);
}

TEST_F(QRTResourceTest, MissingPreferredLanguageFallsBackToTheUsersLanguage)
{
    WriteLang("German.ini", "[Header]\nLanguage=Deutsch\n[Misc]\nCancel=Abbrechen\n");
    // The locale settings are shared by the process, so they are saved here and put back at the
    // end. The checks in between use EXPECT, which carries on after a failure; an ASSERT would
    // return before the settings are restored.
    const LocaleSettings saved = GetUserLocaleSettings();
    LocaleSettings german = saved;
    german.englishLanguage = L"german";
    SetUserLocaleSettings(german);
    prefs->texts[PrefId::RegionalLanguage] = L"Spanish";
    {
        QRTResource texts(folder.Folder());
        EXPECT_EQ(texts.GetLanguage(), CString(L"German")); // the file's spelling wins
        EXPECT_EQ(texts.GetDefaultLanguage(), CString(L"German"));
        EXPECT_EQ(texts.GetText(4539), CString(L"Abbrechen"));
    }
    SetUserLocaleSettings(saved);
}
