/*
 * Installs the readers of old files on construction and on destruction puts back the earlier
 * project and materials readers, while the options reader is reset to null.
 */
#include "legacy/LegacyReaders.h"

#include "document/ProjSettings.h"
#include "legacy/LegacyOptimizationOptions.h"

namespace legacy
{
// The reader members are declared before the saved pointers, so they already exist when their
// addresses are handed out.
LegacyReaders::LegacyReaders()
    : m_previousProject(SetLegacyProjectReader(&m_project)),
      m_previousMaterials(SetLegacyMaterialsReader(&m_materials))
{
    ProjSettings::SetLegacyOptionsReader(&ReadLegacyOptimizationOptions);
}

LegacyReaders::~LegacyReaders()
{
    ProjSettings::SetLegacyOptionsReader(nullptr);
    SetLegacyMaterialsReader(m_previousMaterials);
    SetLegacyProjectReader(m_previousProject);
}
}
