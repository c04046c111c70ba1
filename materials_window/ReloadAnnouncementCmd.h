#pragma once

// The update every view receives after the raw-materials database was replaced (get latest,
// restore): everything may have changed. It changes nothing itself and is not recorded.

#include "commands/CommandBase.h"

class ReloadAnnouncementCmd : public CommandBase
{
public:
    // Every view refreshes; the second word's 0x8000 says the database was replaced.
    static constexpr uint32_t AllViews = 0xC3FFDF;
    static constexpr uint32_t DatabaseReplaced = 0x8001;

    ReloadAnnouncementCmd();

    CString GetDescription() const override { return CString(); }
    void Do() override {}
    void Undo() override {}
    bool CanUndo() const override { return false; }
    bool CanRedo() const override { return false; }
};
