#pragma once

#include "materials/ILegacyMaterialsReader.h"
#include "project/CSubAssembly.h"

class CMaterials;

namespace legacy
{
// Fills the database lists from raw-materials database files of the older forms, then refreshes
// the database as a current load does.
class LegacyMaterialsReader : public ILegacyMaterialsReader
{
public:
    static constexpr int NewestVersion = 2;

    void ReadSchemaForm(CMaterials& database, ArchiveWrapper& ar, DWORD schemaWord) override;
    void ReadVersionForm(CMaterials& database, ArchiveWrapper& ar, int version) override;
};

// Old files keep categories as sub-assemblies: the names left after the built-in ones are dropped
// become the database's categories.
void ConvertCategoryList(CMaterials& database, const SubAssemblyList& stored);
// Banding materials stored among the other items move, converted, into the banding list.
void MoveBandingOutOfOtherItems(CMaterials& database);
void RefreshAfterLoad(CMaterials& database);
}
