#include "grids/CPartrixGDM.h"

#include "grids/AmountColumn.h"
#include "grids/PartListColumns.h"

#include "commands/CmdHistory.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "foundation/EnumTexts.h"
#include "grids/CGDMRowPaste.h"
#include "grids/CPartsRenumber.h"
#include "grids/FieldColumn.h"
#include "grids/IPartsListHost.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/MaterialsBase.h"
#include "platform/core/Prompt.h"
#include "project/CPartEdit.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/DefaultMaterials.h"
#include "project/PanelGlueupPart.h"

#include <algorithm>

namespace
{
using Part = CMilledPart;
using Access = FieldAccess<Part>;

namespace Heading
{
constexpr int PartId = 4190;
constexpr int Component = 4182;
constexpr int ComponentQty = 4183;
constexpr int SubAssembly = 4191;
constexpr int Description = 4185;
constexpr int Copies = 4184;
constexpr int TotalQty = 4193;
constexpr int Thick = 4192;
constexpr int Width = 4194;
constexpr int Length = 4186;
constexpr int MaterialType = 4188;
constexpr int MaterialName = 4187;
constexpr int CanRotate = 4181;
constexpr int Banding = 4180;
constexpr int Info = 58;
constexpr int Diagrams = 439;
constexpr int Notes = 4189;
} // namespace Heading

namespace Field
{
constexpr int PartId = 1;
constexpr int SubAssembly = 2;
constexpr int Component = 3;
constexpr int ComponentQty = 4;
constexpr int Description = 5;
constexpr int Copies = 6;
constexpr int TotalQty = 7;
constexpr int Thick = 8;
constexpr int Width = 9;
constexpr int Length = 10;
constexpr int MaterialType = 11;
constexpr int MaterialName = 12;
constexpr int CanRotate = 13;
constexpr int Banding = 14;
constexpr int Diagrams = 15;
constexpr int Info = 60;
constexpr int Notes = 61;
constexpr int UserText1 = 62;
constexpr int UserDim1 = 63;
constexpr int UserDim2 = 64;
constexpr int UserDim3 = 65;
constexpr int UserText2 = 66;
} // namespace Field

constexpr int kNotApplicableText = 4545;
// A record of a glued-up panel on the clipboard.
constexpr int kPanelRecordTag = 2;
// The sizes the text export adds after the columns, right-aligned as numbers are.
const wchar_t* const kCutSizeHeadings[] = {L"Rough Cut Width", L"Rough Cut Length", L"Final Cut Width",
                                           L"Final Cut Length"};
constexpr short kCutSizeAlignment = UG_ALIGNRIGHT | UG_ALIGNVCENTER;

// Placed after every column's cell, at the next display position: readers of the text lay the shown
// cells out by position and expect no gaps.
void AppendCutSizeCell(GridRowRecord& record, CParseField field)
{
    int lastShown = -1;
    for (const CParseField& cell : record.cells)
        if (!cell.m_hidden)
            lastShown = std::max(lastShown, cell.m_column);
    field.m_alignment = kCutSizeAlignment;
    field.m_column = lastShown + 1;
    record.cells.push_back(std::move(field));
}

CString FormatCount(long long value)
{
    CString text;
    text.Format(L"%lld", value);
    return text;
}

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

std::shared_ptr<CMilledMaterial> NewMilledMaterial(int kind, const CString& name)
{
    if (kind == MaterialKindCode::RoughLumber)
        return std::make_shared<CRoughLumber>(name);
    if (kind == MaterialKindCode::DimLumber)
        return std::make_shared<CDimLumber>(name);
    return std::make_shared<CSheetGoodEx>(name);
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
    const bool on = trimmed == CString(L"1") || trimmed.CompareNoCase(GetResourceText(4550)) == 0 ||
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
using PartListColumns::NamedColumn;

Access LengthAccess(std::function<CDimension(const Part&)> get,
                    std::function<void(Part&, const CDimension&)> set, bool (Part::*readOnly)() const)
{
    Access a;
    a.text = [get](const Part& p) { return get(p).Format(); };
    a.number = [get](const Part& p) { return Inches(get(p)); };
    a.set = [get, set](Part& copy, const CString& text, const Part& stored) {
        return StoreLength(text, get(copy), stored, [&](const CDimension& d) { set(copy, d); });
    };
    if (readOnly)
        a.editable = [readOnly](const Part& p) { return !(p.*readOnly)(); };
    return a;
}

class CColInfoCopies : public NamedColumn<CColInfoCopies, Part>
{
public:
    explicit CColInfoCopies(const void* owner)
        : NamedColumn(Field::Copies, Heading::Copies, FieldKind::Count, MakeAccess(), false, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        Access a;
        a.text = [](const Part& p) { return FormatCount(p.GetCopies()); };
        a.number = [](const Part& p) { return static_cast<double>(p.GetCopies()); };
        a.set = StoreCopies;
        a.editable = [](const Part& p) { return !p.IsCopiesReadOnly(); };
        return a;
    }
};

class CColInfoThickness : public NamedColumn<CColInfoThickness, Part>
{
public:
    explicit CColInfoThickness(const void* owner)
        : NamedColumn(Field::Thick, Heading::Thick, FieldKind::Length,
                      LengthAccess([](const Part& p) { return p.GetThickness(); },
                                   [](Part& p, const CDimension& d) { p.SetThickness(d); }, nullptr),
                      false, owner)
    {
    }
};

class CColInfoWidth : public NamedColumn<CColInfoWidth, Part>
{
public:
    explicit CColInfoWidth(const void* owner)
        : NamedColumn(Field::Width, Heading::Width, FieldKind::Length,
                      LengthAccess([](const Part& p) { return p.GetWidth(); },
                                   [](Part& p, const CDimension& d) { p.SetWidth(d); },
                                   &Part::IsWidthReadOnly),
                      false, owner)
    {
    }
};

class CColInfoLength : public NamedColumn<CColInfoLength, Part>
{
public:
    explicit CColInfoLength(const void* owner)
        : NamedColumn(Field::Length, Heading::Length, FieldKind::Length,
                      LengthAccess([](const Part& p) { return p.GetLength(); },
                                   [](Part& p, const CDimension& d) { p.SetLength(d); },
                                   &Part::IsLengthReadOnly),
                      false, owner)
    {
    }
};

class CColInfoMatType : public NamedColumn<CColInfoMatType, Part>
{
public:
    explicit CColInfoMatType(const void* owner)
        : NamedColumn(Field::MaterialType, Heading::MaterialType, FieldKind::DropList, MakeAccess(), true,
                      owner)
    {
    }

private:
    static Access MakeAccess()
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialTypeText(); };
        a.choices = MaterialTypeChoices;
        a.set = StoreMaterialType;
        a.fromField = MaterialTypeFromField;
        return a;
    }
};

