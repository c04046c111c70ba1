/*
 * Holds the values that a group of milled parts has in common while they are edited together. The
 * constructor loads the first part and merges the others into it, so each field ends up either
 * agreed or mixed. The Enter, Choose and Click methods then change those fields, and where pinned
 * copies would be affected they ask through the prompt before storing anything. The parts
 * themselves stay untouched until Commit, which clones each one, writes only the fields marked
 * changed into the clone and executes one edit per part inside a single undo scope.
 */
#include "part_editors/GroupEditFields.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"
#include "foundation/StringUtilities.h"
#include "materials/CDimLumber.h"
#include "materials/CMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialType.h"
#include "materials/MaterialsBase.h"
#include "part_editors/EditCheckers.h"
#include "platform/core/NaturalCompare.h"
#include "project/CMilledPart.h"
#include "project/CPartEdit.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"
#include "project/DefaultMaterials.h"
#include "project/PartTexts.h"

#include <algorithm>
#include <cwctype>
#include <limits>

namespace
{
constexpr int HeaderText = 4275;

// Takes one of the material type texts, not a material name. The empty text of a mixed type is not
// lumber.
bool IsLumberType(const CString& type)
{
    return type == MaterialTypeText::RoughLumber() || type == MaterialTypeText::DimLumber();
}

// The database kind a type text names; 0 for the two roles and for no type.
int KindOfType(const CString& type)
{
    if (type == MaterialTypeText::RoughLumber())
        return MaterialType::RoughLumber;
    if (type == MaterialTypeText::DimLumber())
        return MaterialType::DimLumber;
    if (type == MaterialTypeText::SheetGood())
        return MaterialType::SheetGood;
    return 0;
}

// Sheet goods get the default milled material, while the two roles, the empty text and unknown
// text fall through to the default sheet good. These are separate calls, so keep the branches
// apart.
std::shared_ptr<CMilledMaterial> TypeDefault(const CString& type)
{
    if (type == MaterialTypeText::RoughLumber())
        return GetDefaultRoughLumber();
    if (type == MaterialTypeText::DimLumber())
        return GetDefaultDimLumber();
    if (type == MaterialTypeText::SheetGood())
        return GetDefaultMilledMaterial();
    return GetDefaultSheetGood();
}

// Leaves the entries before from in place, which lets callers keep their empty entry on top; from
// must not exceed the size. Digit runs compare by value, so "Panel 2" comes before "Panel 10".
void SortNatural(std::vector<CString>& names, size_t from)
{
    std::sort(names.begin() + static_cast<std::ptrdiff_t>(from), names.end(),
              [](const CString& a, const CString& b) { return StrCmpLogicalW(a, b) < 0; });
}
} // namespace

namespace MaterialTypeText
{
CString RoughLumber()
{
    return GetResourceText(4207);
}
CString DimLumber()
{
    return GetResourceText(4205);
}
CString SheetGood()
{
    return GetResourceText(4209);
}
CString Primary()
{
    return GetResourceText(4206);
}
CString Secondary()
{
    return GetResourceText(4208);
}
} // namespace MaterialTypeText

