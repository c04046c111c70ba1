/*
 * Stores and loads the geometry of a banding, and compares two such values to tell which views,
 * costs and layouts a change affects. Loading accepts older versions and fills in the fields they
 * lack. The comparison methods change nothing: each difference adds its own bits to a mask, so
 * several changes in one edit combine. The code helpers keep a banding's code apart from the two
 * letters with a fixed meaning in banding texts.
 */
#include "materials/BandingInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"
#include "materials/MaterialHintWords.h"

namespace
{
constexpr int TextPrimaryLetter = 4011;
constexpr int TextSecondaryLetter = 4012;
constexpr int CurrentVersion = 3;
}

void BandingInfo::Serialize(ArchiveWrapper& ar)
{
    ar.BeginSection(L"BandingInfo", CurrentVersion);
    if (ar.IsStoring())
    {
        // The fields are read back in this same order, so a new field needs a higher
        // CurrentVersion and a matching version test in the loading branch.
        ar.WriteInt(CurrentVersion).WriteInt(m_kind).WriteString(m_code).WriteBool(m_rollStock);
        m_overhang.Serialize(ar);
        m_thicknessDecrement.Serialize(ar);
        m_height.Serialize(ar);
        m_thickness.Serialize(ar);
    }
    else
    {
        const unsigned version = ReadSchemaVersion(ar, CurrentVersion);
        ar.ReadInt(m_kind);
        // The object may already hold values, so fields that an older version lacks are reset
        // first. A version 1 body, for example, ends up with an empty code and no roll stock.
        m_code.Empty();
        if (version >= 2)
            ar.ReadString(m_code);
        m_rollStock = false;
        if (version >= 3)
            ar.ReadBool(m_rollStock);
        m_overhang.Serialize(ar);
        m_thicknessDecrement.Serialize(ar);
        if (version >= 3)
        {
            m_height.Serialize(ar);
            m_thickness.Serialize(ar);
        }
        else
        {
            // Before version 3 no size was stored: the height becomes zero and the thickness is
            // taken from the decrement, which must therefore have been read already.
            m_height = CDimension::Zero;
            m_thickness = m_thicknessDecrement;
        }
    }
    ar.EndSection(L"BandingInfo");
}

bool BandingInfo::DiffersInOverhangOrKind(const BandingInfo& other) const
{
    return m_overhang != other.m_overhang || m_kind != other.m_kind;
}

bool BandingInfo::DiffersInThicknessDecrement(const BandingInfo& other) const
{
    return m_thicknessDecrement != other.m_thicknessDecrement;
}

uint64_t BandingInfo::GetCodeAndDecrementMask(const BandingInfo& other) const
{
    uint64_t mask = 0;
    // Compare is case-sensitive, so changing only the case of a code counts as a change.
    if (m_code.Compare(other.m_code) != 0)
        mask |= ExtraHintFlags::StockCosts;
    if (DiffersInThicknessDecrement(other))
        mask |= ExtraHintFlags::RebuildLayouts;
    return mask;
}

uint64_t BandingInfo::GetChangeHintMask(const BandingInfo& other) const
{
    uint64_t mask = 0;
    if (m_rollStock != other.m_rollStock)
        mask |= HintFlags::PartReports | HintFlags::RawMaterials;
    if (m_overhang != other.m_overhang)
        mask |=
            MaterialHints::Costs | HintFlags::PartReports | HintFlags::RawMaterials | HintFlags::OtherItems;
    if (DiffersInThicknessDecrement(other))
        mask |= MaterialHints::Costs | HintFlags::PartReports | HintFlags::BandingMaterials |
                HintFlags::PartBanding2 | HintFlags::PartBanding | HintFlags::RawMaterials;
    if (m_kind != other.m_kind)
        mask |=
            MaterialHints::Costs | HintFlags::PartReports | HintFlags::RawMaterials | HintFlags::OtherItems;
    if (m_code.Compare(other.m_code) != 0)
        mask |= HintFlags::PartReports | HintFlags::RawMaterials | HintFlags::MilledParts;
    if (m_height != other.m_height || m_thickness != other.m_thickness)
        mask |= HintFlags::PartReports | HintFlags::BandingMaterials | HintFlags::RawMaterials |
                HintFlags::BillOfMaterials;
    return mask;
}

bool BandingInfo::IsReservedCode(const CString& code)
{
    CString upper = code;
    // Only the code is put into capitals, so a lower-case code matches a letter text that is
    // itself a capital.
    upper.MakeUpper();
    return upper == GetResourceText(TextPrimaryLetter) || upper == GetResourceText(TextSecondaryLetter);
}

CString BandingInfo::AvoidReservedCode(const CString& code)
{
    for (int id : {TextPrimaryLetter, TextSecondaryLetter})
    {
        const CString letter = GetResourceText(id);
        // If the letter text were X, the code X would come back as XX. The loop returns at the
        // first match, so a code is extended once at most.
        if (code.Compare(letter) == 0)
            return code + letter;
    }
    return code;
}

const BandingInfo& BandingInfo::GetDefault()
{
    // Built on the first call and then shared by all callers for the rest of the program.
    static const BandingInfo value;
    return value;
}
