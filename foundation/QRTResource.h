#pragma once

#include "foundation/ProposalTexts.h"
#include "foundation/ResourceBase.h"

#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

// The program's text provider: English texts from the string table, replaced
// by the language file "lang/<language>.ini" beside the program where it has
// them, abbreviated column headers from "lang/Abbr_<language>.ini", and the
// proposal texts in a language of their own.
class QRTResource : public ResourceBase
{
public:
    // Runs Init over the given program folder (ending with a separator).
    explicit QRTResource(const CString& programFolder);
    QRTResource();

    QRTResource(const QRTResource&) = delete;
    QRTResource& operator=(const QRTResource&) = delete;

    // Creates the provider, remembers it for Instance and installs it as the
    // program-wide provider.
    static QRTResource* CreateInstance();
    static QRTResource* CreateInstance(const CString& programFolder);
    // The provider made by CreateInstance while it is the program-wide one, else null.
    static QRTResource* Instance();

    const CString& GetText(int id) override;
    const CString& GetHeaderText(int id) override;
    CString GetFirstLine(int id) override;
    CString GetAfterFirstLine(int id) override;
    bool HasText(int id) override;
    void GetLanguageNames(std::vector<CString>& names) override;
    const CString& GetLanguageFile(const CString& displayName) override;
    const CString& GetLanguage() override;
    const CString& GetLanguageName() override;
    const CString& GetDefaultLanguage() override;
    bool IsDefaultLanguage() override;
    const CString& GetLanguageFolder() override;
    void GetProposalLanguages(std::vector<CString>& languages) override;
    void LoadProposalTexts(const CString& language) override;
    const CString& GetProposalText(int id) override;

    // The installed language files of a folder, without ".ini": "English" first.
    static std::vector<CString> ListLanguageFiles(const CString& folder);

private:
    void Init(const CString& programFolder);
    void SplitDefaultText(int id);
    void LoadAbbreviation(int id);
    void RegisterNamedText(int id, const CString& section, const CString& key);
    bool LoadTranslation(const CString& languageFile);
    CString ChooseLanguage();
    void LoadLanguageNames();
    void ApplyRegionalDefaults();
    CString FindLanguageFile(const CString& name) const;
    void SetText(int id, const CString& text);
    const CString* FindText(int id) const;

    std::map<int, CString> texts;
    std::vector<int> ids;
    std::map<int, CString> keys;
    std::map<int, CString> sections;
    std::vector<CString> languageFiles;
    std::vector<CString> languageNames;
    CString language;
    CString languageName;
    CString languageFolder;
    CString proposalFolder;
    std::unique_ptr<ProposalTexts> proposalTexts;
    std::map<int, CString> abbreviations;
    CString abbreviationFile;
    CString defaultLanguage;

    // Worker threads read texts while the user-interface thread may cache a
    // first lookup; the map's nodes stay put, so references outlive the lock.
    mutable std::shared_mutex textsMutex;
};
