/*
 * Sets the dragged-off count of each milled part with unplaced copies to zero and remembers the
 * earlier counts for Undo. The counts are keyed by part pointer, so the parts must stay alive as
 * long as the command may be undone.
 */
#include "project/ReoptimizeUnplacedPartsCmd.h"

#include "foundation/ResourceText.h"
#include "project/CMilledPart.h"
#include "project/CPartEdit.h"
#include "project/IPartsDoc.h"
#include "project/PartTexts.h"

ReoptimizeUnplacedPartsCmd::ReoptimizeUnplacedPartsCmd()
    : CommandBase(static_cast<uint32_t>(HintFlagsWord), 0, static_cast<uint32_t>(ExtraHintFlagsWord), 0)
{
}

CString ReoptimizeUnplacedPartsCmd::GetDescription() const
{
    return GetResourceText(PartText::ReoptimizeUnplaced);
}

void ReoptimizeUnplacedPartsCmd::Do()
{
    IPartsDoc& doc = GetPartsDoc(*this);
    // Redo runs Do again, so the counts are collected afresh each time.
    m_saved.clear();
    for (CMilledPart* part : doc.GetMilledPartList())
    {
        if (!part || !part->HasUnplacedCopies())
            continue;
        // The count has to be saved before the next line sets it to zero.
        m_saved[part] = part->GetDraggedOffCopies();
        doc.SetDraggedOffCopies(*part, 0);
    }
}

void ReoptimizeUnplacedPartsCmd::Undo()
{
    IPartsDoc& doc = GetPartsDoc(*this);
    for (const auto& [part, count] : m_saved)
        doc.SetDraggedOffCopies(*part, count);
    m_saved.clear();
}
