/*
 * Works out how many pieces, and of what size, make up a glued-up panel. The setters only store an
 * input and mark the results stale; the piece getters call Calculate() when they are. The archive
 * and the field records carry the inputs alone, never the results, which are worked out again
 * after loading. Trims and the largest piece width can also be kept in the user preferences.
 */
#include "project/GluedUpPanelSpec.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/UserPrefsBase.h"
#include "project/CPartBanding.h"
#include "project/PartTexts.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int BodyVersion = 1;
// Five lengths and the quantity, in the order FillFields() writes and SetFromFields() reads.
constexpr size_t FieldCount = 6;

double InchesOf(const CDimension& length)
{
    return length.GetInches();
}

// Zero within the length tolerance, or less.
bool IsZeroOrLess(const CDimension& length)
{
    // The tolerance test also makes a tiny positive length count as zero; the sign test catches
    // lengths clearly below it.
    return length.IsEqual(CDimension::Zero) || length.GetFixedValue() < 0;
}
} // namespace

// Reports the first problem found, even if several apply. The order matters: the largest piece
// width is known to be above zero before the ratio below divides by it.
int GluedUpPanelSpec::Check() const
{
    if (IsZeroOrLess(m_finishedWidth) || IsZeroOrLess(m_finishedLength))
        return NoFinishedSize;
    if (IsZeroOrLess(m_maxPieceWidth))
        return NoMaxPieceWidth;
    // A panel of no copies is no panel; a negative count read unsigned is beyond the maximum.
    if (m_quantity == 0)
        return NoQuantity;
    if (static_cast<unsigned>(m_quantity) > MaxQuantity)
        return QuantityTooLarge;
    const double totalWidth = InchesOf(m_finishedWidth) + InchesOf(m_widthTrim);
    // A negative trim can use up the width: 10 inches with a trim of -10 leaves 0. Written as "not
    // greater" so that a NaN is refused too.
    if (!(totalWidth > 0.0))
        return NoTotalWidth;
    // Bounds the piece count before Calculate() converts it to int.
    if (totalWidth / InchesOf(m_maxPieceWidth) > MaxWidthRatio)
        return RatioTooLarge;
    return Valid;
}

// Unusable inputs give zero pieces of zero size. The results are marked as calculated in that case
// too, so the getters do not repeat the check until an input changes.
void GluedUpPanelSpec::Calculate()
{
    if (!IsValid())
    {
        m_piecesPerPanel = 0;
        m_pieceWidth = CDimension();
        m_pieceLength = CDimension();
    }
    else
    {
        const double totalWidth = InchesOf(m_finishedWidth) + InchesOf(m_widthTrim);
        // Rounding up keeps each piece within the largest width. A finished width of 24 with a
        // trim of 1 and pieces of at most 6 gives 25 / 6 = 4.17, so 5 pieces, each 25 / 5 = 5
        // inches wide.
        m_piecesPerPanel = static_cast<int>(std::ceil(totalWidth / InchesOf(m_maxPieceWidth)));
        m_pieceWidth = CDimension::FromInches(totalWidth / m_piecesPerPanel);
        // Only the width is divided; each piece runs the whole panel length plus the length trim.
        m_pieceLength = m_finishedLength;
        m_pieceLength += m_lengthTrim;
    }
    m_calculated = true;
}

void GluedUpPanelSpec::SetFinishedWidth(const CDimension& value)
{
    m_finishedWidth = value;
    m_calculated = false;
}

void GluedUpPanelSpec::SetFinishedLength(const CDimension& value)
{
    m_finishedLength = value;
    m_calculated = false;
}

void GluedUpPanelSpec::SetQuantity(int quantity)
{
    m_quantity = quantity;
    m_calculated = false;
}

void GluedUpPanelSpec::SetWidthTrim(const CDimension& value)
{
    m_widthTrim = value;
    m_calculated = false;
}

void GluedUpPanelSpec::SetLengthTrim(const CDimension& value)
{
    m_lengthTrim = value;
    m_calculated = false;
}

void GluedUpPanelSpec::SetMaxPieceWidth(const CDimension& value)
{
    m_maxPieceWidth = value;
    m_calculated = false;
}

int GluedUpPanelSpec::GetPiecesPerPanel()
{
    if (!m_calculated)
        Calculate();
    return m_piecesPerPanel;
}

CDimension GluedUpPanelSpec::GetPieceWidth()
{
    if (!m_calculated)
        Calculate();
    return m_pieceWidth;
}

CDimension GluedUpPanelSpec::GetPieceLength()
{
    if (!m_calculated)
        Calculate();
    return m_pieceLength;
}

