/*
 * Supplies the program's texts by id, starting from the string table and overlaying the chosen
 * language's ini file. Init does the work in a fixed order: default texts and their section and
 * key pairs first, then the language choice, the translation and finally the proposal texts. The
 * sections and keys collected in the first step drive the later ini lookups. The text map is
 * guarded by a shared mutex because lookups can add entries after Init.
 */
#include "foundation/QRTResource.h"

#include "foundation/CDimension.h"
#include "foundation/DisplayFormatPreferences.h"
#include "foundation/FileUtilities.h"
#include "foundation/NamedTexts.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/StringTable.h"
#include "foundation/StringTableEntry.h"
#include "foundation/TranslatableTextIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LocaleFormat.h"
#include "platform/core/PrivateProfile.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace
{

constexpr DWORD kValueBufferSize = 1024;
const wchar_t kEnglish[] = L"English";

QRTResource* g_instance = nullptr;

CString ReadValue(const CString& file, const CString& section, const CString& key)
{
    return ReadProfileText(file, section, key, CString(), kValueBufferSize);
}

// The length test comes first because size() - 4 would wrap around for shorter names. Case is
// ignored, so "German.INI" counts too.
bool EndsWithIniExtension(const std::wstring& name)
{
    if (name.size() < 4)
        return false;
    return CString(name.substr(name.size() - 4)).CompareNoCase(L".ini") == 0;
}

} // namespace

QRTResource::QRTResource(const CString& programFolder)
{
    Init(programFolder);
}

QRTResource::QRTResource() : QRTResource(GetProgramFolder()) {}

QRTResource* QRTResource::CreateInstance()
{
    return CreateInstance(GetProgramFolder());
}

// The constructor has run Init to the end before the provider is installed, so other code first
// meets it with its texts loaded. The program-wide slot takes over the object; g_instance is just
// a second pointer to it.
QRTResource* QRTResource::CreateInstance(const CString& programFolder)
{
    auto* provider = new QRTResource(programFolder);
    SetResourceProvider(provider);
    g_instance = provider;
    return provider;
}

// Compares pointers without dereferencing g_instance, since the object may already be gone. Once a
// mismatch is seen the pointer is cleared for good, until CreateInstance runs again.
QRTResource* QRTResource::Instance()
{
    // Another provider may have replaced (and destroyed) ours since.
    if (g_instance && GetResourceProvider() != g_instance)
        g_instance = nullptr;
    return g_instance;
}

void QRTResource::Init(const CString& programFolder)
{
    InstallStringTable();

    ids = GetTranslatableTextIds();

    languageFolder = programFolder + _T("lang/");
    proposalFolder = languageFolder + _T("proposal/");
    // The defaults are split with the English abbreviation file in place, so English abbreviations
    // are loaded first and a translation can replace them one by one.
    abbreviationFile = languageFolder + _T("Abbr_") + kEnglish + _T(".ini");
    languageFiles = ListLanguageFiles(languageFolder);

    for (int id : ids)
        SplitDefaultText(id);
    for (const NamedText& named : GetWindowNamedTexts())
        RegisterNamedText(named.id, named.section, named.key);

    // Needs languageFiles, which is filled above. The abbreviation file follows the choice, and
    // LoadTranslation then reads from it.
    language = ChooseLanguage();
    abbreviationFile = languageFolder + _T("Abbr_") + language + _T(".ini");

    LoadLanguageNames();

    // Named texts must be registered before LoadTranslation, which visits just the ids that have a
    // key.
    for (const NamedText& named : GetMenuNamedTexts())
        RegisterNamedText(named.id, named.section, named.key);

    if (language != kEnglish)
    {
        // A false result comes before any text was changed, so the message below and the rest of
        // the run use the English defaults already loaded. The language, its name and the
        // abbreviation file are set back together to agree with those texts.
        if (!LoadTranslation(language))
        {
            // The chosen language file went missing or cannot be read: fall
            // back to English for this and later runs.
            AfxMessageBox(GetText(4234), MB_OK | MB_ICONWARNING);
            language = kEnglish;
            languageName = kEnglish;
            abbreviationFile = languageFolder + _T("Abbr_") + language + _T(".ini");
            if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
                prefs->SetString(PrefId::RegionalLanguage, kEnglish);
        }
        else if (UserPrefsBase* prefs = UserPrefsBase::GetInstance(); prefs && prefs->IsFirstRun())
        {
            // Runs after the translation because the regional values are themselves read from the
            // translated texts. It is limited to the first run so that later starts do not
            // overwrite what the user has set.
            ApplyRegionalDefaults();
        }
    }

    std::map<int, CString> proposalKeys;
    for (const auto& [id, section] : sections)
    {
        // binary_search requires ids in ascending order. The test also keeps out named texts that
        // have a "Proposal" section but are not in the translatable list.
        if (section == _T("Proposal") && std::binary_search(ids.begin(), ids.end(), id))
            proposalKeys[id] = keys[id];
    }
    // Created after a possible fallback to English, because ProposalTexts keeps its own copy of
    // the display language and compares proposal languages with it.
    proposalTexts = std::make_unique<ProposalTexts>(proposalFolder, _T("Proposal"), proposalKeys, language);
    CString proposalLanguage = PrefValue::Text(PrefId::ProposalLanguage);
    if (proposalLanguage.IsEmpty())
        proposalLanguage = kEnglish;
    LoadProposalTexts(proposalLanguage);
}

