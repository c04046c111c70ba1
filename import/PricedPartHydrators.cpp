/*
 * Fills other-item and labor parts from the fields of an import line. PricedPartHydrator does the
 * shared work: it compares the line's material type with its own kind, applies each column to the
 * part and finally decides whether a zero amount means the line is skipped. The derived classes
 * supply what differs: the part type to create, the list in which the material is looked up and
 * the access to the amount.
 */
#include "import/PricedPartHydrators.h"

#include "document/CPKRDoc.h"
#include "import/ParsedFieldRecord.h"
#include "import/PartsImportContext.h"
#include "import/PartsTargetFields.h"
#include "project/CLaborPart.h"
#include "project/CNonMilledPart.h"
#include "project/DefaultMaterials.h"

namespace
{
// Works on a copy, because CString::Trim changes the string it is called on.
bool TrimmedEmpty(const CString& text)
{
    CString trimmed = text;
    return trimmed.Trim().IsEmpty();
}
} // namespace

PricedPartHydrator::PricedPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                                       const ImportFieldMap& mappings, MaterialTypeName kind)
    : PartHydratorBase(context, options, mappings), m_kind(kind)
{
}

void PricedPartHydrator::PrepareFields()
{
    // Both arguments of Claim come from one test and are opposites, so a material type classified
    // as anything but m_kind gives false and true.
    const bool named = ClassifyMaterialType(Field(PartsTargetField::MaterialKind).m_text) == m_kind;
    Claim(named, !named);
}

const std::vector<int>& PricedPartHydrator::ColumnIds() const
{
    using namespace PartsTargetField;
    // MaterialKind is left out because PrepareFields has already used it and it sets nothing on
    // the part.
    static const std::vector<int> ids = {PartId, SubAssembly, Description, Copies, MaterialName, Info, Notes};
    return ids;
}

bool PricedPartHydrator::ApplyField(int id, const CParseField& field)
{
    using namespace PartsTargetField;
    // Spaces alone count as blank, but a field that has a number does not, even when its text is
    // empty.
    const bool blank = TrimmedEmpty(field.m_text) && !field.HasNumber();
    switch (id)
    {
    case PartId:
        // A blank or unmapped ID keeps no text of its own, so the part shows its number.
        if (blank)
        {
            m_part->GetPartID().SetText(CString());
            return true;
        }
        return m_part->GetPartID().SetField(field);
    case SubAssembly:
        // A blank name is no error; it just looks up and plans no subassembly.
        if (!blank)
        {
            CString name = field.m_text;
            m_part->SetSubAssembly(m_context.FindOrPlanSubAssembly(name.Trim()));
        }
        return true;
    case Description:
        m_part->SetDescription(field.m_text);
        return true;
    case Copies:
    {
        // A blank amount is accepted, and the part keeps the amount it was created with.
        if (blank)
            return true;
        double amount = 0;
        // Both ends of the range pass: 0 and MaxImportedAmount are accepted, -1 is not. Zero is
        // allowed here because FinishPart decides what becomes of it.
        if (!PartFieldRules::ReadNumber(field, amount) || amount < 0 || amount > MaxImportedAmount)
            return false;
        SetAmount(amount);
        return true;
    }
    case MaterialName:
    {
        CString name = field.m_text;
        name.Trim();
        // A missing name is accepted without setting a material, unless the import is strict.
        if (name.IsEmpty())
            return !IsStrict();
        return ApplyMaterial(name);
    }
    case Info:
        m_part->SetInfo(field.m_text);
        return true;
    case Notes:
        m_part->SetNotes(field.m_text);
        return true;
    default:
        return true;
    }
}

void PricedPartHydrator::FinishPart()
{
    // Only an amount of exactly zero is skipped; 0.5 stays, and with the option off so does zero.
    if (m_options.skipZeroCopies && GetAmount() == 0.0)
        m_outcome = HydrationOutcome::SkippedZeroQuantity;
}

NonMilledPartHydrator::NonMilledPartHydrator(PartsImportContext& context,
                                             const PartsImportAdvancedOptions& options,
                                             const ImportFieldMap& mappings)
    : PricedPartHydrator(context, options, mappings, MaterialTypeName::OtherItems)
{
}

std::unique_ptr<CPartEx> NonMilledPartHydrator::CreatePart()
{
    auto part = std::make_unique<CNonMilledPart>();
    part->SetComponent(m_context.GetDoc().GetRootComponent());
    return part;
}

bool NonMilledPartHydrator::ApplyMaterial(const CString& name)
{
    // The strict flag goes along, so the lookup follows the same setting as the rule for blank
    // names. A null result rejects the field.
    auto material = m_context.FindOrPlanOtherItem(name, IsStrict());
    if (!material)
        return false;
    // The cast relies on m_part having been made by this class's own CreatePart, so the two must
    // name the same part type.
    static_cast<CNonMilledPart&>(*m_part).SetMaterial(material);
    return true;
}

void NonMilledPartHydrator::SetAmount(double amount)
{
    static_cast<CNonMilledPart&>(*m_part).SetAmount(amount);
}

double NonMilledPartHydrator::GetAmount() const
{
    return static_cast<const CNonMilledPart&>(*m_part).GetAmount();
}

LaborPartHydrator::LaborPartHydrator(PartsImportContext& context, const PartsImportAdvancedOptions& options,
                                     const ImportFieldMap& mappings)
    : PricedPartHydrator(context, options, mappings, MaterialTypeName::Labor)
{
}

std::unique_ptr<CPartEx> LaborPartHydrator::CreatePart()
{
    auto part = std::make_unique<CLaborPart>();
    part->SetComponent(m_context.GetDoc().GetRootComponent());
    return part;
}

bool LaborPartHydrator::ApplyMaterial(const CString& name)
{
    // Works as for other items but searches the labor material; on a null result the part's
    // material is left untouched.
    auto material = m_context.FindOrPlanLabor(name, IsStrict());
    if (!material)
        return false;
    static_cast<CLaborPart&>(*m_part).SetMaterial(material);
    return true;
}

void LaborPartHydrator::SetAmount(double amount)
{
    static_cast<CLaborPart&>(*m_part).SetAmount(amount);
}

double LaborPartHydrator::GetAmount() const
{
    return static_cast<const CLaborPart&>(*m_part).GetAmount();
}
