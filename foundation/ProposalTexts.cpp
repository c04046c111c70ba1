/*
 * Holds the wording of a printed proposal, keyed by text id, for one proposal language at a time.
 * Load empties the map and refills it from a language file or from the string table. It may leave
 * ids out, so callers ask HasText first and use their own text for the rest.
 */
#include "foundation/ProposalTexts.h"

#include "foundation/StringTable.h"
#include "foundation/StringTableEntry.h"
#include "platform/core/FileSystem.h"

namespace
{

constexpr DWORD kValueBufferSize = 1024;

// The name comes from a preference or a project file; only a plain file name
// may pick a file inside the proposal folder.
bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == _T(".") || name == _T(".."))
        return false;
    return name.FindOneOf(_T("/\\")) < 0;
}

} // namespace

ProposalTexts::ProposalTexts(const CString& folder_, const CString& section_,
                             const std::map<int, CString>& keys_, const CString& language_)
    : folder(folder_), section(section_), keys(keys_), language(language_)
{
}

// With German as display language, a missing French file leaves the map empty, while English is
// taken from the string table. With English as display language, any other name without a file
// gets the string table texts.
void ProposalTexts::Load(const CString& name)
{
    texts.clear();
    const CString path = folder + name + _T(".ini");
    if (IsPlainFileName(name) && DoesFileExist(path))
    {
        ReadFile(path);
        return;
    }
    if (name != language && (language == _T("English") || name == _T("English")))
        LoadDefaults();
}

bool ProposalTexts::HasText(int id) const
{
    return texts.find(id) != texts.end();
}

const CString& ProposalTexts::GetText(int id) const
{
    return texts.at(id);
}

void ProposalTexts::ReadFile(const CString& path)
{
    for (const auto& [id, key] : keys)
    {
        const CString value = ReadProfileText(path, section, key, CString(), kValueBufferSize);
        // An empty value adds no entry, so HasText stays false for that id.
        if (!value.IsEmpty())
            texts[id] = UnescapeEntryText(value);
    }
}

void ProposalTexts::LoadDefaults()
{
    for (const auto& [id, key] : keys)
    {
        const CString entry = UnescapeEntryText(LoadStringTableEntry(static_cast<UINT>(id)));
        const std::vector<CString> tokens = SplitEntryTokens(entry);
        // Tokens are section, key and text, so the wording is the third one.
        if (tokens.empty())
            texts[id] = entry;
        else if (tokens.size() == 1)
            texts[id] = tokens[0];
        else
            texts[id] = tokens.size() >= 3 ? tokens[2] : CString();
    }
}
