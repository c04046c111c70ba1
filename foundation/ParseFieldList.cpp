/*
 * Builds and reads records kept as a sequence of typed fields. Readers share the caller's
 * position, so values must be read in the order they were added. A refused read changes neither
 * position nor output, and the caller may try another type there.
 */
#include "foundation/ParseFieldList.h"

#include "foundation/CDimension.h"

namespace ParseFieldList
{
void AddText(std::vector<CParseField>& fields, const CString& text)
{
    CParseField field;
    field.m_text = text;
    field.m_flags = CParseField::TextFlag;
    fields.push_back(field);
}

void AddNumber(std::vector<CParseField>& fields, double number)
{
    CParseField field;
    field.m_number = number;
    field.m_flags = CParseField::NumberFlag;
    fields.push_back(field);
}

void AddLength(std::vector<CParseField>& fields, const CDimension& length)
{
    CParseField field;
    length.GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
    fields.push_back(field);
}

bool ReadText(const std::vector<CParseField>& fields, size_t& position, CString& text)
{
    if (position >= fields.size() || !fields[position].HasText())
        return false;
    // The position advances only here, after both checks have passed.
    text = fields[position++].m_text;
    return true;
}

bool ReadNumber(const std::vector<CParseField>& fields, size_t& position, double& number)
{
    if (position >= fields.size() || !fields[position].HasNumber())
        return false;
    number = fields[position++].m_number;
    return true;
}

bool ReadBool(const std::vector<CParseField>& fields, size_t& position, bool& value)
{
    // Missing and non-number fields are refused by ReadNumber, which then leaves the position
    // alone.
    double number = 0.0;
    if (!ReadNumber(fields, position, number))
        return false;
    value = number != 0.0;
    return true;
}

bool ReadLength(const std::vector<CParseField>& fields, size_t& position, CDimension& length)
{
    if (position >= fields.size())
        return false;
    // Parsed into a local first, so a field that is refused cannot leave the caller's length half
    // changed.
    CDimension value;
    if (!value.SetFromField(fields[position], true, true))
        return false;
    ++position;
    length = value;
    return true;
}
} // namespace ParseFieldList
