#pragma once

#include <vector>

// The string-table ids whose entries carry a section and key that a language
// file may override, in ascending order. Whether an id is translatable is
// decided by this list alone, not by the form of its entry.
const std::vector<int>& GetTranslatableTextIds();
