// Text files in each encoding (8-bit, UTF-8, UTF-16LE; text and binary mode; with and without
// detecting the byte-order mark and lone-CR line ends): every line is read both ways, and what was
// read, written back in the encoding it was read in, reads back as the same lines.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "platform/core/CException.h"
#include "platform/core/CStdioFile.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr UINT Encodings[] = {0, CFile::typeUtf8, CFile::typeUnicode};
constexpr UINT Modes[] = {CFile::typeText, CFile::typeBinary};
constexpr UINT Detection[] = {0, CFile::typeDetectMark};
constexpr UINT LineEnds[] = {0, CFile::typeAnyLineEnd};
constexpr size_t MaxLines = 4096;

std::vector<CString> ReadLines(const std::wstring& path, UINT flags, UINT* encodingFlag = nullptr)
{
    std::vector<CString> lines;
    CStdioFile file(path.c_str(), CFile::modeRead | flags);
    CString line;
    while (lines.size() < MaxLines && file.ReadString(line))
        lines.push_back(line);
    if (encodingFlag)
        *encodingFlag = Encodings[file.GetEncoding()];
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const UINT flags = Encodings[choice % 3] | Modes[(choice / 3) % 2] | Detection[(choice / 6) % 2] |
                       LineEnds[(choice / 12) % 2];
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::filesystem::path path = FuzzFolder() / "text.txt";
    const std::filesystem::path copy = FuzzFolder() / "copy.txt";
    WriteFuzzFile(path, std::string(rest.begin(), rest.end()));
    const std::wstring name = FromUtf8(path.string()).str();
    const std::wstring copyName = FromUtf8(copy.string()).str();
    try
    {
        UINT encodingFlag = 0;
        const std::vector<CString> lines = ReadLines(name, flags, &encodingFlag);

        // The buffer form, with a small buffer so long lines come in pieces.
        {
            CStdioFile file(name.c_str(), CFile::modeRead | flags);
            wchar_t buffer[7];
            for (size_t n = 0; n < 4 * MaxLines && file.ReadString(buffer, 7); ++n)
                if (std::wstring(buffer).size() > 6)
                    FuzzFail("a line overran the buffer");
        }

        // Written back: only lines without a zero character or a line break of their own can.
        bool writable = lines.size() < MaxLines;
        for (const CString& line : lines)
            writable = writable && line.str().find_first_of(std::wstring(L"\0\r\n", 3)) == std::wstring::npos;
        if (!writable)
            return 0;
        {
            const UINT writeFlags = (flags & ~(CFile::typeUtf8 | CFile::typeUnicode)) | encodingFlag;
            CStdioFile file(copyName.c_str(), CFile::modeCreate | CFile::modeWrite | writeFlags);
            for (const CString& line : lines)
                file.WriteString(line + L"\n");
            file.Close();
        }
        if (ReadLines(copyName, flags) != lines)
            FuzzFail("lines written back read differently");
    }
    catch (const CException&)
    {
        // A file the encoding cannot hold refuses the write; that is the specified failure.
    }
    return 0;
}