// A drop list of the database's materials of the part's own kind; read-only for the two roles.
class CColInfoMatName : public NamedColumn<CColInfoMatName, Part>
{
public:
    CColInfoMatName(PendingAdditions* additions, const void* owner)
        : NamedColumn(Field::MaterialName, Heading::MaterialName, FieldKind::DropList, MakeAccess(additions),
                      true, owner)
    {
        SetChoicesOfRow([](const Part& p) { return p.GetMaterialChoices(); });
    }

private:
    static Access MakeAccess(PendingAdditions* additions)
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        a.choices = nullptr;
        a.set = StoreMaterialName;
        a.fromField = MaterialNameFromField(additions);
        a.editable = [](const Part& p) { return p.GetMaterialMode() == MaterialMode::Own; };
        return a;
    }
};

class CColInfoCanRotate : public NamedColumn<CColInfoCanRotate, Part>
{
public:
    explicit CColInfoCanRotate(const void* owner)
        : NamedColumn(Field::CanRotate, Heading::CanRotate, FieldKind::Check, MakeAccess(), false, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        Access a;
        a.text = CanRotateText;
        a.set = StoreCanRotate;
        a.editable = [](const Part& p) {
            const auto material = p.GetEffectiveMaterial();
            return material && material->AllowsPartRotation();
        };
        return a;
    }
};

