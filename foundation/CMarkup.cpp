/*
 * Implements an addition to a cost that is absent, a fixed amount or a percentage, with its text
 * form, field access and archive form. Text enters through ParseText, which falls back to no
 * markup when it can't use the input, or through ReadText, which runs ParseText on a temporary and
 * reports unusable input instead. Both parsing and loading end in IsValid, and a state it refuses
 * is reset.
 */
#include "foundation/CMarkup.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/NumberFormat.h"
#include "platform/core/NumberConversion.h"

#include <cmath>

bool CMarkup::operator==(const CMarkup& other) const
{
    return static_cast<const COleCurrency&>(m_amount) == static_cast<const COleCurrency&>(other.m_amount) &&
           m_percent == other.m_percent && m_kind == other.m_kind;
}

// The stored fraction is scaled back for display, so 0.125 is formatted as 12.5 with one decimal.
CString CMarkup::FormatText() const
{
    switch (m_kind)
    {
    case Amount:
        return m_amount.FormatText();
    case Percent:
        return FormatPercent(static_cast<double>(m_percent) * 100.0, 1);
    default:
        return CString();
    }
}

// A percentage of 0.125 multiplies the cost by 1.125, and the result is rounded to 1/10000 by
// CMoney.
CMoney CMarkup::Apply(const CMoney& cost) const
{
    switch (m_kind)
    {
    case Amount:
        return cost + m_amount;
    case Percent:
        return cost.MultiplyBy(m_percent + 1.0f);
    default:
        return cost;
    }
}

void CMarkup::Reset()
{
    m_kind = None;
    m_amount = CMoney();
    m_percent = 0.0f;
}

// One percent sign selects the percentage path and none the amount path. The kind is set before
// IsValid runs, because kind None is valid only with both values at zero.
void CMarkup::ParseText(const CString& text)
{
    if (text.IsEmpty())
    {
        Reset();
        return;
    }
    CString work = text;
    const int percentSigns = work.Remove(L'%');
    if (percentSigns > 1)
    {
        Reset();
        return;
    }
    if (percentSigns == 1)
    {
        m_kind = Percent;
        m_amount = CMoney();
        if (work.Replace(L',', L'.') > 1)
        {
            Reset();
            return;
        }
        const double x = _wtof(work);
        // _wtof gives 0 for text it can't read, so unreadable and zero percentages both end as no
        // markup.
        if (x == 0.0 || !std::isfinite(x))
        {
            Reset();
            return;
        }
        // Rounds to a tenth of a percent and stores a fraction: 12.34 gives floor(123.9) = 123,
        // hence 0.123.
        m_percent = static_cast<float>(std::floor((x + 0.05) * 10.0) / 1000.0);
        if (!IsValid())
            Reset();
        return;
    }
    m_kind = Amount;
    m_percent = 0.0f;
    CMoney amount;
    // Without AllowZero a zero amount is refused here. A negative one is read, then reset by
    // IsValid below.
    if (!amount.Parse(work, CMoney::AllowNegative))
    {
        Reset();
        return;
    }
    m_amount = amount;
    if (!IsValid())
        Reset();
}

bool CMarkup::ReadText(const CString& text, CMarkup& markup)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
    {
        markup = CMarkup();
        return true;
    }
    // Parsing into a temporary keeps the caller's markup untouched when the text is refused.
    const CMarkup parsed(trimmed);
    if (parsed.GetKind() == None)
    {
        // A zero amount or percentage is how a user takes a markup off; anything else is a typo.
        CString number = trimmed;
        if (number.Remove(L'%') > 1)
            return false;
        number.Trim();
        CMoney zero;
        // The empty check matters for a lone percent sign, because CMoney::Parse reads empty text
        // as zero and the markup would be cleared.
        if (number.IsEmpty() || !zero.Parse(number, CMoney::AllowZero) || zero.m_cur.int64 != 0)
            return false;
        markup = CMarkup();
        return true;
    }
    markup = parsed;
    return true;
}

bool CMarkup::IsValid() const
{
    if (m_kind != None && m_kind != Amount && m_kind != Percent)
        return false;
    // The negated comparison also refuses a percentage that is not a number.
    if (m_amount.m_cur.int64 < 0 || !(m_percent >= 0.0f) || !std::isfinite(m_percent))
        return false;
    if (m_kind == None && (m_amount.m_cur.int64 != 0 || m_percent != 0.0f))
        return false;
    return true;
}

bool CMarkup::GetField(CParseField& field, int wanted) const
{
    if (wanted & TextFlag)
    {
        field.m_text = FormatText();
        field.m_flags |= CParseField::TextFlag;
    }
    return true;
}

// Returns true even for text that ParseText can't use, which clears the markup; a field without
// text changes nothing.
bool CMarkup::SetField(const CParseField& field)
{
    if (field.HasText())
        ParseText(field.m_text);
    return true;
}

// The order is version, amount, percentage, kind, and reading must follow it exactly. Loaded
// values go through IsValid, and the object is reset before a bad one is reported.
void CMarkup::Serialize(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(0).WriteCurrency(m_amount).WriteFloat(m_percent).WriteUnsigned(
            static_cast<unsigned>(m_kind));
        return;
    }
    int version = -1;
    ar.ReadInt(version);
    if (version != 0)
        ThrowBadSchema(ar);
    COleCurrency amount;
    unsigned kind = 0;
    ar.ReadCurrency(amount).ReadFloat(m_percent).ReadUnsigned(kind);
    m_amount = CMoney(amount);
    m_kind = static_cast<int>(kind);
    if (!IsValid())
    {
        Reset();
        ThrowBadSchema(ar);
    }
}
