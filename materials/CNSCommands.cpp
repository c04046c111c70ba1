/*
 * Undoable commands add, edit and delete nominal sizes in the database list, and two helpers look
 * a size up or add it on demand. After each change to the list or to a size's values the
 * database's size choices are refreshed. A deleted size leaves the list but is kept alive by its
 * command, so undo restores the same object that rows still hold.
 */
#include "materials/CNSCommands.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "materials/CNominalSize.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"

#include <algorithm>

namespace
{
constexpr int TextNew = 4125;
constexpr int TextEdit = 4115;
constexpr int TextDelete = 4109;

constexpr uint32_t NewFlags = HintFlags::NominalSizes;
constexpr uint32_t ChangeFlags = HintFlags::NominalSizes;
constexpr uint32_t ChangeExtraFlags = ExtraHintFlags::RebuildLayouts;
constexpr uint32_t NewAddedFlags = HintFlags::RawMaterials;
constexpr uint32_t ChangeAddedFlags =
    HintFlags::RawMaterials | HintFlags::BillOfMaterials | HintFlags::Pricing | HintFlags::PartsAndMaterials;

// The mark is cleared before the refresh, because GetName returns the deleted text while it is
// set. The size goes to the end of the list, whatever its earlier position.
void PutBack(const std::shared_ptr<CNominalSize>& size)
{
    size->SetDeleted(false);
    if (MaterialsBase* database = GetMaterialsDatabase())
    {
        database->GetNominalSizeList().push_back(size);
        database->RefreshNominalSizeChoices();
    }
}

// Rows that still hold the size learn of the deletion through the mark alone, so it is set even
// when there is no database.
void TakeOut(const std::shared_ptr<CNominalSize>& size)
{
    size->SetDeleted(true);
    if (MaterialsBase* database = GetMaterialsDatabase())
    {
        auto& list = database->GetNominalSizeList();
        list.erase(std::remove(list.begin(), list.end(), size), list.end());
        database->RefreshNominalSizeChoices();
    }
}
}

CNSNew::CNSNew(std::shared_ptr<CNominalSize> size)
    : MaterialCmd(NewFlags, 0, 0, 0, std::make_shared<NomSizeUpdateInfo>(NomSizeUpdateInfo::New)),
      m_size(std::move(size))
{
    AddHintFlags(NewAddedFlags, 0);
}

CString CNSNew::GetDescription() const
{
    return MaterialText(TextNew);
}

void CNSNew::Do()
{
    DoExecute();
    if (MaterialsBase* database = GetMaterialsDatabase())
    {
        database->GetNominalSizeList().push_back(m_size);
        database->RefreshNominalSizeChoices();
    }
}

void CNSNew::Undo()
{
    DoUndo();
    TakeOut(m_size);
}

// Unlike Do, this has to clear the deleted mark that Undo set, hence PutBack.
void CNSNew::Redo()
{
    DoRedo();
    PutBack(m_size);
}

// m_before is cloned from m_size, since the parameter has been moved from by then; m_size must
// stay declared ahead of it.
CNSEdit::CNSEdit(std::shared_ptr<CNominalSize> size, const std::shared_ptr<CNominalSize>& newValues)
    : MaterialCmd(ChangeFlags, 0, ChangeExtraFlags, 0,
                  std::make_shared<NomSizeUpdateInfo>(NomSizeUpdateInfo::Edited)),
      m_size(std::move(size)), m_newValues(newValues->Clone()), m_before(m_size->Clone())
{
    AddHintFlags(ChangeAddedFlags, 0);
}

CString CNSEdit::GetDescription() const
{
    return MaterialText(TextEdit);
}

void CNSEdit::Do()
{
    DoExecute();
    // Assign also copies the deleted mark, so the new values must come from a size that is not
    // marked deleted if the edited one is to stay live.
    m_size->Assign(*m_newValues);
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->RefreshNominalSizeChoices();
}

void CNSEdit::Undo()
{
    DoUndo();
    m_size->Assign(*m_before);
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->RefreshNominalSizeChoices();
}

CNSDelete::CNSDelete(std::shared_ptr<CNominalSize> size)
    : MaterialCmd(ChangeFlags, 0, ChangeExtraFlags, 0,
                  std::make_shared<NomSizeUpdateInfo>(NomSizeUpdateInfo::Deleted)),
      m_size(std::move(size))
{
    AddHintFlags(ChangeAddedFlags, 0);
}

CString CNSDelete::GetDescription() const
{
    return MaterialText(TextDelete);
}

void CNSDelete::Do()
{
    DoExecute();
    TakeOut(m_size);
}

void CNSDelete::Undo()
{
    DoUndo();
    PutBack(m_size);
}

std::shared_ptr<CNominalSize> FindNominalSizeByActual(const std::vector<std::shared_ptr<CNominalSize>>& sizes,
                                                      const CNominalSize& size)
{
    // Null entries are skipped, and of several sizes with equal thickness the earliest in the list
    // wins. Names play no part in the match.
    for (const auto& listed : sizes)
        if (listed && CNominalSize::HasSameActualThickness(*listed, size))
            return listed;
    return nullptr;
}

std::shared_ptr<CNominalSize> AddNominalSizeWithCommand(const std::shared_ptr<CNominalSize>& size)
{
    MaterialsBase* database = GetMaterialsDatabase();
    // A null size comes back as null, and without a database the size comes back without being
    // added.
    if (!size || !database)
        return size;
    // The result may be a different object from the argument, so callers must go on with the
    // returned pointer.
    if (auto found = FindNominalSizeByActual(database->GetNominalSizeList(), *size))
        return found;
    auto command = std::make_shared<CNSNew>(size);
    // The mark has to be set before Execute hands the command to the history.
    command->MarkRecorded();
    GetCmdHistory().Execute(command);
    return size;
}