class CColInfoBanding : public NamedColumn<CColInfoBanding, Part>
{
public:
    explicit CColInfoBanding(const void* owner)
        : NamedColumn(Field::Banding, Heading::Banding, FieldKind::Text, MakeAccess(), true, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        Access a;
        a.text = BandingText;
        a.set = StoreBanding;
        a.editable = [](const Part& p) { return p.TakesBanding(); };
        return a;
    }
};

class CColInfoDiagramList : public NamedColumn<CColInfoDiagramList, Part>
{
public:
    explicit CColInfoDiagramList(const void* owner)
        : NamedColumn(Field::Diagrams, Heading::Diagrams, FieldKind::Text, MakeAccess(), true, owner)
    {
    }

private:
    static Access MakeAccess()
    {
        Access a;
        a.text = GetDiagramListText;
        return a;
    }
};

// A text field of the project's own, stored on the part by its field id.
template <class T>
class CColInfoCustomTextField : public NamedColumn<CColInfoCustomTextField<T>, T>
{
public:
    CColInfoCustomTextField(int field, const void* owner)
        : NamedColumn<CColInfoCustomTextField<T>, T>(field, 0, FieldKind::Text, MakeAccess(field), true,
                                                     owner)
    {
    }
    bool IsUserField() const override { return true; }

private:
    static FieldAccess<T> MakeAccess(int field)
    {
        FieldAccess<T> a;
        a.text = [field](const T& p) { return p.GetCustomText(static_cast<unsigned>(field)); };
        a.set = [field](T& copy, const CString& value, const T&) {
            if (value == copy.GetCustomText(static_cast<unsigned>(field)))
                return CellResultCode::Unchanged;
            copy.SetCustomText(static_cast<unsigned>(field), value);
            return CellResultCode::Changed;
        };
        return a;
    }
};

// A length of the project's own, stored on the part by its field id; zero is a length here.
template <class T>
class CColInfoCustomDimField : public NamedColumn<CColInfoCustomDimField<T>, T>
{
public:
    CColInfoCustomDimField(int field, const void* owner)
        : NamedColumn<CColInfoCustomDimField<T>, T>(field, 0, FieldKind::Length, MakeAccess(field), false,
                                                    owner)
    {
    }
    bool IsUserField() const override { return true; }

private:
    static FieldAccess<T> MakeAccess(int field)
    {
        FieldAccess<T> a;
        a.text = [field](const T& p) { return p.GetCustomDimension(static_cast<unsigned>(field)).Format(); };
        a.number = [field](const T& p) { return Inches(p.GetCustomDimension(static_cast<unsigned>(field))); };
        a.set = [field](T& copy, const CString& value, const T&) {
            const CDimension d = CDimension::FromText(value, true, false);
            if (!d.IsValid() || d.IsOverflow())
                return CellResultCode::Invalid;
            if (d.GetFixedValue() == copy.GetCustomDimension(static_cast<unsigned>(field)).GetFixedValue())
                return CellResultCode::Unchanged;
            copy.SetCustomDimension(static_cast<unsigned>(field), d);
            return CellResultCode::Changed;
        };
        return a;
    }
};
} // namespace

CPartrixGDM::CPartrixGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    MakeColumns();
}

CPartrixGDM::~CPartrixGDM() = default;

