#pragma once

#include <memory>

class ArchiveWrapper;
class IdentityMapper;
class OptTargetBase;

// The stored part every target starts with: its optimized flag and its parts by number. A number
// that names no part of the file is dropped, so one stale reference does not make the project
// unopenable.
void SerializeTargetBase(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                         OptTargetBase& target);
