/*
 * Finds one actual thickness for a lumber line from up to three fields. The first imported field
 * decides alone: an actual thickness that cannot be parsed fails the line even when a nominal
 * thickness or a name is also present. On success the result goes into the same map the inputs
 * came from, and failedField is left untouched.
 */
#include "import/NominalThicknessResolution.h"

#include "foundation/CDimension.h"
#include "import/ParsedFieldRecord.h"
#include "materials/CNominalSize.h"

namespace
{
const CParseField& FieldOf(const std::map<int, CParseField>& fields, int id)
{
    // Static, so that the reference returned for an absent field stays valid.
    static const CParseField none(CString(), NotImported);
    const auto found = fields.find(id);
    return found == fields.end() ? none : found->second;
}

bool Imported(const CParseField& field)
{
    return field.GetStatus() != NotImported;
}

bool ParseLength(const CParseField& field, CDimension& length)
{
    length = CDimension::Parse(field.m_text, false, false);
    return length.IsValid();
}

void SetResult(std::map<int, CParseField>& fields, const CDimension& thickness)
{
    CParseField result(thickness.Format(), Generated);
    result.m_number = thickness.GetInches();
    result.m_flags = CParseField::TextFlag | CParseField::NumberFlag;
    // Inserting into a std::map leaves references to its other entries valid, so those held by the
    // caller survive this.
    fields[NominalThicknessField::Result] = result;
}
} // namespace

bool ResolveNominalThickness(const std::vector<std::shared_ptr<CNominalSize>>& sizes,
                             std::map<int, CParseField>& fields, int& failedField)
{
    using namespace NominalThicknessField;
    const CParseField& actual = FieldOf(fields, ActualThickness);
    const CParseField& nominal = FieldOf(fields, NominalThickness);
    const CParseField& name = FieldOf(fields, DisplayName);
    CDimension length;
    if (Imported(actual))
    {
        if (!ParseLength(actual, length))
        {
            failedField = ActualThickness;
            return false;
        }
        SetResult(fields, length);
        return true;
    }
    if (Imported(nominal))
    {
        if (!ParseLength(nominal, length))
        {
            failedField = NominalThickness;
            return false;
        }
        // With a size of nominal 1 and actual 0.75, an imported 1 gives 0.75; with no such size
        // the imported 1 itself becomes the result.
        for (const auto& size : sizes)
            if (size && size->GetNominalThickness().IsEqual(length))
            {
                SetResult(fields, size->GetActualThickness());
                return true;
            }
        SetResult(fields, length);
        return true;
    }
    if (Imported(name))
    {
        for (const auto& size : sizes)
            if (size && size->GetName() == name.m_text)
            {
                SetResult(fields, size->GetActualThickness());
                return true;
            }
        failedField = DisplayName;
        return false;
    }
    // With none of the three imported, the actual thickness is the field blamed.
    failedField = ActualThickness;
    return false;
}
