#pragma once

#include "foundation/ArchiveWrapper.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Bytes written by hand, the way the stored bodies lay them out.
class Bytes
{
public:
    Bytes& Int(int32_t v) { return Raw(&v, 4); }
    Bytes& U32(uint32_t v) { return Raw(&v, 4); }
    Bytes& I64(int64_t v) { return Raw(&v, 8); }
    Bytes& U64(uint64_t v) { return Raw(&v, 8); }
    Bytes& Dbl(double v) { return Raw(&v, 8); }
    Bytes& Flt(float v) { return Raw(&v, 4); }
    Bytes& Byte(uint8_t v) { return Raw(&v, 1); }
    Bytes& Word(uint16_t v) { return Raw(&v, 2); }
    Bytes& Bool(bool v) { return Byte(v ? 1 : 0); }
    // A length body: version 2, then the value in 1/16384 inch.
    Bytes& Dim(double inches) { return Int(2).Int(static_cast<int32_t>(inches * 16384 + 0.5)); }
    // A string in the archive's Unicode form (short strings only).
    Bytes& Str(const std::wstring& s)
    {
        Byte(0xFF).Word(0xFFFE).Byte(static_cast<uint8_t>(s.size()));
        for (wchar_t c : s)
            Word(static_cast<uint16_t>(c));
        return *this;
    }
    // A currency: status, high half, low half.
    Bytes& Money(int64_t tenThousandths)
    {
        return Int(0).Int(static_cast<int32_t>(tenThousandths >> 32)).U32(static_cast<uint32_t>(tenThousandths));
    }
    Bytes& Append(const Bytes& other)
    {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }

    std::vector<BYTE> data;

private:
    Bytes& Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
};

inline const wchar_t* kTestFilePath = L"/tmp/Matls.pkm";

// Writes through a real archive over memory and answers the bytes.
inline std::vector<BYTE> StoreBytes(const std::function<void(ArchiveWrapper&)>& body)
{
    CMemFile file;
    file.SetFilePath(kTestFilePath);
    {
        CArchive ar(&file, CArchive::store);
        RealArchive wrapper(ar);
        body(wrapper);
        ar.Close();
    }
    return file.GetData();
}

// Reads the bytes as the body of an object stored with the given schema (15 today).
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(ArchiveWrapper&)>& body,
                      UINT schema = 15)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(kTestFilePath);
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(schema);
    RealArchive wrapper(ar);
    body(wrapper);
}

// The load fails with the bad-schema error naming the file.
#define EXPECT_BAD_SCHEMA(statement)                                              \
    do                                                                            \
    {                                                                             \
        try                                                                       \
        {                                                                         \
            statement;                                                            \
            ADD_FAILURE() << "no exception from " #statement;                     \
        }                                                                         \
        catch (CArchiveException & e)                                             \
        {                                                                         \
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);                   \
            EXPECT_EQ(e.m_strFileName, CString(kTestFilePath));                   \
        }                                                                         \
    } while (0)
