/*
 * Reads and edits INI settings files behind the Windows profile calls. A call turns the file name
 * into a native path and, under one process-wide mutex, Load hands back the parsed document from a
 * cache while the file's stamp is unchanged, or else reads, decodes and indexes it afresh. Single
 * values come from the index, lists of names and entries from the lines. A write edits a copy of
 * the lines, encodes it in the file's own encoding where the text allows, replaces the file and
 * drops the cache entry. Loaded documents never change, so readers go on using one after releasing
 * the lock.
 */
#include "platform/core/PrivateProfile.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CLocale.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace
{

// Larger files are not settings files; refusing them keeps a stray path from eating memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// How the bytes were read, kept so that a write can give the same form back. Utf8, Utf16LeNoBom
// and Cp1252 carry no mark and are inferred from the content, which is why Encode tests them again
// before writing.
enum class Encoding
{
    Utf8,
    Utf8Bom,
    Utf16Le,
    Utf16LeNoBom,
    Utf16Be,
    Cp1252,
};

// The file as lines without their line ends. The defaults are what a new file gets: UTF-8 without
// a mark, and CRLF.
struct IniDocument
{
    Encoding encoding = Encoding::Utf8;
    std::wstring newline = L"\r\n";
    std::vector<std::wstring> lines;
};

// A read file with an index of the first value of every section and key, by folded names.
struct LoadedIni
{
    IniDocument doc;
    std::unordered_map<std::wstring, std::unordered_map<std::wstring, std::wstring>> values;
};

// Identity and state of a file on disk, compared field by field. Device and inode tell a replaced
// file from the old one, size and time an edit in place.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A parsed file and the stamp it was read under. The shared pointer lets a reader keep the
// document while the entry is replaced or erased.
struct CacheEntry
{
    FileStamp stamp;
    std::shared_ptr<const LoadedIni> document;
};

// Guards the cache and spans the whole load, edit and store of a write, so two writers in this
// process cannot lose each other's changes. It is not recursive: code that holds it must not call
// a function that locks it again.
std::mutex& ProfileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Keyed by native path; touch it with the profile mutex held.
std::map<std::string, CacheEntry>& Cache()
{
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t';
}

std::wstring_view Trim(std::wstring_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Has to agree with Fold: scans of the lines compare with this, the index with folded names. Both
// lower each character with ToLowerChar, so a name found one way is found the other way too.
bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ToLowerChar(static_cast<wint_t>(a[i])) != ToLowerChar(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

std::wstring Fold(std::wstring_view text)
{
    std::wstring folded(text);
    for (wchar_t& ch : folded)
        ch = static_cast<wchar_t>(ToLowerChar(static_cast<wint_t>(ch)));
    return folded;
}

// The section name of a header line, or false when the line is no header.
bool SectionOf(const std::wstring& line, std::wstring_view& name)
{
    const std::wstring_view t = Trim(line);
    if (t.empty() || t.front() != L'[')
        return false;
    std::wstring_view inner = t.substr(1);
    // A header without its closing bracket still counts, and text behind the first bracket is
    // ignored: "[Main" and "[Main] x" both name Main.
    const size_t close = inner.find(L']');
    if (close != std::wstring_view::npos)
        inner = inner.substr(0, close);
    name = Trim(inner);
    return true;
}

// The key and raw value of an entry line, or false for comments, blanks and other lines.
bool EntryOf(const std::wstring& line, std::wstring_view& key, std::wstring_view& value)
{
    const std::wstring_view t = Trim(line);
    if (t.empty() || t.front() == L';' || t.front() == L'[')
        return false;
    // The first '=' splits the line, so "path=a=b" has the key path and the value a=b.
    const size_t eq = t.find(L'=');
    if (eq == std::wstring_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Takes off one pair of matching quotes. The index stores values in this form, while section
// listings give the raw value with its quotes. The size test keeps a lone quote character from
// counting as both ends.
std::wstring_view Unquote(std::wstring_view value)
{
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

CString DecodeUtf16(const std::string& bytes, size_t offset, bool bigEndian)
{
    // The division drops an odd last byte: five bytes behind the offset give two units.
    std::u16string units((bytes.size() - offset) / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
    {
        const unsigned first = static_cast<unsigned char>(bytes[offset + 2 * i]);
        const unsigned second = static_cast<unsigned char>(bytes[offset + 2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8));
    }
    return FromUtf16(units);
}

// UTF-16LE saved without a byte-order mark: text whose every second byte is mostly zero.
bool LooksLikeUtf16Le(const std::string& bytes)
{
    if (bytes.size() < 4 || bytes.size() % 2 != 0)
        return false;
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < bytes.size(); i += 2)
    {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    const size_t pairs = bytes.size() / 2;
    // At least 40 percent of the high bytes and fewer than 5 percent of the low bytes must be
    // zero. For 100 pairs that means 40 or more odd zeros and at most 4 even ones, which still
    // admits text with a good share of non-Latin characters.
    return oddZeros * 10 >= pairs * 4 && evenZeros * 20 < pairs;
}

// Picks the encoding by its mark first, then by content. The order of the content tests matters:
// ASCII text stored as UTF-16LE is also valid UTF-8 with zero bytes in it, so the UTF-16 test has
// to come before the UTF-8 one. Windows-1252 is what remains when both fail.
IniDocument Decode(const std::string& bytes)
{
    IniDocument doc;
    CString text;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE)
    {
        doc.encoding = Encoding::Utf16Le;
        text = DecodeUtf16(bytes, 2, false);
    }
    else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF)
    {
        doc.encoding = Encoding::Utf16Be;
        text = DecodeUtf16(bytes, 2, true);
    }
    else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        doc.encoding = Encoding::Utf8Bom;
        text = FromUtf8(std::string_view(bytes).substr(3));
    }
    else if (LooksLikeUtf16Le(bytes))
    {
        doc.encoding = Encoding::Utf16LeNoBom;
        text = DecodeUtf16(bytes, 0, false);
    }
    else if (IsValidUtf8(bytes))
    {
        doc.encoding = Encoding::Utf8;
        text = FromUtf8(bytes);
    }
    else
    {
        doc.encoding = Encoding::Cp1252;
        text = FromCp1252(bytes);
    }
    const std::wstring& s = text.str();
    bool newlineSeen = false;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != L'\n' && s[i] != L'\r')
            continue;
        doc.lines.push_back(s.substr(start, i - start));
        // A CR directly followed by LF is one break; taken as two, it would leave an empty line
        // after each real one.
        const bool crlf = s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n';
        if (!newlineSeen)
        {
            // The first break decides for the whole document. EncodeAs puts it behind each line,
            // so a file with mixed line ends becomes uniform when it is next written.
            doc.newline = crlf ? L"\r\n" : std::wstring(1, s[i]);
            newlineSeen = true;
        }
        if (crlf)
            ++i;
        start = i + 1;
    }
    // A last line without a break is kept; text that ends in a break gets no extra empty line, so
    // repeated writes do not make the file grow.
    if (start < s.size())
        doc.lines.push_back(s.substr(start));
    return doc;
}

// Joins the lines, each followed by the document's line break, including the last, and converts
// the text to the document's encoding. It does not check how the bytes would be read back; Encode
// does that.
bool EncodeAs(const IniDocument& doc, std::string& bytes)
{
    std::wstring text;
    for (const std::wstring& line : doc.lines)
    {
        text += line;
        text += doc.newline;
    }
    const CString wide(std::move(text));
    switch (doc.encoding)
    {
    case Encoding::Utf16Le:
    case Encoding::Utf16LeNoBom:
    case Encoding::Utf16Be:
    {
        const bool bigEndian = doc.encoding == Encoding::Utf16Be;
        const std::u16string units = ToUtf16(wide);
        bytes.clear();
        if (doc.encoding != Encoding::Utf16LeNoBom)
            bytes.assign(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        bytes.reserve(bytes.size() + units.size() * 2);
        for (char16_t u : units)
        {
            const char low = static_cast<char>(u & 0xFF);
            const char high = static_cast<char>(u >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return true;
    }
    case Encoding::Cp1252:
    {
        bool lossless = true;
        bytes = ToCp1252(wide, &lossless);
        if (lossless)
            return true;
        // Characters the code page cannot hold: keep them, as UTF-8.
        bytes = "\xEF\xBB\xBF" + ToUtf8(wide);
        return true;
    }
    case Encoding::Utf8Bom:
        bytes = "\xEF\xBB\xBF" + ToUtf8(wide);
        return true;
    case Encoding::Utf8:
        bytes = ToUtf8(wide);
        return true;
    }
    return false;
}

// Encodes the text in the file's encoding. Unmarked text that the next read would take for
// another encoding (text that no longer looks like UTF-16, or 8-bit text that now happens to
// be valid UTF-8 or to look like UTF-16) is written in the marked form of its encoding, or as
// UTF-8 with a mark for Windows-1252, so no entry changes on the next read.
bool Encode(const IniDocument& doc, std::string& bytes)
{
    if (!EncodeAs(doc, bytes))
        return false;
    const bool unmarked = doc.encoding == Encoding::Utf16LeNoBom || doc.encoding == Encoding::Utf8 ||
                          doc.encoding == Encoding::Cp1252;
    // Decoding the fresh bytes is the test itself. The Windows-1252 bytes C3 A9 stand for two
    // characters there but are valid UTF-8 for a single one, so the encodings differ and the text
    // is stored with a mark. A Windows-1252 file whose last non-ASCII character was removed goes
    // the same way.
    if (!unmarked || Decode(bytes).encoding == doc.encoding)
        return true;
    IniDocument marked = doc;
    marked.encoding = doc.encoding == Encoding::Utf16LeNoBom ? Encoding::Utf16Le : Encoding::Utf8Bom;
    return EncodeAs(marked, bytes);
}

// Builds the lookup table in one pass over the lines. The first section of a name and the first
// value of a key win; FindSection and the write loop take the first as well, so the entry a write
// changes is the one read back. Entries before the first header belong to no section and are left
// out.
LoadedIni Index(IniDocument doc)
{
    LoadedIni loaded;
    std::unordered_map<std::wstring, std::wstring>* section = nullptr;
    for (const std::wstring& line : doc.lines)
    {
        std::wstring_view name;
        if (SectionOf(line, name))
        {
            // Only the first section of a name counts; later ones are skipped.
            const auto [it, added] = loaded.values.try_emplace(Fold(name));
            // The pointer stays good while more sections are added, since an unordered_map does
            // not move its elements on a rehash. Null makes the loop pass over the body of a
            // repeated section.
            section = added ? &it->second : nullptr;
            continue;
        }
        std::wstring_view key;
        std::wstring_view value;
        if (section && EntryOf(line, key, value))
            section->try_emplace(Fold(key), Unquote(value));
    }
    // Moved last, because the loop works on views into these lines; the table holds its own copies
    // of names and values.
    loaded.doc = std::move(doc);
    return loaded;
}

// Missing and Unreadable are kept apart for the writers: a missing file starts as an empty
// document, while an unreadable one stops the write so that its contents are not replaced by the
// new entries alone.
enum class LoadResult
{
    Loaded,
    Missing,
    Unreadable,
};

FileStamp StampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

bool ReadAll(const std::string& path, std::string& bytes, FileStamp& stamp, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        error = errno;
        return false;
    }
    // Asked of the open descriptor, so type, size and stamp belong to the very file that is read,
    // even if another one has since taken its path.
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
    {
        error = S_ISDIR(st.st_mode) ? EISDIR : EFBIG;
        ::close(fd);
        return false;
    }
    // Taken before the reading, so a change made meanwhile that moves the file's time or size no
    // longer matches this stamp, and the next Load reads the file again.
    stamp = StampOf(st);
    bytes.clear();
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0)
        {
            // A signal interrupted the read before any data came, so it is simply repeated.
            if (errno == EINTR)
                continue;
            error = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        // The file may have grown since fstat, so the limit is applied again to what was really
        // read.
        if (bytes.size() > static_cast<size_t>(kMaxFileSize))
        {
            error = EFBIG;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Called with the profile mutex held.
LoadResult Load(const std::string& path, std::shared_ptr<const LoadedIni>& doc, int& error)
{
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0)
    {
        error = errno;
        Cache().erase(path);
        return (errno == ENOENT || errno == ENOTDIR) ? LoadResult::Missing : LoadResult::Unreadable;
    }
    const auto it = Cache().find(path);
    // One stat per call takes the place of reading and parsing. An edit by another program shows
    // up as a different stamp and falls through to a fresh read.
    if (it != Cache().end() && it->second.stamp == StampOf(st))
    {
        doc = it->second.document;
        return LoadResult::Loaded;
    }
    std::string bytes;
    FileStamp stamp;
    if (!ReadAll(path, bytes, stamp, error))
    {
        Cache().erase(path);
        return error == ENOENT ? LoadResult::Missing : LoadResult::Unreadable;
    }
    // Const from here on, since readers share the document without holding the lock.
    doc = std::make_shared<const LoadedIni>(Index(Decode(bytes)));
    Cache()[path] = CacheEntry{stamp, doc};
    return LoadResult::Loaded;
}

std::string NativePath(LPCWSTR fileName)
{
    return ToNativePath(CString(fileName));
}

// Index of the first line of the first section of that name, or -1.
long FindSection(const IniDocument& doc, std::wstring_view section)
{
    for (size_t i = 0; i < doc.lines.size(); ++i)
    {
        std::wstring_view name;
        if (SectionOf(doc.lines[i], name) && EqualNoCase(name, section))
            return static_cast<long>(i);
    }
    return -1;
}

// One past the last line of the section whose header is at index header.
size_t SectionEnd(const IniDocument& doc, size_t header)
{
    size_t i = header + 1;
    std::wstring_view name;
    // Stops at the next header, whatever its name, or at the end of the file. Comments and blank
    // lines in front of that header therefore belong to this section and go with it when it is
    // deleted.
    while (i < doc.lines.size() && !SectionOf(doc.lines[i], name))
        ++i;
    return i;
}

// The view points into the index, so it is good for as long as the caller holds the document.
bool FindValue(const LoadedIni& ini, std::wstring_view section, std::wstring_view key,
               std::wstring_view& value)
{
    const auto s = ini.values.find(Fold(section));
    if (s == ini.values.end())
        return false;
    const auto k = s->second.find(Fold(key));
    if (k == s->second.end())
        return false;
    value = k->second;
    return true;
}

// Keeps the first spelling and the order of the file: [Main] followed by [MAIN] lists Main once.
void AddUnique(std::vector<std::wstring>& names, std::wstring_view name)
{
    for (const std::wstring& n : names)
        if (EqualNoCase(n, name))
            return;
    names.emplace_back(name);
}

std::vector<std::wstring> SectionNames(const IniDocument& doc)
{
    std::vector<std::wstring> names;
    for (const std::wstring& line : doc.lines)
    {
        std::wstring_view name;
        if (SectionOf(line, name))
            AddUnique(names, name);
    }
    return names;
}

// The section's entries; with whole, as "key=value" texts, else only the key names.
std::vector<std::wstring> SectionEntries(const IniDocument& doc, std::wstring_view section, bool whole)
{
    std::vector<std::wstring> entries;
    const long header = FindSection(doc, section);
    if (header < 0)
        return entries;
    const size_t end = SectionEnd(doc, static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
    {
        std::wstring_view k;
        std::wstring_view v;
        if (!EntryOf(doc.lines[i], k, v))
            continue;
        // Whole entries keep repeated keys as they stand in the file; key names alone are listed
        // once.
        if (whole)
            entries.push_back(std::wstring(k) + L"=" + std::wstring(v));
        else
            AddUnique(entries, k);
    }
    return entries;
}

// The size must be at least 1, or size - 1 wraps around; the callers turn 0 away first. A value
// that does not fit is cut: "hello" with size 4 gives "hel" and the answer 3.
DWORD CopyValue(std::wstring_view value, LPWSTR buffer, DWORD size)
{
    const size_t n = std::min<size_t>(value.size(), size - 1);
    value.copy(buffer, n);
    buffer[n] = L'\0';
    return static_cast<DWORD>(n);
}

// Terminated strings and a final terminator; cut to size - 2 when they do not fit.
DWORD CopyList(const std::vector<std::wstring>& items, LPWSTR buffer, DWORD size)
{
    std::wstring all;
    for (const std::wstring& item : items)
    {
        all += item;
        all += L'\0';
    }
    // The strings with their terminators plus one more must fit. "ab" and "cd" make 6 characters
    // and need a size of 7; with size 5 the cut below copies "ab" and its terminator, adds two
    // zeros and answers 3.
    if (all.size() + 1 <= size)
    {
        all.copy(buffer, all.size());
        buffer[all.size()] = L'\0';
        // An empty list also ends in two terminators when there is room, for callers that step
        // through the strings up to a double zero.
        if (all.empty() && size > 1)
            buffer[1] = L'\0';
        return static_cast<DWORD>(all.size());
    }
    if (size < 2)
    {
        buffer[0] = L'\0';
        return 0;
    }
    all.copy(buffer, size - 2);
    buffer[size - 2] = L'\0';
    buffer[size - 1] = L'\0';
    return size - 2;
}

bool HasLineBreak(LPCWSTR text)
{
    return text && std::wcspbrk(text, L"\r\n") != nullptr;
}

// Refuses what would read back as something else: a line break splits the line, a ']' ends the
// section name early, and a key that contains '=' or begins with '[' or ';' parses as another key,
// a header or a comment. Key and value may be null, which asks for a deletion.
bool ValidNames(LPCWSTR section, LPCWSTR key, LPCWSTR value)
{
    if (!section || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    if (std::wcschr(section, L']'))
        return false;
    if (key)
    {
        const std::wstring_view k = Trim(key);
        if (k.empty() || k.find(L'=') != std::wstring_view::npos || k.front() == L'[' || k.front() == L';')
            return false;
    }
    return true;
}

// An entry the section write may store: a valid key and a value on one line.
bool ValidEntry(std::wstring_view key, std::wstring_view value)
{
    const std::wstring_view k = Trim(key);
    return !k.empty() && k.find_first_of(L"=\r\n") == std::wstring_view::npos && k.front() != L'[' &&
           k.front() != L';' && value.find_first_of(L"\r\n") == std::wstring_view::npos;
}

bool ValidSectionName(std::wstring_view name)
{
    return name.find_first_of(L"]\r\n") == std::wstring_view::npos;
}

// Puts the entries in place of the body of the first section of that name, or appends the section.
// Blank lines at the end of the old body stay, so the blank line before the next section does.
void ReplaceSection(IniDocument& doc, std::wstring_view section, const std::vector<std::wstring>& entries)
{
    const long header = FindSection(doc, section);
    if (header < 0)
    {
        doc.lines.push_back(L"[" + std::wstring(section) + L"]");
        doc.lines.insert(doc.lines.end(), entries.begin(), entries.end());
        return;
    }
    const auto first = doc.lines.begin() + header + 1;
    auto last = doc.lines.begin() + static_cast<long>(SectionEnd(doc, static_cast<size_t>(header)));
    while (last != first && Trim(*(last - 1)).empty())
        --last;
    // Erasing can invalidate both old iterators; the returned one marks where the new body goes,
    // in front of the blank lines that were kept.
    const auto at = doc.lines.erase(first, last);
    doc.lines.insert(at, entries.begin(), entries.end());
}

// Replaces the file with the document in one step; called with the profile mutex held.
bool StoreDocument(const std::string& path, const CString& fileName, const IniDocument& doc)
{
    std::string bytes;
    Encode(doc, bytes);
    int writeErrno = 0;
    const bool written = WriteFileAtomically(fileName, bytes.data(), bytes.size(), &writeErrno);
    // Read back on the next call: the stamp of the new file is what the cache checks against.
    Cache().erase(path);
    if (!written)
        SetLastError(ErrnoToLastError(writeErrno));
    return written;
}

// The file's document for a write: empty when it does not exist, false when it cannot be read.
bool LoadForWrite(const std::string& path, IniDocument& doc)
{
    std::shared_ptr<const LoadedIni> loaded;
    int error = 0;
    if (Load(path, loaded, error) == LoadResult::Unreadable)
    {
        SetLastError(ErrnoToLastError(error));
        return false;
    }
    // A copy, because the cached document is shared with readers and must not change under them.
    doc = loaded ? loaded->doc : IniDocument();
    return true;
}

} // namespace

bool ReadProfileValue(const CString& fileName, LPCWSTR section, LPCWSTR key, CString& value)
{
    if (!section || !key)
        return false;
    const std::string path = ToNativePath(fileName);
    std::shared_ptr<const LoadedIni> doc;
    int error = 0;
    {
        // The lock covers the loading alone. The lookup afterwards works on a document that no
        // longer changes and that this function's pointer keeps alive.
        const std::lock_guard lock(ProfileMutex());
        if (Load(path, doc, error) != LoadResult::Loaded)
            return false;
    }
    std::wstring_view found;
    if (!FindValue(*doc, Trim(section), Trim(key), found))
        return false;
    value = CString(found);
    return true;
}

// A null section lists the section names and a null key lists the keys of the section; otherwise
// the value or the default is copied. A file that cannot be loaded sets the last error but does
// not end the call, so the caller still gets the default or an empty list.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName)
{
    if (!lpReturnedString || nSize == 0)
        return 0;
    std::shared_ptr<const LoadedIni> doc;
    LoadResult loaded = LoadResult::Missing;
    int error = ENOENT;
    if (lpFileName && *lpFileName)
    {
        const std::lock_guard lock(ProfileMutex());
        loaded = Load(NativePath(lpFileName), doc, error);
    }
    if (loaded != LoadResult::Loaded)
        SetLastError(ErrnoToLastError(error));
    if (!lpAppName)
        return CopyList(doc ? SectionNames(doc->doc) : std::vector<std::wstring>{}, lpReturnedString, nSize);
    if (!lpKeyName)
        return CopyList(doc ? SectionEntries(doc->doc, Trim(lpAppName), false) : std::vector<std::wstring>{},
                        lpReturnedString, nSize);
    std::wstring_view value;
    // An entry with nothing behind its '=' counts as found and gives an empty string, not the
    // default.
    if (doc && FindValue(*doc, Trim(lpAppName), Trim(lpKeyName), value))
        return CopyValue(value, lpReturnedString, nSize);
    std::wstring_view fallback = lpDefault ? std::wstring_view(lpDefault) : std::wstring_view();
    // Trailing spaces of the default are dropped; tabs and leading blanks stay.
    while (!fallback.empty() && fallback.back() == L' ')
        fallback.remove_suffix(1);
    return CopyValue(fallback, lpReturnedString, nSize);
}

UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, int nDefault, LPCWSTR lpFileName)
{
    if (!lpAppName || !lpKeyName || !lpFileName)
        return static_cast<UINT>(nDefault);
    CString value;
    if (!ReadProfileValue(CString(lpFileName), lpAppName, lpKeyName, value) || value.IsEmpty())
        return static_cast<UINT>(nDefault);
    // Read as 64 bits and cut to the low 32, so "-1" gives 4294967295 and "4294967295" stays
    // itself, where _wtoi would stop at 2147483647. Text without a leading number gives 0, not the
    // default.
    return static_cast<UINT>(_wtoi64(value));
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName)
{
    return GetPrivateProfileStringW(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName)
{
    if (!lpReturnedString || nSize == 0)
        return 0;
    std::shared_ptr<const LoadedIni> doc;
    int error = ENOENT;
    if (lpAppName && lpFileName && *lpFileName)
    {
        const std::lock_guard lock(ProfileMutex());
        if (Load(NativePath(lpFileName), doc, error) != LoadResult::Loaded)
            SetLastError(ErrnoToLastError(error));
    }
    return CopyList(doc ? SectionEntries(doc->doc, Trim(lpAppName), true) : std::vector<std::wstring>{},
                    lpReturnedString, nSize);
}

// A null key removes the first section of that name with its header, and a null string removes the
// entry; otherwise the entry is replaced or added. The file is stored when the lines changed, so
// deleting something absent or repeating the same value succeeds without touching it.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName)
{
    if (!lpFileName || !*lpFileName || !ValidNames(lpAppName, lpKeyName, lpString))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = NativePath(lpFileName);
    // Held until the file is stored; letting go between load and store would allow another write
    // in between, which this one would then overwrite.
    const std::lock_guard lock(ProfileMutex());
    IniDocument doc;
    if (!LoadForWrite(path, doc))
        return FALSE;
    const std::wstring_view section = Trim(lpAppName);
    const long header = FindSection(doc, section);
    bool changed = false;
    if (!lpKeyName)
    {
        if (header >= 0)
        {
            const size_t end = SectionEnd(doc, static_cast<size_t>(header));
            doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + static_cast<long>(end));
            changed = true;
        }
    }
    else
    {
        const std::wstring_view key = Trim(lpKeyName);
        const std::wstring line = lpString ? std::wstring(key) + L"=" + lpString : std::wstring();
        if (header < 0)
        {
            if (lpString)
            {
                doc.lines.push_back(L"[" + std::wstring(section) + L"]");
                doc.lines.push_back(line);
                changed = true;
            }
        }
        else
        {
            const size_t end = SectionEnd(doc, static_cast<size_t>(header));
            size_t lastEntry = static_cast<size_t>(header);
            bool found = false;
            for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
            {
                std::wstring_view k;
                std::wstring_view v;
                // Remembers the last line that is not blank, at first the header itself. A new
                // entry goes right behind it, ahead of the blank lines that set off the next
                // section.
                if (!Trim(doc.lines[i]).empty())
                    lastEntry = i;
                if (EntryOf(doc.lines[i], k, v) && EqualNoCase(k, key))
                {
                    if (lpString)
                    {
                        // The whole line is compared, so another spelling of the key or blanks
                        // around the '=' count as a change too.
                        changed = doc.lines[i] != line;
                        doc.lines[i] = line;
                    }
                    else
                    {
                        doc.lines.erase(doc.lines.begin() + static_cast<long>(i));
                        changed = true;
                    }
                    found = true;
                    break;
                }
            }
            if (!found && lpString)
            {
                doc.lines.insert(doc.lines.begin() + static_cast<long>(lastEntry) + 1, line);
                changed = true;
            }
        }
    }
    if (!changed)
        return TRUE;
    return StoreDocument(path, CString(lpFileName), doc) ? TRUE : FALSE;
}

// Checks and builds all bodies before the file is loaded, so one bad entry leaves the file as it
// was. The sections then go out in a single store, not one per section. When a name occurs twice
// in the list, the later body replaces the earlier one.
bool WriteProfileSections(const CString& fileName, const std::vector<ProfileSection>& sections)
{
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> bodies;
    for (const ProfileSection& section : sections)
    {
        const std::wstring_view name = Trim(section.name.str());
        if (!ValidSectionName(name))
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        std::vector<std::wstring> lines;
        for (const auto& [key, value] : section.entries)
        {
            if (!ValidEntry(key.str(), value.str()))
            {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
            lines.push_back(std::wstring(Trim(key.str())) + L"=" + value.str());
        }
        bodies.emplace_back(name, std::move(lines));
    }
    if (fileName.IsEmpty())
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const std::string path = ToNativePath(fileName);
    const std::lock_guard lock(ProfileMutex());
    IniDocument doc;
    if (!LoadForWrite(path, doc))
        return false;
    for (const auto& [name, lines] : bodies)
        ReplaceSection(doc, name, lines);
    return StoreDocument(path, fileName, doc);
}

// Takes a run of terminated "key=value" strings that ends with an empty one, so a=1 and b=2, each
// with its terminator, and one more zero make two entries. An empty run clears the section's body
// but keeps its header, or adds the header when there is none. An entry without '=' fails the
// whole call before the file is read.
BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName)
{
    if (!lpAppName || !lpString || !lpFileName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ProfileSection section{CString(lpAppName), {}};
    for (const wchar_t* entry = lpString; *entry; entry += std::wcslen(entry) + 1)
    {
        const wchar_t* eq = std::wcschr(entry, L'=');
        if (!eq)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        section.entries.emplace_back(CString(std::wstring_view(entry, static_cast<size_t>(eq - entry))),
                                     CString(eq + 1));
    }
    return WriteProfileSections(CString(lpFileName), {section}) ? TRUE : FALSE;
}
