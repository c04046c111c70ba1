#pragma once

#include <memory>

class ArchiveWrapper;
class CNominalSize;
class IdentityMapper;

// A nominal size written through the identity mapper: once per file, then by identity. A
// reference that names nothing or another class fails as a damaged file.
void SerializeNominalSizeRef(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                             std::shared_ptr<CNominalSize>& size);
// A locked project's own copy of a nominal size; the built-in default stays shared.
void RemapNominalSizeRef(const std::shared_ptr<IdentityMapper>& mapper, std::shared_ptr<CNominalSize>& size);