// Leaves value untouched when it returns false. For example " -12 " is trimmed, the sign is noted,
// the digits build 12 and the result is -12.
bool ParseWholeNumber(const CString& text, int& value)
{
    CString trimmed = text;
    trimmed.Trim();
    const int n = trimmed.GetLength();
    int i = 0;
    bool negative = false;
    if (i < n && (trimmed[i] == L'-' || trimmed[i] == L'+'))
        negative = trimmed[i++] == L'-';
    // Catches empty text as well as a sign with no digits after it.
    if (i == n)
        return false;
    long long number = 0;
    for (; i < n; ++i)
    {
        if (!std::iswdigit(trimmed[i]))
            return false;
        number = number * 10 + (trimmed[i] - L'0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // "2147483648" fails on its last digit, when 214748364 * 10 + 8 passes the int limit.
        if (number > std::numeric_limits<int>::max())
            return false;
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

// With no parts the fields keep their defaults: same is true and the two pointers are null, which
// is why the name getters test for null.
GroupEditFields::GroupEditFields(CPKRDoc& doc, std::vector<CMilledPart*> parts, PinnedPrompt prompt)
    : m_doc(doc), m_parts(std::move(parts)), m_prompt(std::move(prompt))
{
    if (m_parts.empty())
        return;
    LoadFirstPart(*m_parts.front());
    for (size_t i = 1; i < m_parts.size(); ++i)
        MergePart(*m_parts[i]);
}

GroupEditFields::~GroupEditFields() = default;

// Sets the baseline that MergePart compares the other parts against, so it has to run first. Flags
// keep their defaults: every field starts as agreed and unchanged. A part without a sub-assembly
// gets the GetNoSubAssembly object in place of null, the same substitution MergePart makes, so
// that two such parts compare equal.
void GroupEditFields::LoadFirstPart(const CMilledPart& part)
{
    partNumber.value = part.GetPartID().Format();
    subAssembly.value = part.GetSubAssemblyRef() ? part.GetSubAssemblyRef() : GetNoSubAssembly();
    description.value = part.GetOwnDescription();
    info.value = part.GetInfo();
    materialType.value = part.GetMaterialTypeFullText();
    material.value = part.GetOwnMaterial();
    copies.value = part.GetCopies();
    thickness.value = part.GetThickness();
    width.value = part.GetWidth();
    length.value = part.GetLength();
    canRotate.value = part.CanRotate() ? 1 : 0;
}

// Once a field is mixed it stays mixed, since nothing here sets same back to true. Copies 2, 2, 3,
// 2 become mixed at the third part and the fourth is no longer compared.
void GroupEditFields::MergePart(const CMilledPart& part)
{
    auto mergeText = [](GroupEditField<CString>& field, const CString& text) {
        if (field.same && field.value != text)
        {
            // The text is emptied along with the flag, because EnterText and ChooseMaterialType
            // compare new input with value alone and do not look at same.
            field.same = false;
            field.value.Empty();
        }
    };
    mergeText(partNumber, part.GetPartID().Format());
    mergeText(description, part.GetOwnDescription());
    mergeText(info, part.GetInfo());

    const auto partSubAssembly = part.GetSubAssemblyRef() ? part.GetSubAssemblyRef() : GetNoSubAssembly();
    if (subAssembly.same && subAssembly.value != partSubAssembly)
    {
        subAssembly.same = false;
        subAssembly.value = GetNoSubAssembly();
    }

    // Parts of different types cannot share a material choice, so a mixed type also makes the
    // material mixed, whatever materials the parts own.
    if (materialType.same && materialType.value != part.GetMaterialTypeFullText())
    {
        materialType.same = false;
        materialType.value.Empty();
        material.value = GetDefaultSheetGood();
        material.same = false;
    }
    else if (material.same && material.value != part.GetOwnMaterial())
    {
        // The types agree but the materials differ, so the default of the common type stands in.
        // Its type code later tells ChooseMaterialName which database list to search.
        material.value = materialType.same ? TypeDefault(materialType.value) : GetDefaultSheetGood();
        material.same = false;
    }

    // From here on the numeric fields keep the first part's value when they turn mixed. That value
    // is not common to the parts, so readers must test same before using it, as the text getters
    // do.
    if (copies.same && copies.value != part.GetCopies())
        copies.same = false;
    if (thickness.same && !thickness.value.IsEqual(part.GetThickness()))
        thickness.same = false;
    if (width.same && !width.value.IsEqual(part.GetWidth()))
        width.same = false;
    if (length.same && !length.value.IsEqual(part.GetLength()))
        length.same = false;
    if (canRotate.same && canRotate.value != (part.CanRotate() ? 1 : 0))
        canRotate.same = false;
}

bool GroupEditFields::IsProjectLocked() const
{
    return m_doc.IsProjectLocked();
}

bool GroupEditFields::IsCanRotateShown() const
{
    return m_doc.GetProjSettings().GetOptimizationOptions().rotationMode != OptimizationOptions::AutoRotate;
}

bool GroupEditFields::IsPartNumberEditable() const
{
    return GetPartIDMode() == PartIDMode::Text && !IsProjectLocked();
}

// A mixed type has empty text, which is not lumber, so the choice stays enabled when only some of
// the parts are lumber.
bool GroupEditFields::IsCanRotateEnabled() const
{
    return !IsProjectLocked() && !IsLumberType(materialType.value);
}

// Names can be listed only for a single concrete type. The roles, the empty entry and a mixed type
// all give kind 0 and disable the list.
bool GroupEditFields::AreMaterialNamesEnabled() const
{
    return !IsProjectLocked() && KindOfType(materialType.value) != 0;
}

// Fills the part count into the %1 placeholder of the resource text, so three parts put "3" there.
CString GroupEditFields::GetHeaderText() const
{
    CString count;
    count.Format(L"%d", static_cast<int>(m_parts.size()));
    CString text = GetResourceText(HeaderText);
    text.Replace(L"%1", count);
    return text;
}

std::vector<CString> GroupEditFields::GetSubAssemblyNames() const
{
    std::vector<CString> names{CString()};
    for (const auto& item : m_doc.GetSubAssemblies())
        if (item)
            names.push_back(item->GetName());
    // Sorting starts at 1 to keep the empty entry first.
    SortNatural(names, 1);
    return names;
}

std::vector<CString> GroupEditFields::GetMaterialTypeTexts()
{
    return {CString(),
            MaterialTypeText::RoughLumber(),
            MaterialTypeText::DimLumber(),
            MaterialTypeText::SheetGood(),
            MaterialTypeText::Primary(),
            MaterialTypeText::Secondary()};
}

// A kind of 0 gives a completely empty list. For a real type the empty entry is there even when no
// database is available.
std::vector<CString> GroupEditFields::GetMaterialNames() const
{
    std::vector<CString> names;
    const int kind = KindOfType(materialType.value);
    MaterialsBase* database = GetMaterialsDatabase();
    if (kind == 0)
        return names;
    names.emplace_back();
    if (database)
    {
        const CString& choices = kind == MaterialType::RoughLumber ? database->GetRoughLumberChoices()
                                 : kind == MaterialType::DimLumber ? database->GetDimLumberChoices()
                                                                   : database->GetSheetGoodChoices();
        for (const CString& name : SplitLines(choices))
            names.push_back(name);
    }
    SortNatural(names, 1);
    return names;
}

CString GroupEditFields::GetSubAssemblyName() const
{
    return subAssembly.value ? subAssembly.value->GetName() : CString();
}

CString GroupEditFields::GetMaterialName() const
{
    return material.value ? material.value->GetName() : CString();
}

// Mixed copies show as blank, since value then holds just the first part's count. EnterCopies
// relies on this and reads blank text in a mixed field as no entry.
CString GroupEditFields::GetCopiesText() const
{
    CString text;
    if (copies.same)
        text.Format(L"%d", copies.value);
    return text;
}

CString GroupEditFields::GetDimensionText(const GroupEditField<CDimension>& field) const
{
    return field.same ? field.value.Format() : CString();
}

// A mixed field holds empty text, so leaving it empty is not an edit and each part keeps its own
// text.
void GroupEditFields::EnterText(GroupEditField<CString>& field, const CString& text)
{
    if (text != field.value)
        field.Take(text);
}

// The first sub-assembly with the given name wins. An empty or unknown name selects no
// sub-assembly and is marked as a change even if that was already the value, so a mixed group can
// be cleared with the empty entry.
void GroupEditFields::ChooseSubAssembly(const CString& name)
{
    std::shared_ptr<CSubAssembly> found;
    if (!name.IsEmpty())
        for (const auto& item : m_doc.GetSubAssemblies())
            if (item && item->GetName() == name)
            {
                found = item;
                break;
            }
    if (!found || found != subAssembly.value)
        subAssembly.Take(found ? found : GetNoSubAssembly());
}

// Asks only about parts that have pinned copies and that the checker says would change. Callers
// must ask before they store the new value, so that a refusal leaves the field as it was. Without
// a prompt function, an edit that affects pinned parts is refused.
bool GroupEditFields::ConfirmPinnedEdit(const IEditCheckerImpl& checker, int textId)
{
    std::vector<CMilledPart*> affected;
    for (CMilledPart* part : m_parts)
        if (part->HasPinnedCopies() && checker.WouldChange(*part))
            affected.push_back(part);
    if (affected.empty())
        return true;
    return m_prompt && m_prompt(textId, affected);
}

// Returns false only when the prompt was declined. Choosing the text already held, including the
// empty entry of a mixed type, succeeds without marking a change.
bool GroupEditFields::ChooseMaterialType(const CString& text)
{
    if (text == materialType.value)
        return true;
    if (!ConfirmPinnedEdit(PartHasDifferentMatType(text), PinnedEditText))
        return false;
    materialType.Take(text);
    // The old material may belong to another type, so it is replaced by the new type's default.
    // Material is not marked changed here, because WriteChangedFields sets the matching own
    // material while it writes the type.
    material.value = TypeDefault(text);
    return true;
}

void GroupEditFields::ResetMaterialToTypeDefault()
{
    material.value =
        IsLumberType(materialType.value) ? TypeDefault(materialType.value) : GetDefaultMilledMaterial();
}

bool GroupEditFields::ChooseMaterialName(const CString& name)
{
    if (name == GetMaterialName())
        return true;
    if (!ConfirmPinnedEdit(PartHasDifferentMatName(name), PinnedEditText))
        return false;
    material.changed = true;
    material.same = true;
    std::shared_ptr<CMilledMaterial> found;
    if (MaterialsBase* database = GetMaterialsDatabase(); database && !name.IsEmpty())
    {
        const int kind = material.value ? material.value->GetTypeCode() : MaterialType::SheetGood;
        if (kind == MaterialType::RoughLumber)
            found = database->FindRoughLumber(name);
        else if (kind == MaterialType::DimLumber)
            found = database->FindDimLumber(name);
        else
            found = database->FindSheetGood(name);
    }
    if (found)
        material.value = found;
    else
        ResetMaterialToTypeDefault();
    return true;
}

// Blank text means no entry only while the field is mixed; in an agreed field it fails to parse
// and is Invalid. The value is compared only when the parts agree: with copies 2 and 3, value
// holds 2, yet typing 2 is a real edit because it changes the second part.
GroupEditFields::Entry GroupEditFields::EnterCopies(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (!copies.same && trimmed.IsEmpty())
        return Entry::None;
    int n = 0;
    // Text that is no number, or a negative count, is refused rather than read as 0 copies.
    if (!ParseWholeNumber(trimmed, n) || n < 0)
        return Entry::Invalid;
    if (copies.same && n == copies.value)
        return Entry::None;
    if (!ConfirmPinnedEdit(PartHasTooFewCopies(n), PinnedCopiesText))
        return Entry::Refused;
    copies.Take(n);
    return Entry::Accepted;
}

// Shared path of the three dimension fields, which differ only in the checker they supply. The
// checker is built from the parsed value, so it is created only after the text has proved valid.
// As with copies, a value equal to the stored one is ignored only if the parts agree.
GroupEditFields::Entry GroupEditFields::EnterDimension(
    GroupEditField<CDimension>& field, const CString& text,
    const std::function<std::unique_ptr<IEditCheckerImpl>(const CDimension&)>& checker)
{
    CString trimmed = text;
    trimmed.Trim();
    if (!field.same && trimmed.IsEmpty())
        return Entry::None;
    const CDimension value = CDimension::Parse(trimmed, false, false);
    if (field.same && value.IsValid() && value.IsEqual(field.value))
        return Entry::None;
    if (!value.IsValid())
        return Entry::Invalid;
    if (!ConfirmPinnedEdit(*checker(value), PinnedEditText))
        return Entry::Refused;
    field.Take(value);
    return Entry::Accepted;
}

GroupEditFields::Entry GroupEditFields::EnterThickness(const CString& text)
{
    return EnterDimension(thickness, text,
                          [](const CDimension& v) { return std::make_unique<PartHasDifferentThickness>(v); });
}

GroupEditFields::Entry GroupEditFields::EnterWidth(const CString& text)
{
    return EnterDimension(width, text,
                          [](const CDimension& v) { return std::make_unique<PartHasDifferentWidth>(v); });
}

GroupEditFields::Entry GroupEditFields::EnterLength(const CString& text)
{
    return EnterDimension(length, text,
                          [](const CDimension& v) { return std::make_unique<PartHasDifferentLength>(v); });
}

// Marks the field changed on each confirmed click, even when the value stays the same, because a
// click on a mixed box has to reach all parts.
bool GroupEditFields::ClickCanRotate(bool checked)
{
    if (!ConfirmPinnedEdit(PartHasDifferentCR(checked ? 1 : 0), PinnedEditText))
        return false;
    canRotate.Take(checked ? 1 : 0);
    return true;
}

// Reads old values from part and writes only to copy. The order matters for the material: the type
// sets a default own material first, and a material picked by name then replaces it.
void GroupEditFields::WriteChangedFields(const CMilledPart& part, CMilledPart& copy) const
{
    if (partNumber.changed)
    {
        CPartID id;
        // Each part starts from its own ID and only the text is replaced, so the ID is not rebuilt
        // from the text alone.
        id.CopyFrom(part.GetPartID());
        id.SetText(partNumber.value);
        copy.SetPartID(id);
    }
    if (subAssembly.changed)
        copy.SetSubAssembly(subAssembly.value);
    if (description.changed)
        copy.SetDescription(description.value);
    if (info.changed)
        copy.SetInfo(info.value);
    if (materialType.changed)
    {
        const CString& type = materialType.value;
        // The empty entry names no type: the parts keep theirs.
        if (type == MaterialTypeText::Primary())
        {
            // A role is expressed by the mode. The own material goes back to the default sheet
            // good, so the part's former own material does not linger behind the role.
            copy.SetOwnMaterial(GetDefaultSheetGood());
            copy.SetMaterialMode(MaterialMode::Primary);
        }
        else if (type == MaterialTypeText::Secondary())
        {
            copy.SetOwnMaterial(GetDefaultSheetGood());
            copy.SetMaterialMode(MaterialMode::Secondary);
        }
        else if (KindOfType(type) != 0)
        {
            copy.SetOwnMaterial(TypeDefault(type));
            copy.SetMaterialMode(MaterialMode::Own);
        }
    }
    if (material.changed)
        copy.SetOwnMaterial(material.value);
    if (copies.changed)
    {
        // Taken from part, since copy already holds the new count after the next line.
        const int old = part.GetCopies();
        copy.SetCopies(copies.value);
        if (copies.value < old && part.GetDraggedOffCopies() > 0)
        {
            // The dragged-off copies shrink with the copies, but never below none.
            const long long multiplier = part.GetComponentMultiplier();
            // Each copy removed accounts for multiplier dragged-off copies, capped at the number
            // there are. Going from 5 copies to 3 with a multiplier of 2 gives 4, but with 3
            // dragged off only 3 are taken away. The 64-bit multiplier keeps the product from
            // overflowing int.
            const long long fewer =
                std::min<long long>(multiplier * (old - copies.value), part.GetDraggedOffCopies());
            copy.AddDraggedOffCopies(-static_cast<int>(fewer));
        }
    }
    if (thickness.changed)
        copy.SetThickness(thickness.value);
    if (width.changed)
        copy.SetWidth(width.value);
    if (length.changed)
        copy.SetLength(length.value);
    if (canRotate.changed)
        copy.SetCanRotate(canRotate.value);
}

void GroupEditFields::Commit()
{
    // The scope must outlive the loop, as it is what joins the separate part edits into one undo
    // step.
    auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(PartText::GroupEdit));
    for (CMilledPart* part : m_parts)
    {
        // The edit is made on a clone and handed over with the original, so the live part is not
        // written to directly. A clone that is not a milled part is skipped and the rest go on.
        auto* copy = dynamic_cast<CMilledPart*>(part->Clone());
        if (!copy)
            continue;
        WriteChangedFields(*part, *copy);
        GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, copy));
    }
}
