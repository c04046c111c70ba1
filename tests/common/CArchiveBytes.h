#pragma once

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

#include <functional>
#include <initializer_list>
#include <vector>

// Bodies written through the framework's archive into memory, read back from bytes, and byte
// strings put together by hand.
namespace carchive_bytes
{
using Bytes = std::vector<BYTE>;

inline Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.GetData();
}

inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

inline Bytes Ascii(const char* text)
{
    Bytes out;
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<BYTE>(*p));
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
} // namespace carchive_bytes
