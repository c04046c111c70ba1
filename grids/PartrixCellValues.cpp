#include "grids/PartrixCellValues.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "document/PartKinds.h"
#include "foundation/EnumTexts.h"
#include "foundation/ResourceText.h"
#include "grids/CellResultCode.h"
#include "grids/PendingAdditions.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/MaterialsBase.h"
#include "project/DefaultMaterials.h"

#include <algorithm>
#include <string>

namespace PartrixCellValues
{
namespace
{
constexpr int kNotApplicableText = 4545;
constexpr int kYesText = 4550;

// A count typed or pasted: digits alone (blanks around allowed), no sign, no fraction.
bool ParseCount(const CString& text, int& value)
{
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty() || trimmed.GetLength() > 9)
        return false;
    for (const wchar_t c : trimmed.str())
        if (c < L'0' || c > L'9')
            return false;
    value = std::stoi(trimmed.str());
    return true;
}

bool IsSeparatorChoice(const CString& text)
{
    CString trimmed(text);
    trimmed.Trim();
    return trimmed.IsEmpty() || trimmed.Find(L"---") == 0;
}

// The type texts as the drop list offers them and the other names of each kind a spreadsheet may
// hold ("SG", "Rough-Milled Lumber", "Primary"), matched ignoring case. The kind's default material
// (for Primary and Secondary the default sheet good in that mode); nothing when no kind is named.
std::function<void(Part&)> ParseMaterialTypeText(const CString& text)
{
    struct Choice
    {
        bool (*names)(const CString&);
        std::function<void(Part&)> apply;
    };
    static const Choice choices[] = {
        {IsRoughLumberKindText,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultRoughLumber()));
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {IsDimLumberKindText,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultDimLumber()));
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {IsSheetGoodKindText,
         [](Part& p) {
             p.SetOwnMaterial(GetDefaultMilledMaterial());
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {IsPrimaryMaterialText,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood()));
             p.SetMaterialMode(MaterialMode::Primary);
         }},
        {IsSecondaryMaterialText,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood()));
             p.SetMaterialMode(MaterialMode::Secondary);
         }},
    };
    CString wanted(text);
    wanted.Trim();
    for (const Choice& choice : choices)
        if (choice.names(wanted))
            return choice.apply;
    return nullptr;
}

int KindOf(const Part& part)
{
    const auto& own = part.GetOwnMaterial();
    return own ? static_cast<int>(own->GetTypeCode()) : MaterialKindCode::SheetGood;
}

// The database's material of the kind with that name; the database answers its default for a name
// it does not have, which is no match.
std::shared_ptr<CMilledMaterial> FindMilledNamed(MaterialsBase* database, const CString& name, int kind)
{
    if (!database)
        return nullptr;
    auto found = database->FindMilledMaterial(name, kind);
    if (found && found->GetName().CompareNoCase(name) != 0)
        found.reset();
    if (found && found->GetTypeCode() != kind)
        found.reset();
    return found;
}

std::shared_ptr<CMilledMaterial> NewMilledMaterial(int kind, const CString& name)
{
    if (kind == MaterialKindCode::RoughLumber)
        return std::make_shared<CRoughLumber>(name);
    if (kind == MaterialKindCode::DimLumber)
        return std::make_shared<CDimLumber>(name);
    return std::make_shared<CSheetGoodEx>(name);
}
} // namespace