void CPartrixGDM::MakeColumns()
{
    using namespace PartListColumns;
    const void* owner = this;
    std::vector<std::unique_ptr<Column>> columns;
    columns.push_back(std::make_unique<CColInfoPartID<Part>>(Heading::PartId, owner));
    columns.push_back(std::make_unique<CColInfoComponent<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoComponentQty<Part>>(owner));
    columns.push_back(
        std::make_unique<CColInfoSubAssy<Part>>(SubAssemblyChoices(), SubAssemblies(), Additions(), owner));
    columns.push_back(std::make_unique<CColInfoPartDescription<Part>>(Heading::Description, owner));
    columns.push_back(std::make_unique<CColInfoCopies>(owner));
    columns.push_back(std::make_unique<CColInfoExtQty<Part>>(Heading::TotalQty, owner));
    columns.push_back(std::make_unique<CColInfoThickness>(owner));
    columns.push_back(std::make_unique<CColInfoWidth>(owner));
    columns.push_back(std::make_unique<CColInfoLength>(owner));
    columns.push_back(std::make_unique<CColInfoMatType>(owner));
    columns.push_back(std::make_unique<CColInfoMatName>(Additions(), owner));
    columns.push_back(std::make_unique<CColInfoCanRotate>(owner));
    columns.push_back(std::make_unique<CColInfoBanding>(owner));
    columns.push_back(std::make_unique<CColInfoPartUserInfo<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoDiagramList>(owner));
    columns.push_back(std::make_unique<CColInfoSpecialNotes<Part>>(owner));
    columns.push_back(std::make_unique<CColInfoCustomTextField<Part>>(Field::UserText1, owner));
    for (const int field : {Field::UserDim1, Field::UserDim2, Field::UserDim3})
        columns.push_back(std::make_unique<CColInfoCustomDimField<Part>>(field, owner));
    columns.push_back(std::make_unique<CColInfoCustomTextField<Part>>(Field::UserText2, owner));
    TakeColumns(std::move(columns));
    // The project's own fields appear only once the project defines them.
    for (int c = UserText1Col; c <= UserText2Col; ++c)
        SetColumnAvailable(c, false);
}

CMilledPart* CPartrixGDM::MakeNewPart(long index)
{
    const auto& parts = m_doc.GetMilledParts().GetParts();
    const long count = static_cast<long>(parts.size());
    if (index == count && count > 0)
    {
        // The new row starts as a copy of the last part, without what belongs to that part alone.
        CMilledPart* part = parts.back()->Duplicate();
        part->ClearComponentLink();
        part->SetDescription(CString());
        part->SetCopies(1);
        part->SetInfo(CString());
        part->SetNotes(CString());
        part->ClearCustomTexts();
        part->ClearDxfOutline();
        part->ClearPinnedCopies();
        part->ClearPlacedCopies();
        part->ClearDraggedOffCopies();
        return part;
    }
    auto* part = new CMilledPart();
    if (MaterialsBase* database = GetMaterialsDatabase())
        if (auto first = database->GetFirstSheetGood())
            part->SetOwnMaterial(first);
    return part;
}

int CPartrixGDM::GetRecordTag(const CMilledPart& part) const
{
    return part.IsGluedUpPanel() ? kPanelRecordTag : 0;
}

CPartrixGDM::Row CPartrixGDM::MakeRowForRecord(int tag)
{
    CMilledPart* part = tag == kPanelRecordTag ? new PanelGlueupPart() : new CMilledPart();
    part->SetComponent(m_doc.GetRootComponent());
    if (MaterialsBase* database = GetMaterialsDatabase())
        if (auto first = database->GetFirstSheetGood())
            part->SetOwnMaterial(first);
    return part;
}

void CPartrixGDM::AddRowToRecord(const Row& row, GridRowRecord& record, bool withExtra) const
{
    Base::AddRowToRecord(row, record, withExtra);
    if (!withExtra)
        return;
    for (const CDimension& size : {row->GetRoughCutWidth(), row->GetRoughCutLength(), row->GetFinalCutWidth(),
                                   row->GetFinalCutLength()})
    {
        CParseField field;
        size.GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
        AppendCutSizeCell(record, std::move(field));
    }
}

