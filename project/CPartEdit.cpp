/*
 * Implements an undoable edit of one part. The command holds the live part, the edited version and
 * a snapshot cloned at construction; Do and Undo both go through the part's ApplyEdit, with the
 * edited version or the snapshot as the source.
 */
#include "project/CPartEdit.h"

#include "commands/IDoc.h"
#include "foundation/ResourceText.h"
#include "project/CPartEx.h"
#include "project/IPartsDoc.h"
#include "project/PartTexts.h"

#include <stdexcept>

namespace
{
uint32_t Low(uint64_t word)
{
    return static_cast<uint32_t>(word);
}

uint32_t High(uint64_t word)
{
    return static_cast<uint32_t>(word >> 32);
}
} // namespace

IPartsDoc& GetPartsDoc(const CommandBase& command)
{
    auto* doc = dynamic_cast<IPartsDoc*>(command.GetDoc());
    if (!doc)
        throw std::logic_error("a part command runs without a document that edits parts");
    return *doc;
}

// The change flags come from comparing the part with its edited version, so the command must be
// built before the edit is applied.
CPartEdit::CPartEdit(CPartEx* part, CPartEx* edited)
    : CPartEdit(part, edited, HintWords{part->GetChangeFlags(*edited), part->GetChangeExtraFlags(*edited)})
{
}

// CommandBase takes 32-bit words, so each 64-bit flag word is passed as its low and high half.
CPartEdit::CPartEdit(CPartEx* part, CPartEx* edited, HintWords words)
    : CommandBase(Low(words.flags), High(words.flags), Low(words.extraFlags), High(words.extraFlags)),
      m_part(part), m_edited(edited), m_snapshot(part->Clone())
{
}

CPartEdit::~CPartEdit() = default;

CString CPartEdit::GetDescription() const
{
    CString text;
    text.FormatMessage(GetResourceText(PartText::EditCommand).GetString(), m_part->GetKindNoun().GetString());
    return text;
}

IPartsDoc& CPartEdit::PartsDoc() const
{
    return GetPartsDoc(*this);
}

void CPartEdit::Do()
{
    m_part->ApplyEdit(PartsDoc(), *m_edited);
}

void CPartEdit::Undo()
{
    m_part->ApplyEdit(PartsDoc(), *m_snapshot);
}