void QRTResource::SetText(int id, const CString& text)
{
    std::unique_lock lock(textsMutex);
    texts[id] = text;
}

// Returns null for an id without an entry and never loads one. The lock covers the search alone;
// the pointer stays usable afterwards because map nodes do not move when others are inserted.
const CString* QRTResource::FindText(int id) const
{
    std::shared_lock lock(textsMutex);
    const auto it = texts.find(id);
    return it == texts.end() ? nullptr : &it->second;
}

// Splits a string table entry into section, key and text. Tokens "Proposal", "Title" and "Quote"
// file the id under key "Title" of section "Proposal" with the text "Quote". An entry with fewer
// than two tokens is plain text: it records no key, so the translation pass does not look it up.
// With two tokens the text is empty.
void QRTResource::SplitDefaultText(int id)
{
    const CString entry = UnescapeEntryText(LoadStringTableEntry(static_cast<UINT>(id)));
    const std::vector<CString> tokens = SplitEntryTokens(entry);
    if (tokens.empty())
    {
        SetText(id, entry);
    }
    else if (tokens.size() == 1)
    {
        SetText(id, tokens[0]);
    }
    else
    {
        sections[id] = tokens[0];
        keys[id] = tokens[1];
        SetText(id, tokens.size() >= 3 ? tokens[2] : CString());
    }
    LoadAbbreviation(id);
}

void QRTResource::LoadAbbreviation(int id)
{
    const auto key = keys.find(id);
    const auto section = sections.find(id);
    if (key == keys.end() || section == sections.end())
        return;
    const CString value = ReadValue(abbreviationFile, section->second, key->second);
    // An empty value keeps the abbreviation loaded earlier, so the English one remains where the
    // chosen language has none.
    if (!value.IsEmpty())
        abbreviations[id] = UnescapeEntryText(value);
}

void QRTResource::RegisterNamedText(int id, const CString& section, const CString& key)
{
    sections[id] = section;
    keys[id] = key;
    SetText(id, LoadStringTableEntry(static_cast<UINT>(id)));
}

// Returns false before touching anything if the file is missing. Otherwise each id with a key
// takes the file's value, or goes back to its string table text when the value is empty.
bool QRTResource::LoadTranslation(const CString& languageFile)
{
    const CString file = languageFolder + languageFile + _T(".ini");
    if (!DoesFileExist(file))
        return false;
    for (const auto& [id, key] : keys)
    {
        const CString value = ReadValue(file, sections[id], key);
        if (!value.IsEmpty())
        {
            SetText(id, UnescapeEntryText(value));
            LoadAbbreviation(id);
        }
        else
        {
            // This may assign to keys during the loop over keys. That is allowed because the id is
            // already present, so nothing is inserted or erased.
            SplitDefaultText(id);
        }
    }
    return true;
}

