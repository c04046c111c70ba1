#pragma once

#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Archive bodies written through RealArchive into memory, and read back from bytes written by hand.
namespace archive_bytes
{
inline const wchar_t* const FilePath = L"/projects/kitchen.pkd";

using Bytes = std::vector<BYTE>;

// Little-endian byte strings, built the way the stored layouts describe them.
class Builder
{
public:
    Builder& Byte(uint8_t v) { return Raw(&v, 1); }
    Builder& Word(uint16_t v) { return Raw(&v, 2); }
    Builder& Bool(bool v) { return Byte(v ? 1 : 0); }
    Builder& Int(int32_t v) { return Raw(&v, 4); }
    Builder& UInt(uint32_t v) { return Raw(&v, 4); }
    Builder& Int64(int64_t v) { return Raw(&v, 8); }
    Builder& UInt64(uint64_t v) { return Raw(&v, 8); }
    Builder& Float(float v) { return Raw(&v, 4); }
    Builder& Double(double v) { return Raw(&v, 8); }
    // A length body: version 2, then the value in 1/16384 inch.
    Builder& Dim(double inches) { return Int(2).Int(static_cast<int32_t>(inches * 16384 + 0.5)); }
    // A string in the archive's Unicode form (short strings only).
    Builder& Str(const std::wstring& s)
    {
        Byte(0xFF).Word(0xFFFE).Byte(static_cast<uint8_t>(s.size()));
        for (wchar_t c : s)
            Word(static_cast<uint16_t>(c));
        return *this;
    }
    // A currency: status, high half, low half.
    Builder& Money(int64_t tenThousandths)
    {
        return Int(0)
            .Int(static_cast<int32_t>(tenThousandths >> 32))
            .UInt(static_cast<uint32_t>(tenThousandths));
    }
    Builder& Append(const Bytes& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Builder& Append(const Builder& more) { return Append(more.data); }
    Bytes Get() const { return data; }
    operator Bytes() const { return data; }

    Bytes data;

private:
    Builder& Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
};

// An archive string in its Unicode form: the 0xFF 0xFFFE marker, a one-byte length, UTF-16LE.
inline Builder& UnicodeText(Builder& b, const std::wstring& text)
{
    b.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<BYTE>(text.size()));
    for (wchar_t c : text)
        b.Byte(static_cast<BYTE>(c & 0xFF)).Byte(static_cast<BYTE>(c >> 8));
    return b;
}

// Writes through a real archive over memory, as a file of the given path, and answers the bytes.
inline Bytes Store(const std::function<void(ArchiveWrapper&)>& body, const wchar_t* path = FilePath)
{
    CMemFile file;
    file.SetFilePath(path);
    {
        CArchive ar(&file, CArchive::store);
        RealArchive wrapper(ar);
        body(wrapper);
        ar.Close();
    }
    return file.GetData();
}

// Reads the bytes as the body of an object stored with the given schema number (the versionable
// bit is added by the wrapper); when asked, tells whether every byte was used.
inline void Load(const Bytes& bytes, UINT schema, const std::function<void(ArchiveWrapper&)>& body,
                 bool* allUsed = nullptr, const wchar_t* path = FilePath)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(path);
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(schema);
    RealArchive wrapper(ar);
    body(wrapper);
    if (allUsed)
    {
        BYTE extra = 0;
        *allUsed = ar.Read(&extra, 1) == 0;
    }
}
} // namespace archive_bytes
