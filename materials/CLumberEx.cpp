/*
 * Registers the common lumber class for archive serialization; it has no behaviour here.
 */
#include "materials/CLumberEx.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CLumberEx, CMilledMaterial, VERSIONABLE_SCHEMA | 15)
