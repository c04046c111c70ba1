/*
 * Serves the compiled string rows as an id-sorted table. The first lookup unescapes and sorts all
 * rows into a static vector, and later lookups are binary searches in it. A static initializer
 * also hooks the lookup into CString's string loader.
 */
#include "foundation/StringTable.h"

#include "foundation/StringTableRows.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// The compiled rows keep \n, \t and \\ as escapes so the data file stays one
// line per entry; the table hands out the characters they stand for.
CString Unescape(std::string_view utf8)
{
    // Works on bytes before decoding, which is sound because no byte of a multi-byte UTF-8
    // character equals a backslash.
    std::string plain;
    plain.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        const char c = utf8[i];
        // A backslash at the very end, or before another character than n, t or backslash, is kept
        // as it stands. An escaped backslash is consumed as a pair, so a row with two backslashes
        // and an n gives one backslash and an n, not a line feed.
        if (c == '\\' && i + 1 < utf8.size())
        {
            const char next = utf8[i + 1];
            if (next == 'n')
            {
                plain += '\n';
                ++i;
                continue;
            }
            if (next == 't')
            {
                plain += '\t';
                ++i;
                continue;
            }
            if (next == '\\')
            {
                plain += '\\';
                ++i;
                continue;
            }
        }
        plain += c;
    }
    return FromUtf8(plain);
}

using Entries = std::vector<std::pair<UINT, CString>>;

const Entries& GetEntries()
{
    static const Entries entries = [] {
        Entries built;
        built.reserve(pk_strings::kStringTableRowCount);
        for (std::size_t i = 0; i < pk_strings::kStringTableRowCount; ++i)
        {
            const auto& row = pk_strings::kStringTableRows[i];
            built.emplace_back(static_cast<UINT>(row.id), Unescape(row.text));
        }
        // The stable sort keeps rows with the same id in row order, so the lower_bound in
        // FindEntry finds the first of them.
        std::stable_sort(built.begin(), built.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return built;
    }();
    return entries;
}

const CString* FindEntry(UINT id)
{
    const Entries& entries = GetEntries();
    const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const auto& entry, UINT key) { return entry.first < key; });
    if (it == entries.end() || it->first != id)
        return nullptr;
    // The pointer stays valid because the vector is not changed after it is built.
    return &it->second;
}

} // namespace

CString LoadStringTableEntry(UINT id)
{
    const CString* entry = FindEntry(id);
    return entry ? *entry : CString();
}

bool HasStringTableEntry(UINT id)
{
    return FindEntry(id) != nullptr;
}

void InstallStringTable()
{
    CString::SetStringLoader([](UINT id, CString& text) {
        const CString* entry = FindEntry(id);
        // On an unknown id the caller's text is left untouched.
        if (!entry)
            return false;
        text = *entry;
        return true;
    });
}

namespace
{

// CString::LoadString reads the table from the start, before any text provider exists.
[[maybe_unused]] const bool g_stringTableInstalled = (InstallStringTable(), true);

} // namespace