// Matches without regard to case but returns the spelling of the listed file, so later exact
// comparisons with list entries work. An empty result means not installed.
CString QRTResource::FindLanguageFile(const CString& name) const
{
    if (name.IsEmpty())
        return CString();
    for (const CString& file : languageFiles)
    {
        if (file.CompareNoCase(name) == 0)
            return file;
    }
    return CString();
}

// The user's preference wins, then the Windows language, then English. A preference naming a
// language that is not installed counts as no preference.
CString QRTResource::ChooseLanguage()
{
    CString chosen = FindLanguageFile(PrefValue::Text(PrefId::RegionalLanguage));
    if (chosen.IsEmpty())
        chosen = FindLanguageFile(GetDefaultLanguage());
    return chosen.IsEmpty() ? CString(kEnglish) : chosen;
}

void QRTResource::LoadLanguageNames()
{
    languageNames.assign(1, kEnglish);
    languageName = kEnglish;
    // Index 0 is the built-in English, which needs no file, so reading starts at 1. Both lists
    // must keep the same order and length, as GetLanguageFile pairs them by index.
    for (std::size_t i = 1; i < languageFiles.size(); ++i)
    {
        CString name =
            ReadValue(languageFolder + languageFiles[i] + _T(".ini"), _T("Header"), _T("Language"));
        // A file without a display name is offered under its file name, so
        // names and files stay paired.
        if (name.IsEmpty())
            name = languageFiles[i];
        languageNames.push_back(name);
        if (languageFiles[i] == language)
            languageName = name;
    }
}

// Derives number and report preferences from unit hints kept among the translated texts. For "mm"
// the dimension style becomes 5 with 0 decimals, for "cm" 4 with 1 decimal. Any other unit leaves
// style at 0, and the five unit preferences stay as they are.
void QRTResource::ApplyRegionalDefaults()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (!prefs)
        return;

    const CString units = GetText(4154);
    int style = 0;
    int decimals = 0;
    if (units == _T("mm"))
    {
        style = 5;
        decimals = 0;
    }
    else if (units == _T("cm"))
    {
        style = 4;
        decimals = 1;
    }
    if (style != 0)
    {
        prefs->SetInt(PrefId::NumbersDimensionsStyle, style);
        prefs->SetInt(PrefId::NumbersDimensionsDecimals, decimals);
        prefs->SetInt(PrefId::NumbersNominalSizeFormat, 3);
        prefs->SetInt(PrefId::ReportsAreaUnits, 2);
        prefs->SetInt(PrefId::ReportsLinealUnits, 0);
    }

    prefs->SetBool(PrefId::NumbersHideDimensionUnits, GetText(4158) == _T("0"));
    prefs->SetInt(PrefId::NumbersDimensionAlignment, GetText(4157) == _T("1") ? 34 : 33);
    ApplyDisplayFormatPreferences(*prefs);

    const CDimension increment = CDimension::Parse(GetText(4156), true, false);
    // A text that does not parse leaves the current increment alone. The preference is stored in
    // inches whatever unit the text used.
    if (increment.IsValid())
        prefs->SetDouble(PrefId::NumbersNominalWidthIncrement, increment.GetInches());
}

// The result holds at least "English", even if the folder cannot be opened, and callers rely on
// that for index 0 and front(). Only the entries after it are sorted.
std::vector<CString> QRTResource::ListLanguageFiles(const CString& folder)
{
    std::vector<CString> files(1, kEnglish);
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(folder.str()), error);
    if (error)
        return files;
    std::vector<CString> found;
    for (; it != std::filesystem::directory_iterator(); it.increment(error))
    {
        if (error)
            break;
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        const std::wstring fileName = it->path().filename().wstring();
        if (!EndsWithIniExtension(fileName))
            continue;
        const CString name(fileName.substr(0, fileName.size() - 4));
        // The template and the abbreviation files share the folder but are not languages to choose
        // from.
        if (name.CompareNoCase(_T("Template")) == 0 || name.Find(_T("Abbr_")) >= 0)
            continue;
        found.push_back(name);
    }
    // The listing order of the file system is arbitrary; offer them by name.
    std::sort(found.begin(), found.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    files.insert(files.end(), found.begin(), found.end());
    return files;
}

