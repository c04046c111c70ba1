/*
 * Turns the reason a part was left unplaced into text ids and texts, and reads and writes that
 * reason in an archive. Both texts come from one table lookup, so a reason outside the table ends
 * as id 0 in either form.
 */
#include "project/CSkippedPartInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"

#include <array>

namespace
{
constexpr int BodyVersion = 0;

struct ReasonTexts
{
    int brief;
    int full;
};

// By reason, from Undetermined (1) to ManualEdit (8).
constexpr std::array<ReasonTexts, 8> Texts{{
    {5032, 5025},
    {5028, 5021},
    {5029, 5022},
    {5030, 5023},
    {5031, 5024},
    {5026, 5019},
    {5027, 5020},
    {259, 258},
}};

const ReasonTexts* FindTexts(int reason)
{
    if (reason < CSkippedPartInfo::Undetermined || reason > CSkippedPartInfo::ManualEdit)
        return nullptr;
    // Reasons count from 1 and rows from 0, so NoMaterial (2) takes row 1: brief id 5028, full id
    // 5021. The rows must stay in the order of the constants.
    return &Texts[static_cast<size_t>(reason - CSkippedPartInfo::Undetermined)];
}
} // namespace

int CSkippedPartInfo::BriefTextId(int reason)
{
    const ReasonTexts* texts = FindTexts(reason);
    return texts ? texts->brief : 0;
}

int CSkippedPartInfo::TextId(int reason)
{
    const ReasonTexts* texts = FindTexts(reason);
    return texts ? texts->full : 0;
}

CString CSkippedPartInfo::GetBriefText() const
{
    return GetResourceText(BriefTextId(GetReason()));
}

CString CSkippedPartInfo::GetText() const
{
    return GetResourceText(TextId(GetReason()));
}

void CSkippedPartInfo::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion).WriteUnsigned(m_reason);
        return;
    }
    int version = -1;
    ar.ReadInt(version);
    if (version != BodyVersion)
        ThrowBadSchema(ar);
    // The value is not checked against the known reasons: 9 loads, counts as skipped and has text
    // id 0.
    unsigned reason = 0;
    ar.ReadUnsigned(reason);
    m_reason = reason;
}
