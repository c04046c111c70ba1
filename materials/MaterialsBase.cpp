/*
 * Owns the one database through a function-local static; reinstalling the same pointer is skipped
 * because reset would delete it.
 */
#include "materials/MaterialsBase.h"

namespace
{
std::unique_ptr<MaterialsBase>& Database()
{
    static std::unique_ptr<MaterialsBase> database;
    return database;
}
}

MaterialsBase* GetMaterialsDatabase()
{
    return Database().get();
}

void SetMaterialsDatabase(MaterialsBase* database)
{
    auto& current = Database();
    if (current.get() != database)
        current.reset(database);
}
