/*
 * Turns the fields of one import line into a milled part. PrepareFields rewrites the raw fields,
 * merging four banding columns into one and pulling a thickness out of the material name, so that
 * ApplyField can treat the results like mapped columns. ApplyField converts one field at a time
 * and returns false for a value it rejects. The material type must be applied before the material
 * name, because the name is looked up under the type kept in m_type. FinishPart needs copies,
 * sizes and banding to be set already.
 */
#include "import/MilledPartHydrator.h"

#include "document/CPKRDoc.h"
#include "foundation/CDimension.h"
#include "foundation/ResourceText.h"
#include "import/ParsedFieldRecord.h"
#include "import/PartsImportContext.h"
#include "import/PartsTargetFields.h"
#include "materials/CMaterialEx.h"
#include "materials/CMilledMaterial.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/DefaultMaterials.h"
#include "project/DxfDrawing.h"

#include <cmath>

namespace
{
constexpr int PrimaryMarkId = 4011;
constexpr int SecondaryMarkId = 4012;
constexpr const wchar_t* ThicknessCharacters = L"0123456789/-.,";
// Unit marks a thickness may carry before the blank that ends it.
constexpr const wchar_t* UnitMarks[] = {L"mm", L"cm", L"in", L"\"", L"'"};

// Blank also ends up as a sheet good, so a material name on a line without a type is looked up
// among sheet goods.
int KindCode(MaterialTypeName type)
{
    switch (type)
    {
    case MaterialTypeName::RoughLumber:
        return MaterialType::RoughLumber;
    case MaterialTypeName::DimLumber:
        return MaterialType::DimLumber;
    default:
        return MaterialType::SheetGood;
    }
}

bool TrimmedEmpty(const CString& text)
{
    CString trimmed = text;
    return trimmed.Trim().IsEmpty();
}
} // namespace

MilledPartHydrator::MilledPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                                       const ImportFieldMap& mappings, DxfReader dxfReader)
    : PartHydratorBase(context, options, mappings), m_dxfReader(std::move(dxfReader))
{
}

// The cast is unchecked and relies on m_part holding the object CreatePart made.
CMilledPart& MilledPartHydrator::Part() const
{
    return static_cast<CMilledPart&>(*m_part);
}

std::unique_ptr<CPartEx> MilledPartHydrator::CreatePart()
{
    auto part = std::make_unique<CMilledPart>();
    part->SetComponent(m_context.GetDoc().GetRootComponent());
    // Without this reset a line that gives no type would inherit the type of the line before it.
    m_type = MaterialTypeName::Blank;
    return part;
}

const std::vector<int>& MilledPartHydrator::ColumnIds() const
{
    using namespace PartsTargetField;
    // The material kind stands ahead of the material name, which depends on it. The four
    // single-edge banding columns and the DXF file name are absent because CombineEdgeBanding and
    // FinishPart read them directly.
    static const std::vector<int> ids = {
        PartId, SubAssembly,  Description,     Copies,          Thickness,       Width,
        Length, MaterialKind, MaterialName,    CanRotate,       Banding,         Info,
        Notes,  FirstCustom,  FirstCustom + 1, FirstCustom + 2, FirstCustom + 3, LastCustom};
    return ids;
}

// Tries the text as a banding name, then as one of the two resource marks, then as a description,
// which is replaced by the name it belongs to. Blank text and "0" give "0", and text that matches
// nothing gives "1". Without a materials database only the marks can match.
CString MilledPartHydrator::NormalizeEdgeBanding(const CString& text) const
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty() || trimmed == L"0")
        return L"0";
    MaterialsBase* materials = m_context.GetMaterials();
    if (materials && materials->FindBandingByNameNoDefault(trimmed))
        return trimmed;
    if (trimmed.CompareNoCase(GetResourceText(PrimaryMarkId)) == 0 ||
        trimmed.CompareNoCase(GetResourceText(SecondaryMarkId)) == 0)
        return trimmed;
    if (materials)
        if (auto found = materials->FindBandingByDescription(trimmed))
            return found->GetName();
    return L"1";
}

