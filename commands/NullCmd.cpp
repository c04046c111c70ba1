/*
 * Builds a command that is marked recorded from the moment it is constructed.
 */
#include "commands/NullCmd.h"

NullCmd::NullCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
                 std::shared_ptr<DomainUpdateInfo> info)
    : CommandBase(flagsLow, flagsHigh, extraLow, extraHigh, std::move(info))
{
    MarkRecorded();
}