// Known ids need just the shared lock. An unknown id is loaded from the string table and cached
// under the exclusive lock.
const CString& QRTResource::GetText(int id)
{
    if (const CString* text = FindText(id))
        return *text;
    std::unique_lock lock(textsMutex);
    // Another thread may have added the id between the two locks; try_emplace then finds that
    // entry and the load is skipped.
    auto [it, inserted] = texts.try_emplace(id);
    if (inserted)
        it->second = LoadStringTableEntry(static_cast<UINT>(id));
    return it->second;
}

const CString& QRTResource::GetHeaderText(int id)
{
    if (PrefValue::Bool(PrefId::GridAbbreviatedHeaders))
    {
        const auto it = abbreviations.find(id);
        if (it != abbreviations.end())
            return it->second;
    }
    return GetText(id);
}

// For "Qty\nQuantity" the line feed is at 3, so this returns "Qty" and GetAfterFirstLine returns
// "Quantity" from position 4. Without a line feed this returns the whole text and the other an
// empty string. Neither loads an unknown id, unlike GetText.
CString QRTResource::GetFirstLine(int id)
{
    const CString* text = FindText(id);
    if (!text)
        return CString();
    const int lineFeed = text->Find(_T('\n'));
    return lineFeed < 0 ? *text : text->Left(lineFeed);
}

CString QRTResource::GetAfterFirstLine(int id)
{
    const CString* text = FindText(id);
    if (!text)
        return CString();
    const int lineFeed = text->Find(_T('\n'));
    return lineFeed < 0 ? CString() : text->Mid(lineFeed + 1);
}

// Also true for an id that an earlier GetText call cached.
bool QRTResource::HasText(int id)
{
    return FindText(id) != nullptr;
}

void QRTResource::GetLanguageNames(std::vector<CString>& names)
{
    names = languageNames;
}

const CString& QRTResource::GetLanguageFile(const CString& displayName)
{
    for (std::size_t i = 0; i < languageNames.size() && i < languageFiles.size(); ++i)
    {
        if (languageNames[i].CompareNoCase(displayName) == 0)
            return languageFiles[i];
    }
    // An unknown display name falls back to the first entry, English.
    return languageFiles.front();
}

const CString& QRTResource::GetLanguage()
{
    return language;
}

const CString& QRTResource::GetLanguageName()
{
    return languageName;
}

// Windows reports the language by its English name, such as "German", which is matched against the
// file names. The result is kept in a member because a reference is returned, and it is worked out
// again on each call.
const CString& QRTResource::GetDefaultLanguage()
{
    wchar_t buffer[50] = {};
    const int copied = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, buffer, 50);
    const CString windowsLanguage = copied > 0 ? CString(buffer) : CString();
    const CString found = FindLanguageFile(windowsLanguage);
    defaultLanguage = found.IsEmpty() ? CString(kEnglish) : found;
    return defaultLanguage;
}

bool QRTResource::IsDefaultLanguage()
{
    return language == kEnglish;
}

const CString& QRTResource::GetLanguageFolder()
{
    return languageFolder;
}

void QRTResource::GetProposalLanguages(std::vector<CString>& languages)
{
    languages = ListLanguageFiles(proposalFolder);
}

void QRTResource::LoadProposalTexts(const CString& proposalLanguage)
{
    if (proposalTexts)
        proposalTexts->Load(proposalLanguage);
}

// Falls back to the display language's text for ids the proposal language did not supply.
const CString& QRTResource::GetProposalText(int id)
{
    if (proposalTexts && proposalTexts->HasText(id))
        return proposalTexts->GetText(id);
    return GetText(id);
}
