#pragma once

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

// The materials' tests write their bodies by hand with the shared builder, as a materials file.
using Bytes = archive_bytes::Builder;

inline const wchar_t* kTestFilePath = L"/tmp/Matls.pkm";

// Writes through a real archive over memory and answers the bytes.
inline std::vector<BYTE> StoreBytes(const std::function<void(ArchiveWrapper&)>& body)
{
    return archive_bytes::Store(body, kTestFilePath);
}

// Reads the bytes as the body of an object stored with the given schema (15 today).
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(ArchiveWrapper&)>& body,
                      UINT schema = 15)
{
    archive_bytes::Load(bytes, schema, body, nullptr, kTestFilePath);
}

// The load fails with the bad-schema error naming the file.
#define EXPECT_BAD_SCHEMA(statement)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        try                                                                                                  \
        {                                                                                                    \
            statement;                                                                                       \
            ADD_FAILURE() << "no exception from " #statement;                                                \
        }                                                                                                    \
        catch (CArchiveException & e)                                                                        \
        {                                                                                                    \
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);                                              \
            EXPECT_EQ(e.m_strFileName, CString(kTestFilePath));                                              \
        }                                                                                                    \
    } while (0)
