#pragma once

// What the two banding reports share: which banding materials they list.

#include "platform/core/CString.h"

#include <memory>

class IBandingMaterial;

namespace BandingReportRules
{
// Preference "Roll Filter": 0 every banding, 1 roll banding only, 2 non-roll banding only.
int RollFilter();
// The material passes the roll filter and, when the name filter is not empty, bears that name.
bool Shows(const std::shared_ptr<IBandingMaterial>& material, const CString& nameFilter);
CString NameOf(const std::shared_ptr<IBandingMaterial>& material);
} // namespace BandingReportRules
