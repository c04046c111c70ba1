#pragma once

#include "platform/core/CString.h"

#include <vector>

// The program-wide text provider: every text the program shows is fetched by
// number through this interface.
class ResourceBase
{
public:
    virtual ~ResourceBase() = default;

    virtual const CString& GetText(int id) = 0;
    virtual const CString& GetHeaderText(int id) = 0;
    virtual CString GetFirstLine(int id) = 0;
    virtual CString GetAfterFirstLine(int id) = 0;
    virtual bool HasText(int id) = 0;
    virtual void GetLanguageNames(std::vector<CString>& names) = 0;
    virtual const CString& GetLanguageFile(const CString& displayName) = 0;
    virtual const CString& GetLanguage() = 0;
    virtual const CString& GetLanguageName() = 0;
    virtual const CString& GetDefaultLanguage() = 0;
    virtual bool IsDefaultLanguage() = 0;
    virtual const CString& GetLanguageFolder() = 0;
    virtual void GetProposalLanguages(std::vector<CString>& languages) = 0;
    virtual void LoadProposalTexts(const CString& language) = 0;
    virtual const CString& GetProposalText(int id) = 0;
};

// Takes ownership of the provider and makes it the program-wide one; a previous
// provider that is another object is destroyed. Passing null removes it.
void SetResourceProvider(ResourceBase* provider);

// The program-wide provider, or null before one is installed.
ResourceBase* GetResourceProvider();
