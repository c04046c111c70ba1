/*
 * Looks up texts by id, from the installed provider if there is one and otherwise from the
 * compiled string table.
 */
#include "foundation/ResourceText.h"

#include "foundation/ResourceBase.h"
#include "foundation/StringTable.h"
#include "foundation/StringTableEntry.h"
#include "foundation/TranslatableTextIds.h"

#include <algorithm>

CString GetResourceText(int id)
{
    if (ResourceBase* provider = GetResourceProvider())
        return provider->GetText(id);
    const CString entry = LoadStringTableEntry(static_cast<UINT>(id));
    const std::vector<int>& translatable = GetTranslatableTextIds();
    // The binary search relies on the id list being in ascending order.
    if (!std::binary_search(translatable.begin(), translatable.end(), id))
        return entry;
    const std::vector<CString> tokens = SplitEntryTokens(UnescapeEntryText(entry));
    if (tokens.empty())
        return entry;
    if (tokens.size() == 1)
        return tokens[0];
    // The third token is the default text: "Prefs_Print__Print Options" gives "Print Options". Two
    // tokens mean section and key without a default, hence the empty text.
    return tokens.size() >= 3 ? tokens[2] : CString();
}

CString GetResourceHeaderText(int id)
{
    if (ResourceBase* provider = GetResourceProvider())
        return provider->GetHeaderText(id);
    return GetResourceText(id);
}
