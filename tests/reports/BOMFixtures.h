#pragma once

#include "tests/common/ArchiveBytes.h"
#include "tests/common/ProjectSchema.h"

#include "foundation/IdentityMapper.h"
#include "platform/core/CException.h"

#include <functional>
#include <memory>

// Bills written and read through a real archive with one identity mapper per file.
namespace bom_fixtures
{
using Body = std::function<void(ArchiveWrapper&, const std::shared_ptr<IdentityMapper>&)>;

inline archive_bytes::Bytes StoreMapped(const Body& body)
{
    return archive_bytes::Store([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        body(ar, mapper);
    });
}

inline void LoadMapped(const archive_bytes::Bytes& bytes, const Body& body, bool* allUsed = nullptr)
{
    archive_bytes::Load(
        bytes, CurrentProjectSchema,
        [&](ArchiveWrapper& ar) {
            auto mapper = std::make_shared<IdentityMapper>(ar);
            body(ar, mapper);
        },
        allUsed);
}

// The archive error that reading the bytes raises; none (-1) when they read.
inline int LoadError(const archive_bytes::Bytes& bytes, const Body& body)
{
    try
    {
        LoadMapped(bytes, body);
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    return -1;
}
}
