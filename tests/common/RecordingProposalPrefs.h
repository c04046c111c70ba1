#pragma once

#include "tests/common/FoundationTestSupport.h"

#include "foundation/ProposalDefaults.h"

#include <vector>

// Preferences in memory that keep every save of the proposal defaults, in order.
class RecordingProposalPrefs : public FakePrefs
{
public:
    struct Save
    {
        ProposalDefaults defaults;
        int scope;
        bool withLanguage;
    };

    void SaveProposalDefaults(const ProposalDefaults& d, int scope, bool withLanguage) override
    {
        saved.push_back({d, scope, withLanguage});
    }

    std::vector<Save> saved;
};
