/*
 * Carries the database's modified flag through a command's life: the constructor saves it, execute
 * and redo set it, and undo puts the saved value back. Without a database the flag reads as
 * unmodified and setting it does nothing.
 */
#include "materials/MaterialCmd.h"

#include "commands/IDoc.h"
#include "materials/MaterialsBase.h"

namespace
{
bool DatabaseIsDirty()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database && database->IsDirty();
}

void SetDatabaseDirty(bool dirty)
{
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->SetDirty(dirty);
}
}

MaterialCmd::MaterialCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh)
    : CommandBase(flagsLow, flagsHigh, extraLow, extraHigh), m_savedModified(DatabaseIsDirty())
{
}

MaterialCmd::MaterialCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
                         std::shared_ptr<DomainUpdateInfo> info)
    : CommandBase(flagsLow, flagsHigh, extraLow, extraHigh, std::move(info)),
      m_savedModified(DatabaseIsDirty())
{
}

void MaterialCmd::DoExecute()
{
    SetDatabaseDirty(true);
}

void MaterialCmd::DoRedo()
{
    SetDatabaseDirty(true);
}

void MaterialCmd::DoUndo()
{
    // A database already modified when the command was built stays modified after undo; an
    // unmodified one returns to unmodified.
    SetDatabaseDirty(m_savedModified);
}

bool MaterialCmd::CanUndo() const
{
    IDoc* doc = GetDoc();
    // With no document there is nothing to ask, so undo is allowed.
    return !doc || doc->CanEditMaterials();
}

bool MaterialCmd::CanRedo() const
{
    IDoc* doc = GetDoc();
    return !doc || doc->CanEditMaterials();
}
