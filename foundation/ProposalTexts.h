#pragma once

#include "platform/core/CString.h"

#include <map>

// The wording of the printed proposal in the proposal's own language, which
// may differ from the program's display language.
class ProposalTexts
{
public:
    ProposalTexts(const CString& folder, const CString& section, const std::map<int, CString>& keys,
                  const CString& language);

    // Replaces the texts with those of the proposal language of that name.
    void Load(const CString& name);

    bool HasText(int id) const;
    // Only for an id HasText reported.
    const CString& GetText(int id) const;

private:
    void ReadFile(const CString& path);
    void LoadDefaults();

    CString folder;
    CString section;
    std::map<int, CString> keys;
    CString language;
    std::map<int, CString> texts;
};