// Joins the edges in the order front, back, left, right, so four blank columns give "0-0-0-0".
void MilledPartHydrator::CombineEdgeBanding()
{
    using namespace PartsTargetField;
    CString combined;
    combined.Format(L"%s-%s-%s-%s", NormalizeEdgeBanding(Field(BandingFront).m_text).GetString(),
                    NormalizeEdgeBanding(Field(BandingBack).m_text).GetString(),
                    NormalizeEdgeBanding(Field(BandingLeft).m_text).GetString(),
                    NormalizeEdgeBanding(Field(BandingRight).m_text).GetString());
    SetGeneratedField(Banding, combined, m_fields);
}

// In "18mm MDF" the scan stops at index 2, the mark "mm" moves the end to 4, and the blank there
// splits the name into "18mm " and "MDF". "2x4 Pine" fails because an "x" follows the first digit.
// Both outputs may already be written when the result is false, so use them only on true.
bool MilledPartHydrator::SplitLeadingThickness(const CString& name, CString& thickness, CString& rest)
{
    const std::wstring& text = name.str();
    size_t end = text.find_first_not_of(ThicknessCharacters);
    // Zero means the name starts with something else; npos means it is empty or consists of
    // thickness characters alone, which leaves no material name.
    if (end == 0 || end == std::wstring::npos)
        return false;
    for (const wchar_t* mark : UnitMarks)
    {
        const std::wstring unit(mark);
        if (text.compare(end, unit.size(), unit) == 0)
        {
            end += unit.size();
            break;
        }
    }
    if (end >= text.size() || text[end] != L' ')
        return false;
    thickness = CString(text.substr(0, end + 1));
    rest = CString(text.substr(end + 1));
    return !TrimmedEmpty(rest);
}

void MilledPartHydrator::ExtractThickness()
{
    using namespace PartsTargetField;
    // A thickness read from its own column is not overwritten by one guessed from the name.
    if (Field(Thickness).GetStatus() == FromColumn)
        return;
    CString thickness;
    CString rest;
    if (!SplitLeadingThickness(Field(MaterialName).m_text, thickness, rest))
        return;
    // Both fields change together, otherwise the material would be looked up under a name that
    // still contains its thickness.
    SetGeneratedField(Thickness, thickness, m_fields);
    SetGeneratedField(MaterialName, rest, m_fields);
}

void MilledPartHydrator::PrepareFields()
{
    if (m_options.bandingInFourColumns)
        CombineEdgeBanding();
    if (m_options.extractThickness)
        ExtractThickness();
    const CString& typeText = Field(PartsTargetField::MaterialKind).m_text;
    // The second argument tells a blank type apart from text that names no milled type.
    Claim(IsMilledTypeName(ClassifyMaterialType(typeText)), !TrimmedEmpty(typeText));
}

bool MilledPartHydrator::ApplyMaterialType(const CParseField& field)
{
    m_type = ClassifyMaterialType(field.m_text);
    CMilledPart& part = Part();
    switch (m_type)
    {
    case MaterialTypeName::Blank:
        return true;
    case MaterialTypeName::Primary:
        part.SetMaterialMode(MaterialMode::Primary);
        return true;
    case MaterialTypeName::Secondary:
        part.SetMaterialMode(MaterialMode::Secondary);
        return true;
    case MaterialTypeName::RoughLumber:
    case MaterialTypeName::DimLumber:
    case MaterialTypeName::SheetGood:
        part.SetMaterialMode(MaterialMode::Own);
        // This default of the right kind stands until ApplyMaterialName replaces it, which happens
        // only when the line also gives a name.
        part.SetOwnMaterial(GetDefaultMilledMaterialOfKind(KindCode(m_type)));
        return true;
    default:
        return false;
    }
}

bool MilledPartHydrator::ApplyMaterialName(const CParseField& field)
{
    // The type has already fixed the material mode; going on would switch it back to Own.
    if (m_type == MaterialTypeName::Primary || m_type == MaterialTypeName::Secondary)
        return true;
    CString name = field.m_text;
    name.Trim();
    // Outside strict mode a blank name is accepted and the part keeps what ApplyMaterialType gave
    // it.
    if (name.IsEmpty())
        return !IsStrict();
    auto material = m_context.FindOrPlanMilledMaterial(KindCode(m_type), name, IsStrict());
    if (!material)
        return false;
    Part().SetMaterialMode(MaterialMode::Own);
    Part().SetOwnMaterial(material);
    return true;
}