void CPartrixGDM::AddHeadingsToRecord(GridRowRecord& record, bool withExtra) const
{
    Base::AddHeadingsToRecord(record, withExtra);
    if (!withExtra)
        return;
    for (const wchar_t* heading : kCutSizeHeadings)
    {
        CParseField field;
        field.m_text = heading;
        field.m_flags = CParseField::TextFlag;
        AppendCutSizeCell(record, std::move(field));
    }
}

bool CPartrixGDM::CanToggleColumn(int column, bool shown)
{
    if (column == CanRotateCol && !shown &&
        m_doc.GetProjSettings().GetOptimizationOptions().rotationMode == OptimizationOptions::AutoRotate)
    {
        AfxMessageBox(PartsListText::AutoRotateColumn, MB_OK);
        return false;
    }
    return true;
}

void CPartrixGDM::OnCellEditResult(int result)
{
    Base::OnCellEditResult(result);
    if (result != CellResultCode::PinnedRow && result != CellResultCode::BelowPinnedCopies)
        return;
    const int message =
        result == CellResultCode::PinnedRow ? PartsListText::PinnedEdit : PartsListText::PinnedCopies;
    CMilledPart* part = IsRowEditOpen() ? GetRow(GetEditedRow()) : nullptr;
    if (m_host && part)
        m_host->PromptUnpinPart(message, *part);
    else
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

bool CPartrixGDM::HasRowColour(const Row& row) const
{
    return GetRowColour(row) != GridLook::WindowColour;
}

COLORREF CPartrixGDM::GetRowColour(const Row& row) const
{
    if (row->GetSkippedPartInfo().IsSkipped())
        return PartsListColour::Skipped;
    if (!row->DxfMatchesFinalCutSize())
        return PartsListColour::DxfMismatch;
    if (!IsLocked() && row->HasPinnedCopies())
        return PartsListColour::Pinned;
    return GridLook::WindowColour;
}

int CPartrixGDM::GetNewRowPromptColumn() const
{
    return GetColumn(DescriptionCol)->IsDisplayed() ? DescriptionCol : -1;
}

CString CPartrixGDM::GetNewRowPrompt() const
{
    return GetResourceText(PartsListText::NewRowPrompt);
}

void CPartrixGDM::OnNoteTypeChanged()
{
    static_cast<PartListColumns::CColInfoPartID<Part>*>(GetColumn(PartIdCol))->SetNoteType(GetNoteType());
}

void CPartrixGDM::HideComponentColumns()
{
    for (const int column : {ComponentCol, ComponentQtyCol, TotalQtyCol})
        ToggleColumn(column, true);
    ApplyColumnPositions();
}

void CPartrixGDM::ShowComponentColumns(bool all)
{
    ToggleColumn(ComponentCol, false);
    if (all)
    {
        ToggleColumn(ComponentQtyCol, false);
        ToggleColumn(TotalQtyCol, false);
    }
    ApplyColumnPositions();
}

void CPartrixGDM::SetCanRotateColumnHidden(bool hide)
{
    SetColumnHidden(CanRotateCol, hide);
    ApplyColumnPositions();
}

void CPartrixGDM::SortByComponentAndPartId()
{
    int columns[] = {ComponentCol, PartIdCol};
    SortBy(columns, 2, UG_SORT_ASCENDING);
}

void CPartrixGDM::SortByCrossSection()
{
    int columns[] = {ThickCol, WidthCol, LengthCol};
    SortBy(columns, 3, UG_SORT_ASCENDING);
}

void CPartrixGDM::ApplyUserColumns(const std::map<int, CString>& captions)
{
    const auto lock = MakeRedrawLock();
    for (int c = UserText1Col; c <= UserText2Col; ++c)
    {
        Column* column = GetColumn(c);
        const auto found = captions.find(column->GetFieldId());
        if (found != captions.end())
            column->SetCaption(found->second);
        SetColumnAvailable(c, found != captions.end());
    }
    ApplyColumnPositions();
}

namespace
{
namespace StatusText
{
constexpr int Heading = 300;
constexpr int NoPart = 510;
constexpr int SeveralParts = 511;
constexpr int Skipped = 512;
constexpr int StaleDxf = 513;
constexpr int Pinned = 514;
constexpr int Copy = 515;
constexpr int Copies = 516;
constexpr int Ok = 4549;
} // namespace StatusText

CString CopiesLine(int templateId, PartCount count)
{
    CString number;
    number.Format(L"%lld", static_cast<long long>(count));
    CString line;
    line.FormatMessage(GetResourceText(templateId), number.GetString(),
                       GetResourceText(count == 1 ? StatusText::Copy : StatusText::Copies).GetString());
    return line;
}
} // namespace

CString GetPartStatusText(const CMilledPart& part)
{
    std::vector<CString> lines;
    if (part.GetSkippedPartInfo().IsSkipped() && part.GetUnplacedCopies() > 0)
        lines.push_back(CopiesLine(StatusText::Skipped, part.GetUnplacedCopies()));
    if (!part.DxfMatchesFinalCutSize())
        lines.push_back(GetResourceText(StatusText::StaleDxf));
    if (part.GetPinnedCopies() > 0)
        lines.push_back(CopiesLine(StatusText::Pinned, part.GetPinnedCopies()));
    if (lines.empty())
        return GetResourceText(StatusText::Ok);
    CString text;
    for (const CString& line : lines)
        text += (text.IsEmpty() ? CString() : CString(L" ")) + line;
    return text;
}

void CPartrixGDM::AddRowMenuHead(IGridControl& grid, long clickedRow)
{
    const std::vector<long> selected = grid.SelectedRows();
    CString status;
    if (selected.size() >= 2)
        status = GetResourceText(StatusText::SeveralParts);
    else
    {
        long row = clickedRow >= 0 && clickedRow < GetRowCount() ? clickedRow : grid.FirstSelectedRow();
        status = row >= 0 && row < GetRowCount() ? GetPartStatusText(*GetRow(row))
                                                 : GetResourceText(StatusText::NoPart);
    }
    CString line;
    line.Format(L"%s %s", GetResourceText(StatusText::Heading).GetString(), status.GetString());
    grid.AddMenuEntry(PartRowMenu::Status, line, false, false);
    grid.AddMenuEntry(PartRowMenu::Separator, CString(), true, false);
}

void CPartrixGDM::AddWindowMenuItem(IGridControl& grid, int item, int textId)
{
    grid.AddMenuEntry(item, GetResourceText(textId), m_host != nullptr && m_host->IsRowMenuItemEnabled(item),
                      false);
}

void CPartrixGDM::AddInsertMenuItems(IGridControl& grid)
{
    AddWindowMenuItem(grid, PartRowMenu::InsertPanel, PartRowMenuText::InsertPanel);
    AddWindowMenuItem(grid, PartRowMenu::EditPanel, PartRowMenuText::EditPanel);
    AddWindowMenuItem(grid, PartRowMenu::ConvertToPanel, PartRowMenuText::ConvertToPanel);
}

void CPartrixGDM::AddRowMenuItems(IGridControl& grid, bool oneRow)
{
    AddWindowMenuItem(grid, PartRowMenu::GroupEdit, PartRowMenuText::GroupEdit);
    const long first = grid.FirstSelectedRow();
    const CMilledPart* part = oneRow && first >= 0 && first < GetRowCount() ? GetRow(first) : nullptr;
    // A glued-up panel's sizes follow from its pieces: it is neither swapped nor turned.
    const bool plain = part != nullptr && !part->IsGluedUpPanel();
    grid.AddMenuEntry(PartRowMenu::SwapLengthAndWidth, GetResourceText(PartRowMenuText::SwapLengthAndWidth),
                      plain, false);
    grid.AddMenuEntry(PartRowMenu::TurnPartAndBanding, GetResourceText(PartRowMenuText::TurnPartAndBanding),
                      plain, false);
    const bool hasDxf = part != nullptr && !part->GetDxfOutline().IsEmpty();
    grid.AddMenuEntry(PartRowMenu::RemoveDxf, CString(L"Remove DXF from Part"), hasDxf, false);
    AddWindowMenuItem(grid, PartRowMenu::JumpToDiagram, PartRowMenuText::JumpToDiagram);
}

void CPartrixGDM::OnRowMenuItem(int item, long row)
{
    switch (item)
    {
    case PartRowMenu::SwapLengthAndWidth:
        SwapLengthAndWidth(row);
        break;
    case PartRowMenu::TurnPartAndBanding:
        TurnPartAndBanding(row);
        break;
    case PartRowMenu::RemoveDxf:
        RemoveDxf(row);
        break;
    case PartRowMenu::InsertPanel:
    case PartRowMenu::EditPanel:
    case PartRowMenu::ConvertToPanel:
    case PartRowMenu::GroupEdit:
    case PartRowMenu::JumpToDiagram:
        if (m_host)
            m_host->RunRowMenuItem(item);
        break;
    default:
        break;
    }
}

void CPartrixGDM::EditRowPart(long row, bool askIfPinned, const std::function<void(CMilledPart&)>& change)
{
    EndEditAndCommit();
    if (row < 0 || row >= GetRowCount() || !CanEditCell(WidthCol, row))
        return;
    CMilledPart* part = GetRow(row);
    if (askIfPinned && part->HasPinnedCopies())
    {
        if (!m_host || !m_host->PromptUnpinPart(PartsListText::PinnedEdit, *part) || part->HasPinnedCopies())
            return;
    }
    BeginRowEdit(row);
    change(*GetEditCopy());
    MarkRowChanged();
    EndEditAndCommit();
}

namespace
{
void SwapSizes(CMilledPart& copy)
{
    const CDimension width = copy.GetWidth();
    copy.SetWidth(copy.GetLength());
    copy.SetLength(width);
}

// A quarter turn: width and length change places and each edge's banding moves with its edge (the
// new front is the old left, left the old back, back the old right, right the old front).
void TurnWithBanding(CMilledPart& copy)
{
    SwapSizes(copy);
    CPartBanding banding = copy.GetOwnBanding();
    const CPartBanding old = banding;
    banding.SetEdge(BandingSide::Front, old.GetEdge(BandingSide::Left));
    banding.SetEdge(BandingSide::Left, old.GetEdge(BandingSide::Back));
    banding.SetEdge(BandingSide::Back, old.GetEdge(BandingSide::Right));
    banding.SetEdge(BandingSide::Right, old.GetEdge(BandingSide::Front));
    copy.SetBanding(banding);
}
} // namespace

bool CPartrixGDM::CanTurnRow(long row)
{
    return row >= 0 && row < GetRowCount() && !GetRow(row)->IsWidthReadOnly() &&
           !GetRow(row)->IsLengthReadOnly();
}

void CPartrixGDM::SwapLengthAndWidth(long row)
{
    if (CanTurnRow(row))
        EditRowPart(row, true, SwapSizes);
}

void CPartrixGDM::TurnPartAndBanding(long row)
{
    if (!CanTurnRow(row))
        return;
    EditRowPart(row, true, TurnWithBanding);
}

void CPartrixGDM::RemoveDxf(long row)
{
    if (row < 0 || row >= GetRowCount() || GetRow(row)->GetDxfOutline().IsEmpty())
        return;
    EditRowPart(row, false, [](CMilledPart& copy) { copy.ClearDxfOutline(); });
}

void CPartrixGDM::FinishCellEdit()
{
    if (IGridControl* grid = GetGridControl(); grid && grid->IsEditorOpen())
        grid->FinishEditor();
}

void CPartrixGDM::CancelCellEditAndRedraw()
{
    IGridControl* grid = GetGridControl();
    if (!grid)
        return;
    if (grid->IsEditorOpen())
        grid->CancelEditor();
    grid->RedrawGrid();
}

void CPartrixGDM::RedrawAllRows()
{
    if (IGridControl* grid = GetGridControl())
        grid->RedrawGrid();
}

void CPartrixGDM::RedrawEditedRow()
{
    if (IGridControl* grid = GetGridControl(); grid && IsRowEditOpen())
        grid->RedrawGridRow(GetEditedRow());
}

BOOL CPartrixGDM::OnCanMove(int oldCol, long oldRow, int newCol, long newRow)
{
    if (m_tracker && newRow != oldRow)
        m_tracker->CommitGroupEdit();
    return Base::OnCanMove(oldCol, oldRow, newCol, newRow);
}

void CPartrixGDM::OnBeforeEndEdit()
{
    if (m_tracker)
        m_tracker->CommitGroupEdit();
}

void CPartrixGDM::OnSelectionChanged(long /*first*/, long /*last*/)
{
    TellTrackerOfSelection(false);
}

void CPartrixGDM::TellTrackerOfSelection(bool force)
{
    if (!m_tracker)
        return;
    // The document's parts, also while a row edit is open: the list's own editing copy goes away
    // with the edit, and the tracker would be left holding it.
    std::vector<CPartEx*> parts;
    for (const long row : SelectedPartRows())
        parts.push_back(GetRow(row));
    // Asked of the tracker, not remembered here: others (the view manager's pinned checks) give it
    // parts too.
    if (!force && parts.size() == 1 && m_tracker->GetParts() == parts)
        return;
    m_tracker->SetParts(parts);
}

void CPartrixGDM::BeginEditCurrentRow()
{
    const IGridControl* grid = GetGridControl();
    const long row = grid ? grid->CurrentRow() : -1;
    if (row >= 0 && row < GetRowCount() && !IsRowEditOpen())
        BeginRowEdit(row);
}

// The selected parts, not the click line below them (selected with the rows around it).
std::vector<long> CPartrixGDM::SelectedPartRows() const
{
    const IGridControl* grid = GetGridControl();
    std::vector<long> rows = grid ? grid->SelectedRows() : std::vector<long>();
    std::erase_if(rows, [this](long row) { return row < 0 || row >= GetRowCount(); });
    return rows;
}

bool CPartrixGDM::IsOneSelectedPartAPanel(bool panel) const
{
    const std::vector<long> rows = SelectedPartRows();
    return rows.size() == 1 && GetRow(rows.front())->IsGluedUpPanel() == panel;
}

bool CPartrixGDM::HasRowBeforeSelection() const
{
    const std::vector<long> rows = SelectedPartRows();
    return !rows.empty() && rows.front() > 0;
}

bool CPartrixGDM::HasRowAfterSelection() const
{
    const std::vector<long> rows = SelectedPartRows();
    return !rows.empty() && rows.back() + 1 < GetRowCount();
}

void CPartrixGDM::MoveToPreviousRow()
{
    const IGridControl* grid = GetGridControl();
    const long current = grid ? grid->CurrentRow() : -1;
    if (HasRowBeforeSelection() && current > 0 && current <= GetRowCount())
        SelectRow(current - 1);
}

void CPartrixGDM::MoveToNextRow()
{
    const IGridControl* grid = GetGridControl();
    const long current = grid ? grid->CurrentRow() : -1;
    if (HasRowAfterSelection() && current >= 0 && current + 1 < GetRowCount())
        SelectRow(current + 1);
}

void CPartrixGDM::SelectRow(long row)
{
    IGridControl* grid = GetGridControl();
    // The column stays: stepping through the parts keeps the user's place in the row.
    const int column = std::max(0, grid->CurrentColumn());
    grid->ClearRowSelection();
    grid->SelectWholeRow(row);
    grid->MoveCurrentCell(column, row, GridMove::CtrlClick, GridMove::CtrlKey);
    grid->RedrawGrid();
}
