#pragma once

#include "tests/common/FileNumbers.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"

#include <memory>

// Bodies written and read through an identity mapper over a real archive, as files hold them.
using MappedBody = std::function<void(ArchiveWrapper&, const std::shared_ptr<IdentityMapper>&)>;

inline std::vector<BYTE> StoreMapped(const MappedBody& body)
{
    return StoreBytes([&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        body(ar, mapper);
    });
}

inline void LoadMapped(const std::vector<BYTE>& bytes, const MappedBody& body)
{
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        auto mapper = std::make_shared<IdentityMapper>(ar);
        body(ar, mapper);
    });
}

// What a mapper writes before the first reference: the file's numbers of the built-in objects.
inline Bytes MapperPreamble()
{
    Bytes bytes;
    bytes.data = StoreMapped([](ArchiveWrapper&, const std::shared_ptr<IdentityMapper>&) {});
    return bytes;
}

// Bodies written and read through a mapper bound to no archive: the objects' own bytes, without
// the file's numbers of the built-in objects.
inline std::vector<BYTE> StoreWithUnboundMapper(const MappedBody& body)
{
    return StoreBytes([&](ArchiveWrapper& ar) { body(ar, std::make_shared<IdentityMapper>(nullptr)); });
}

inline void LoadWithUnboundMapper(const std::vector<BYTE>& bytes, const MappedBody& body)
{
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { body(ar, std::make_shared<IdentityMapper>(nullptr)); });
}