int GluedUpPanelSpec::GetTotalPieces()
{
    // Valid panel settings give at most 200 pieces of at most 5000 panels: no overflow.
    return GetPiecesPerPanel() * (m_piecesPerPanel == 0 ? 0 : m_quantity);
}

CString GluedUpPanelSpec::FormatFinishedSize() const
{
    return FormatSizePair(m_finishedWidth, m_finishedLength);
}

void GluedUpPanelSpec::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion).WriteInt(m_quantity);
        // The lengths have no labels in the archive, so this order must match the list in the
        // loading branch.
        for (const CDimension* length :
             {&m_finishedWidth, &m_finishedLength, &m_widthTrim, &m_lengthTrim, &m_maxPieceWidth})
            length->WriteBody(ar);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != BodyVersion)
        ThrowBadSchema(ar);
    ar.ReadInt(m_quantity);
    for (CDimension* length :
         {&m_finishedWidth, &m_finishedLength, &m_widthTrim, &m_lengthTrim, &m_maxPieceWidth})
        length->Serialize(ar);
    // Inputs out of range are not refused on loading: a stored quantity of 0 is kept and simply
    // gives no pieces.
    Calculate();
}

void GluedUpPanelSpec::FillFields(std::vector<CParseField>& fields) const
{
    for (const CDimension* length :
         {&m_finishedWidth, &m_finishedLength, &m_widthTrim, &m_lengthTrim, &m_maxPieceWidth})
    {
        CParseField field;
        length->GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
        fields.push_back(field);
    }
    // Unlike the lengths, the quantity goes out as a number without text, and SetFromFields()
    // insists on that number.
    CParseField quantity;
    quantity.m_number = m_quantity;
    quantity.m_flags = CParseField::NumberFlag;
    fields.push_back(quantity);
}

bool GluedUpPanelSpec::SetFromFields(const std::vector<CParseField>& fields, size_t& position)
{
    // The position is compared first because the subtraction is unsigned: position 8 in 7 fields
    // would wrap to a huge remainder and pass.
    if (position > fields.size() || fields.size() - position < FieldCount)
        return false;
    const CParseField* field = &fields[position];
    for (size_t i = 0; i < FieldCount; ++i)
        if (!field[i].HasText() && !field[i].HasNumber())
            return false;
    // Everything is read into locals, so on false both the panel and the caller's position stay as
    // they were.
    CDimension finishedWidth;
    CDimension finishedLength;
    CDimension widthTrim;
    CDimension lengthTrim;
    CDimension maxPieceWidth;
    if (!finishedWidth.SetFromField(field[0], false, false) ||
        !finishedLength.SetFromField(field[1], false, false) ||
        !widthTrim.SetFromField(field[2], true, false) || !lengthTrim.SetFromField(field[3], true, false) ||
        !maxPieceWidth.SetFromField(field[4], false, false))
        return false;
    // The finite and range tests must come before the conversion below, since converting a double
    // that does not fit an int is undefined. A fraction is cut off: 2.9 becomes 2.
    const double quantity = field[5].m_number;
    if (!field[5].HasNumber() || !std::isfinite(quantity) || quantity < std::numeric_limits<int>::min() ||
        quantity > std::numeric_limits<int>::max())
        return false;
    m_finishedWidth = finishedWidth;
    m_finishedLength = finishedLength;
    m_widthTrim = widthTrim;
    m_lengthTrim = lengthTrim;
    m_maxPieceWidth = maxPieceWidth;
    m_quantity = static_cast<int>(quantity);
    m_calculated = false;
    position += FieldCount;
    return true;
}

// Preferences hold plain inches. Without a preferences object the panel keeps the values it has;
// otherwise the setters mark its results stale.
void LoadPanelPrefs(GluedUpPanelSpec& spec)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (!prefs)
        return;
    spec.SetWidthTrim(CDimension::FromInches(prefs->GetDouble(PartPref::TrimWidth)));
    spec.SetLengthTrim(CDimension::FromInches(prefs->GetDouble(PartPref::TrimLength)));
    spec.SetMaxPieceWidth(CDimension::FromInches(prefs->GetDouble(PartPref::MaxPieceWidth)));
}

// Stores just the trims and the largest piece width, under the keys LoadPanelPrefs() reads; the
// finished size and quantity belong to the single panel and are left out.
void SavePanelPrefs(const GluedUpPanelSpec& spec)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (!prefs)
        return;
    prefs->SetDouble(PartPref::TrimWidth, spec.GetWidthTrim().GetInches());
    prefs->SetDouble(PartPref::TrimLength, spec.GetLengthTrim().GetInches());
    prefs->SetDouble(PartPref::MaxPieceWidth, spec.GetMaxPieceWidth().GetInches());
}
