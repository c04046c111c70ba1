/*
 * Splits each 64-bit flag word into the low and high 32-bit halves that the base constructor
 * takes.
 */
#include "commands/ScopingCmd.h"

ScopingCmd::ScopingCmd(IDoc* doc, uint64_t flags, uint64_t extraFlags, std::shared_ptr<DomainUpdateInfo> info)
    : CommandBase(static_cast<uint32_t>(flags), static_cast<uint32_t>(flags >> 32),
                  static_cast<uint32_t>(extraFlags), static_cast<uint32_t>(extraFlags >> 32), std::move(info))
{
    SetDoc(doc);
}