CString FormatCount(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

// A length typed or pasted, in any unit the preferences allow; zero and negatives refused.
int StoreLength(const CString& text, const CDimension& current, const Part& stored,
                const std::function<void(const CDimension&)>& store)
{
    const CDimension value = CDimension::FromText(text, false, false);
    if (!value.IsValid() || !value.IsPositive() || value.IsOverflow())
        return CellResultCode::Invalid;
    if (value.GetFixedValue() == current.GetFixedValue())
        return CellResultCode::Unchanged;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    store(value);
    return CellResultCode::Changed;
}

double Inches(const CDimension& d)
{
    return d.GetInches();
}

CString MaterialTypeChoices()
{
    return CMilledPart::GetMaterialTypeChoices();
}

int StoreMaterialType(Part& copy, const CString& text, const Part& stored)
{
    if (IsSeparatorChoice(text))
        return CellResultCode::Unchanged;
    if (text == copy.GetMaterialTypeText())
        return CellResultCode::Unchanged;
    const auto apply = ParseMaterialTypeText(text);
    if (!apply)
        return CellResultCode::Invalid;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    apply(copy);
    return CellResultCode::Changed;
}

// A pasted or imported type: an unknown one is refused, unless the import asks for the default
// material and is not strict. A blank cell leaves the type as it is.
bool MaterialTypeFromField(Part& row, const CParseField& field, unsigned flags)
{
    if (IsSeparatorChoice(field.m_text))
        return true;
    if (const auto apply = ParseMaterialTypeText(field.m_text))
    {
        apply(row);
        return true;
    }
    if ((flags & DefaultMaterialFieldFlag) == 0 || (flags & StrictImportFieldFlag) != 0)
        return false;
    row.SetOwnMaterial(GetDefaultMilledMaterial());
    row.SetMaterialMode(MaterialMode::Own);
    return true;
}

// A name the database no longer has (a stale choice, a material deleted meanwhile) gives the kind's
// "Not Specified" material: the part keeps its kind and never goes without a material.
int StoreMaterialName(Part& copy, const CString& text, const Part& stored)
{
    if (text == copy.GetMaterialName())
        return CellResultCode::Unchanged;
    if (copy.GetMaterialMode() != MaterialMode::Own)
        return CellResultCode::Invalid;
    const int kind = KindOf(copy);
    std::shared_ptr<CMilledMaterial> chosen = FindMilledNamed(GetMaterialsDatabase(), text, kind);
    if (!chosen)
        chosen = GetDefaultMilledMaterialOfKind(kind);
    if (chosen == copy.GetOwnMaterial())
        return CellResultCode::Unchanged;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    copy.SetOwnMaterial(chosen);
    return CellResultCode::Changed;
}

// A pasted or imported material name. A paste or an import that gave the type looks in the part's
// kind only; any other caller in every milled kind, refusing a name that only another kind of
// material has (the line is then no part). A name no material has makes one of the part's kind.
std::function<bool(Part&, const CParseField&, unsigned)> MaterialNameFromField(PendingAdditions* additions)
{
    return [additions](Part& row, const CParseField& field, unsigned flags) {
        CString name(field.m_text);
        name.Trim();
        MaterialsBase* database = GetMaterialsDatabase();
        const bool ownKindOnly = (flags & (PasteFieldFlag | StrictImportFieldFlag)) != 0;
        if (name.IsEmpty())
        {
            if (!ownKindOnly)
                row.SetOwnMaterial(GetDefaultMilledMaterial());
            return true;
        }
        // The default materials all have this name: a row of one of them keeps its kind's default.
        if (IsNameOf(GetDefaultSheetGood(), name))
            return true;
        if (!ownKindOnly)
        {
            for (const int kind :
                 {MaterialKindCode::SheetGood, MaterialKindCode::DimLumber, MaterialKindCode::RoughLumber})
                if (auto found = FindMilledNamed(database, name, kind))
                {
                    row.SetOwnMaterial(found);
                    return true;
                }
            if (database && (FindByName(database->GetNonMilledList(), name) ||
                             FindByName(database->GetLaborList(), name)))
                return false;
        }
        if (row.GetMaterialMode() != MaterialMode::Own)
        {
            row.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood()));
            return true;
        }
        if (auto found = FindMilledNamed(database, name, KindOf(row)))
        {
            row.SetOwnMaterial(found);
            return true;
        }
        if (!database)
            return false;
        const int kind = KindOf(row);
        auto made = additions->NewMaterial(kind, name, [&] { return NewMilledMaterial(kind, name); });
        row.SetOwnMaterial(std::dynamic_pointer_cast<CMilledMaterial>(made));
        return true;
    };
}

CString CanRotateText(const Part& part)
{
    const auto material = part.GetEffectiveMaterial();
    if (!material || !material->AllowsPartRotation())
        return GetResourceHeaderText(kNotApplicableText);
    return part.GetCanRotateValue() == 1 ? CString(L"1") : CString(L"0");
}

int StoreCanRotate(Part& copy, const CString& text, const Part& stored)
{
    const auto material = copy.GetEffectiveMaterial();
    if (!material || !material->AllowsPartRotation())
        return CellResultCode::Invalid;
    CString trimmed(text);
    trimmed.Trim();
    const bool on = trimmed == CString(L"1") || trimmed.CompareNoCase(GetResourceText(kYesText)) == 0 ||
                    trimmed.CompareNoCase(L"true") == 0;
    if (on == (copy.GetCanRotateValue() == 1))
        return CellResultCode::Unchanged;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    copy.SetCanRotate(on ? 1 : 0);
    return CellResultCode::Changed;
}

CString BandingText(const Part& part)
{
    if (!part.TakesBanding())
        return GetResourceHeaderText(kNotApplicableText);
    return part.GetBanding().FormatSummary(part, false);
}

int StoreBanding(Part& copy, const CString& text, const Part& stored)
{
    if (!copy.TakesBanding())
        return CellResultCode::Invalid;
    if (text == BandingText(copy))
        return CellResultCode::Unchanged;
    CPartBanding banding = copy.GetBanding();
    EdgeBandingChoice edge = banding.GetFirstBandedEdge();
    // A part with no banded edge yet (a new or pasted one) takes counts in the primary banding.
    if (!edge.IsBanded())
        edge.SetPrimary();
    if (!banding.Parse(text, copy, edge))
        return CellResultCode::Invalid;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    copy.SetBanding(banding);
    return CellResultCode::Changed;
}

CString GetDiagramListText(const Part& part)
{
    return DiagramNamingRegistry::GetInstance().PartDiagramList(&part);
}

// Copies: a count no lower than the pinned copies; copies dragged off diagrams follow a reduction.
int StoreCopies(Part& copy, const CString& text, const Part& stored)
{
    int value = 0;
    if (!ParseCount(text, value))
        return CellResultCode::Invalid;
    if (value == copy.GetCopies())
        return CellResultCode::Unchanged;
    const long long multiplier = copy.GetComponentMultiplier();
    if (stored.HasPinnedCopies() && static_cast<long long>(value) * multiplier < stored.GetPinnedCopies())
        return CellResultCode::BelowPinnedCopies;
    copy.SetCopies(value);
    if (value < stored.GetCopies() && stored.GetDraggedOffCopies() > 0)
    {
        // Never below zero, whatever the multiplier.
        const long long removed = multiplier * (stored.GetCopies() - value);
        const long long reduce = std::min<long long>(removed, copy.GetDraggedOffCopies());
        copy.AddDraggedOffCopies(-static_cast<int>(reduce));
    }
    return CellResultCode::Changed;
}
} // namespace PartrixCellValues