bool MilledPartHydrator::ApplyField(int id, const CParseField& field)
{
    using namespace PartsTargetField;
    CMilledPart& part = Part();
    const bool blank = TrimmedEmpty(field.m_text) && !field.HasNumber();
    switch (id)
    {
    case PartId:
        // A blank or unmapped ID keeps no text of its own, so the part shows its number.
        if (blank)
        {
            part.GetPartID().SetText(CString());
            return true;
        }
        return part.GetPartID().SetField(field);
    case SubAssembly:
        if (!blank)
        {
            CString name = field.m_text;
            part.SetSubAssembly(m_context.FindOrPlanSubAssembly(name.Trim()));
        }
        return true;
    case Description:
        part.SetDescription(field.m_text);
        return true;
    case Copies:
    {
        if (blank)
            return true;
        double copies = 0;
        // The upper bound keeps the value within int's range for the cast below. Fractions are
        // cut, so 2.9 gives 2 and 0.5 gives 0, which FinishPart may then skip.
        if (!PartFieldRules::ReadNumber(field, copies) || copies < 0 || copies > 1e9)
            return false;
        part.SetCopies(static_cast<int>(std::trunc(copies)));
        return true;
    }
    case Thickness:
    case Width:
    case Length:
    {
        CDimension value;
        if (!value.SetFromField(field, false, false))
            return false;
        if (id == Thickness)
            part.SetThickness(value);
        else if (id == Width)
            part.SetWidth(value);
        else
            part.SetLength(value);
        return true;
    }
    case MaterialKind:
        return ApplyMaterialType(field);
    case MaterialName:
        return ApplyMaterialName(field);
    case CanRotate:
        if (!blank)
            part.SetCanRotate(ParseFieldValue::AsBool(field) ? 1 : 0);
        return true;
    case Banding:
    {
        if (blank)
            return true;
        // Parsed into a copy so that rejected text leaves the part's banding unchanged.
        CPartBanding banding = part.GetOwnBanding();
        if (!banding.SetFromField(field, part))
            return false;
        part.SetBanding(banding);
        return true;
    }
    case Info:
        part.SetInfo(field.m_text);
        return true;
    case Notes:
        part.SetNotes(field.m_text);
        return true;
    default:
        break;
    }
    if (id >= FirstCustom && id <= LastCustom)
    {
        if (blank)
            return true;
        if (!IsCustomLengthField(id))
        {
            part.SetCustomText(static_cast<unsigned>(id), field.m_text);
            return true;
        }
        CDimension value;
        if (!value.SetFromField(field, true, false))
            return false;
        part.SetCustomDimension(static_cast<unsigned>(id), value);
        return true;
    }
    return true;
}

void MilledPartHydrator::FinishPart()
{
    CMilledPart& part = Part();
    if (m_options.skipZeroCopies && part.GetCopies() == 0)
    {
        m_outcome = HydrationOutcome::SkippedZeroQuantity;
        return;
    }
    // The banding's decrements are added back to the sizes: a width of 20 with a decrement of 0.5
    // becomes 20.5.
    if (m_options.addBackBandingThickness && part.TakesBanding() && part.GetBanding().HasBandedEdge())
    {
        part.SetWidth(part.GetWidth() + part.GetBanding().GetWidthDecrement());
        part.SetLength(part.GetLength() + part.GetBanding().GetLengthDecrement());
    }
    if (m_options.includeDxfIfAvailable && m_options.dxfAllowed)
    {
        CString path = Field(PartsTargetField::DxfFilename).m_text;
        if (!path.Trim().IsEmpty())
        {
            DxfDrawing outline;
            // The reader is tested first because calling an empty std::function throws. A missing
            // reader or a failed read leaves the outline unset and records a warning, without
            // changing the outcome.
            if (m_dxfReader && m_dxfReader(path, outline))
                part.SetDxfOutline(outline);
            else
                m_warning = L"DXF processing error";
        }
    }
}
