/*
 * Sets up the update flags that carry this command's message, its Do being empty.
 */
#include "materials_window/ReloadAnnouncementCmd.h"

#include "commands/DefaultUpdateInfo.h"

ReloadAnnouncementCmd::ReloadAnnouncementCmd()
    : CommandBase(AllViews, 0, DatabaseReplaced, 0, std::make_shared<DefaultUpdateInfo>())
{
    MarkRecorded();
}
