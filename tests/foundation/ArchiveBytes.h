#pragma once

#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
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
    Builder& Byte(BYTE b)
    {
        m_bytes.push_back(b);
        return *this;
    }
    Builder& Int(int32_t v) { return Raw(&v, 4); }
    Builder& UInt(uint32_t v) { return Raw(&v, 4); }
    Builder& Int64(int64_t v) { return Raw(&v, 8); }
    Builder& UInt64(uint64_t v) { return Raw(&v, 8); }
    Builder& Float(float v) { return Raw(&v, 4); }
    Builder& Double(double v) { return Raw(&v, 8); }
    Builder& Append(const Bytes& more)
    {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes Get() const { return m_bytes; }
    operator Bytes() const { return m_bytes; }

private:
    Builder& Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    Bytes m_bytes;
};

inline Bytes Store(const std::function<void(ArchiveWrapper&)>& body)
{
    CMemFile file;
    file.SetFilePath(FilePath);
    {
        CArchive ar(&file, CArchive::store);
        RealArchive wrapper(ar);
        body(wrapper);
        ar.Close();
    }
    return file.GetData();
}

// Reads the bytes as the body of an object stored with the given schema number (the
// versionable bit is added by the wrapper); fails the test unless every byte was used.
inline void Load(const Bytes& bytes, UINT schema, const std::function<void(ArchiveWrapper&)>& body,
                 bool* allUsed = nullptr)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(FilePath);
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
