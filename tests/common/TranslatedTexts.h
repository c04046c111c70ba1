/*
 * Stands in for the program's text provider so that a test can see which texts its subject asks
 * for by language. Lookups try the test's own map first and then a QRTResource held by the object,
 * while TextsScope makes such a provider the current one for a block.
 */
#pragma once

#include "foundation/QRTResource.h"
#include "foundation/ResourceBase.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A language of its own for some texts; every other text is the program's English one.
class TranslatedTexts : public ResourceBase
{
public:
    TranslatedTexts(std::map<int, CString> translated, bool english)
        : m_translated(std::move(translated)), m_english(english), m_program(std::make_unique<QRTResource>())
    {
    }
    const CString& GetText(int id) override
    {
        const auto found = m_translated.find(id);
        return found != m_translated.end() ? found->second : m_program->GetText(id);
    }
    const CString& GetHeaderText(int id) override { return GetText(id); }
    // Split texts come from the program even for an id in the map; only GetText, GetHeaderText and
    // HasText look there.
    CString GetFirstLine(int id) override { return m_program->GetFirstLine(id); }
    CString GetAfterFirstLine(int id) override { return m_program->GetAfterFirstLine(id); }
    bool HasText(int id) override { return m_translated.count(id) != 0 || m_program->HasText(id); }
    void GetLanguageNames(std::vector<CString>& names) override { names = {m_language}; }
    const CString& GetLanguageFile(const CString&) override { return m_language; }
    const CString& GetLanguage() override { return m_language; }
    const CString& GetLanguageName() override { return m_language; }
    const CString& GetDefaultLanguage() override { return m_language; }
    // The flag given at construction decides this alone; the language name stays the same either
    // way.
    bool IsDefaultLanguage() override { return m_english; }
    const CString& GetLanguageFolder() override { return m_program->GetLanguageFolder(); }
    void GetProposalLanguages(std::vector<CString>& languages) override { languages = {m_language}; }
    // Only the request is recorded: GetProposalText goes on answering with the program's texts
    // whatever language was named.
    void LoadProposalTexts(const CString& language) override { loadedProposalLanguages.push_back(language); }
    const CString& GetProposalText(int id) override { return m_program->GetProposalText(id); }

    // Every proposal language whose texts were asked for, in order.
    std::vector<CString> loadedProposalLanguages;

private:
    std::map<int, CString> m_translated;
    bool m_english;
    std::unique_ptr<QRTResource> m_program;
    CString m_language = L"Deutsch";
};

// The provider for the life of a test; the program's own one comes back afterwards.
class TextsScope
{
public:
    explicit TextsScope(ResourceBase* texts) { SetResourceProvider(texts); }
    // This goes back to the program's provider, not to the one set before, so scopes should not be
    // nested.
    ~TextsScope() { QRTResource::CreateInstance(); }
    TextsScope(const TextsScope&) = delete;
    TextsScope& operator=(const TextsScope&) = delete;
};
