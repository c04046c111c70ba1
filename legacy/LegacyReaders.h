#pragma once

#include "legacy/LegacyDocumentReader.h"
#include "legacy/LegacyMaterialsReader.h"

#include <memory>

namespace legacy
{
// The readers of older project files, their old optimization settings and older raw-materials
// databases, installed into the loading of those files for the object's lifetime. The program's start-up owns
// one; tests make their own.
class LegacyReaders
{
public:
    LegacyReaders();
    ~LegacyReaders();
    LegacyReaders(const LegacyReaders&) = delete;
    LegacyReaders& operator=(const LegacyReaders&) = delete;

private:
    LegacyProjectReader m_project;
    LegacyMaterialsReader m_materials;
    ILegacyProjectReader* m_previousProject = nullptr;
    ILegacyMaterialsReader* m_previousMaterials = nullptr;
};
}
