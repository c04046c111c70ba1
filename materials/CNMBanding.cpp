#include "materials/CNMBanding.h"

#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CNMBanding, CNonMilledMaterial, VERSIONABLE_SCHEMA | 15)
}
