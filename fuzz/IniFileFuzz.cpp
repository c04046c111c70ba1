// INI files through the private-profile layer: every section and key is listed and read, with
// buffers of every size, and a write of an entry or of a whole section must keep the file's other
// entries as they read before.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "platform/core/PrivateProfile.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr DWORD ListSize = 4096;
constexpr size_t MaxSections = 16;
constexpr size_t MaxKeys = 32;

// The names of a list of terminated names, as the private-profile calls answer them.
std::vector<std::wstring> Names(const std::vector<wchar_t>& buffer, DWORD length)
{
    std::vector<std::wstring> names;
    for (DWORD start = 0; start < length;)
    {
        std::wstring name(buffer.data() + start);
        start += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

std::wstring Value(const std::wstring& file, const std::wstring& section, const std::wstring& key, DWORD size)
{
    std::vector<wchar_t> buffer(size + 1, L'#');
    const DWORD n =
        GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<none>", buffer.data(), size, file.c_str());
    if (n >= size && size > 0)
        FuzzFail("a value overran its buffer");
    return std::wstring(buffer.data(), n);
}

using Entries = std::map<std::pair<std::wstring, std::wstring>, std::wstring>;

// Every first value of every first section and key, by the names as listed.
Entries ReadAll(const std::wstring& file)
{
    Entries entries;
    std::vector<wchar_t> buffer(ListSize);
    const std::vector<std::wstring> sections =
        Names(buffer, GetPrivateProfileSectionNamesW(buffer.data(), ListSize, file.c_str()));
    for (size_t s = 0; s < sections.size() && s < MaxSections; ++s)
    {
        std::vector<wchar_t> keyBuffer(ListSize);
        const DWORD n = GetPrivateProfileStringW(sections[s].c_str(), nullptr, L"", keyBuffer.data(),
                                                 ListSize, file.c_str());
        const std::vector<std::wstring> keys = Names(keyBuffer, n);
        std::vector<wchar_t> sectionBuffer(ListSize);
        GetPrivateProfileSectionW(sections[s].c_str(), sectionBuffer.data(), ListSize, file.c_str());
        for (size_t k = 0; k < keys.size() && k < MaxKeys; ++k)
        {
            entries[{sections[s], keys[k]}] = Value(file, sections[s], keys[k], ListSize);
            GetPrivateProfileIntW(sections[s].c_str(), keys[k].c_str(), 7, file.c_str());
        }
    }
    return entries;
}

const wchar_t* const WrittenValues[] = {
    L"plain",
    L"\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059\u65e5\u672c\u8a9e",
    L"\u0100\u0200\u0300\u0400",
    L"caf\u00e9 \u20ac",
    L"\"quoted\"",
    L"",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::filesystem::path path = FuzzFolder() / "settings.ini";
    WriteFuzzFile(path, std::string(rest.begin(), rest.end()));
    const std::wstring file = FromUtf8(path.string()).str();

    const Entries before = ReadAll(file);
    // Small buffers cut values and lists without overrunning them.
    for (const DWORD small : {0u, 1u, 2u, 3u, 8u})
    {
        std::vector<wchar_t> buffer(small + 1, L'#');
        GetPrivateProfileSectionNamesW(buffer.data(), small, file.c_str());
        if (!before.empty())
            Value(file, before.begin()->first.first, before.begin()->first.second, small);
    }

    // A new key in the first section (or a new section), then every other entry must read as before.
    const std::wstring section = before.empty() ? std::wstring(L"Fuzz") : before.begin()->first.first;
    const std::wstring key = L"pkFuzzWrittenKey";
    if (before.count({section, key}) != 0)
        return 0;
    const wchar_t* value = WrittenValues[choice % std::size(WrittenValues)];
    if (!WritePrivateProfileStringW(section.c_str(), key.c_str(), value, file.c_str()))
        return 0; // a name the layer refuses, or a file it cannot read
    const Entries after = ReadAll(file);
    for (const auto& [name, old] : before)
    {
        const auto found = after.find(name);
        if (found == after.end() || found->second != old)
            FuzzFail("a write changed another entry");
    }
    std::wstring expected(value);
    if (expected.size() >= 2 && expected.front() == L'"' && expected.back() == L'"')
        expected = expected.substr(1, expected.size() - 2);
    if (Value(file, section, key, ListSize) != expected)
        FuzzFail("a written value did not read back");

    // The section that sorts last gets two entries in place of its own; no other entry may change.
    const std::wstring replaced = after.rbegin()->first.first;
    if (!WriteProfileSections(CString(file),
                              {{CString(replaced), {{L"pkA", L"1"}, {L"pkB", CString(value)}}}}))
        return 0;
    const Entries rewritten = ReadAll(file);
    for (const auto& [name, old] : after)
    {
        if (name.first == replaced)
            continue;
        const auto found = rewritten.find(name);
        if (found == rewritten.end() || found->second != old)
            FuzzFail("a section write changed another section");
    }
    for (const auto& [name, now] : rewritten)
        if (name.first == replaced && name.second != L"pkA" && name.second != L"pkB")
            FuzzFail("a section write kept an old entry");
    if (Value(file, replaced, L"pkA", ListSize) != L"1" ||
        Value(file, replaced, L"pkB", ListSize) != expected)
        FuzzFail("a section write did not read back");
    return 0;
}
