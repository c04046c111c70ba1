/*
 * Builds the columns the part lists have in common. Each Access function fills a FieldAccess with
 * lambdas that read a part and, where the field can be changed, write it; a column class then
 * joins that access to a field id, heading and kind. Typed text goes through set, which changes
 * only the editing copy and reports Changed, Unchanged or Invalid. Sub-assemblies have a second
 * way in, fromField, which can also create what a pasted name lacks.
 */
#pragma once

// The columns every part list shares (milled parts, other items, labor), for any part type T.

#include "commands/GDMStorage.h"
#include "grids/FieldColumn.h"
#include "grids/PendingAdditions.h"
#include "project/CPartEx.h"
#include "project/CPartID.h"
#include "project/CSubAssembly.h"

#include <memory>

// Field ids shared by the part lists, the clipboard records and the import mappings.
namespace PartField
{
inline constexpr int PartId = 1;
inline constexpr int SubAssembly = 2;
inline constexpr int Component = 3;
inline constexpr int ComponentQty = 4;
inline constexpr int Description = 5;
inline constexpr int Quantity = 6;
inline constexpr int TotalQuantity = 7;
// Lies inside the 8 to 14 range of IsPartImportField, so it needs no test of its own there.
inline constexpr int MaterialName = 12;
inline constexpr int Info = 60;
inline constexpr int Notes = 61;
} // namespace PartField

// The fields a parts import offers as its targets; the lists' other columns (component, totals,
// diagrams, the other items' category, units and bin) only show what the project works out.
inline bool IsPartImportField(int fieldId)
{
    // Thickness, width, length, material type, material name, can rotate and banding.
    constexpr int FirstMilledField = 8;
    constexpr int LastMilledField = 14;
    // The five user-defined fields.
    constexpr int FirstUserField = 62;
    constexpr int LastUserField = 66;
    // PartListGDM::TakeColumns asks this for each typed column. Field 12 passes by the milled
    // range and 61 by name, while 3, 7 and 15 match nothing and are refused.
    return fieldId == PartField::PartId || fieldId == PartField::SubAssembly ||
           fieldId == PartField::Description || fieldId == PartField::Quantity ||
           (fieldId >= FirstMilledField && fieldId <= LastMilledField) || fieldId == PartField::Info ||
           fieldId == PartField::Notes || (fieldId >= FirstUserField && fieldId <= LastUserField);
}

namespace PartListHeading
{
// A separate series from the field ids: Info is field 60 but heading 58. Notes has the same number
// as the simple grids' notes heading in NotesColInfo.cpp.
inline constexpr int Component = 4182;
inline constexpr int ComponentQty = 4183;
inline constexpr int SubAssembly = 4191;
inline constexpr int Info = 58;
inline constexpr int Notes = 4189;
} // namespace PartListHeading

namespace PartListColumns
{
// The same storage as the base of PartListGDM, so these columns fit its column list.
template <class T>
using Storage = GDMStorageRawPtr<T>;
template <class T>
using TypedColumn = FieldColumn<T, Storage<T>>;

template <class T>
FieldAccess<T> PartIdAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.GetPartID().Format(); };
    a.number = [](const T& p) { return static_cast<double>(p.GetPartID().GetNumber()); };
    a.set = [](T& copy, const CString& text, const T&) {
        // Compared with the formatted ID, the text the cell shows, so leaving an edit untouched is
        // no change.
        if (text == copy.GetPartID().Format())
            return CellResultCode::Unchanged;
        CString id(text);
        // Only leading blanks go. Text made of blanks alone ends up empty and is refused, so
        // typing cannot blank an ID.
        id.TrimLeft();
        if (id.IsEmpty())
            return CellResultCode::Invalid;
        copy.GetPartID().SetText(id);
        return CellResultCode::Changed;
    };
    // The mode is read at each call, so a switch of mode takes effect without rebuilding the
    // columns.
    a.editable = [](const T&) { return GetPartIDMode() == PartIDMode::Text; };
    return a;
}

template <class T>
FieldAccess<T> ComponentAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.GetComponentText(); };
    return a;
}

template <class T>
FieldAccess<T> ComponentQtyAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.FormatQuantityText(); };
    // The number is the bare multiplier, while the text is the part's own formatted quantity.
    a.number = [](const T& p) { return static_cast<double>(p.GetComponentMultiplier()); };
    return a;
}

// A sub-assembly by name from the project's list; an empty choice is none. A pasted or imported
// name the project lacks makes that sub-assembly.
template <class T>
FieldAccess<T> SubAssemblyAccess(std::function<CString()> choices,
                                 std::function<const SubAssemblyList&()> list, PendingAdditions* additions)
{
    // The lambdas keep copies of list and the raw additions pointer. That pointer must not be null
    // and must outlive the column and its clones; PartListGDM declares its PendingAdditions before
    // its columns, so the columns are destroyed first.
    FieldAccess<T> a;
    a.text = [](const T& p) {
        const auto& sub = p.GetSubAssemblyRef();
        return sub ? sub->GetName() : CString();
    };
    a.choices = std::move(choices);
    a.set = [list](T& copy, const CString& text, const T&) {
        // There is no Unchanged result in this setter: choosing the present name, or none again,
        // counts as a change.
        if (text.IsEmpty())
        {
            copy.SetSubAssembly(GetNoSubAssembly());
            return CellResultCode::Changed;
        }
        // A typed name must already be in the project's list; an unknown one is refused and leaves
        // the copy as it was.
        const auto found = FindSubAssemblyByName(list(), text);
        if (!found)
            return CellResultCode::Invalid;
        copy.SetSubAssembly(found);
        return CellResultCode::Changed;
    };
    // Unlike set, this trims the name and never refuses it: " Door " is looked up as "Door", and a
    // name not in the list goes to the pending additions. PartListGDM::Paste holds those, discards
    // them when a line fails and commits them just before its paste command runs.
    a.fromField = [list, additions](T& row, const CParseField& field, unsigned) {
        CString name(field.m_text);
        name.Trim();
        if (name.IsEmpty())
            row.SetSubAssembly(GetNoSubAssembly());
        else
            row.SetSubAssembly(additions->SubAssemblyNamed(list(), name));
        return true;
    };
    return a;
}

template <class T>
FieldAccess<T> DescriptionAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.GetDescription(); };
    a.set = [](T& copy, const CString& text, const T&) {
        // Compared with the raw description, since that is what the editor shows. Against
        // GetDescription, an untouched edit of a prefixed panel would look like a change.
        if (text == copy.GetOwnDescription())
            return CellResultCode::Unchanged;
        copy.SetDescription(text);
        return CellResultCode::Changed;
    };
    return a;
}

template <class T>
FieldAccess<T> InfoAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.GetInfo(); };
    a.set = [](T& copy, const CString& text, const T&) {
        // Empty text is accepted and clears the info.
        if (text == copy.GetInfo())
            return CellResultCode::Unchanged;
        copy.SetInfo(text);
        return CellResultCode::Changed;
    };
    return a;
}

template <class T>
FieldAccess<T> NotesAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return p.GetNotes(); };
    a.set = [](T& copy, const CString& text, const T&) {
        // Empty text must stay valid: PartListGDM::EditNote deletes a note by setting this column
        // to an empty string.
        if (text == copy.GetNotes())
            return CellResultCode::Unchanged;
        copy.SetNotes(text);
        return CellResultCode::Changed;
    };
    return a;
}

// A column class of its own over the field column, for the list that shows it; its copies keep
// the class.
template <class Derived, class T>
class NamedColumn : public TypedColumn<T>
{
public:
    using Base = typename TypedColumn<T>::Base;
    using Row = typename TypedColumn<T>::Row;
    NamedColumn(int field, int heading, FieldKind kind, FieldAccess<T> access, bool textColumn,
                const void* owner)
        : TypedColumn<T>(field, heading, kind, std::move(access), owner)
    {
        this->SetTextColumn(textColumn);
    }
    std::unique_ptr<Base> Clone() const override
    {
        // The cast holds because each column names itself as Derived. The copy constructor carries
        // over all state, such as the ID column's note type. A class derived further must override
        // Clone, or its copies lose their own type.
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The part's ID; its cell also marks the part's note.
template <class T>
class CColInfoPartID : public NamedColumn<CColInfoPartID<T>, T>
{
public:
    using Row = typename TypedColumn<T>::Row;
    CColInfoPartID(int heading, const void* owner)
        : NamedColumn<CColInfoPartID<T>, T>(PartField::PartId, heading, FieldKind::Text, PartIdAccess<T>(),
                                            true, owner)
    {
    }
    // PartListGDM::OnNoteTypeChanged reaches this by an unchecked static_cast of column 0, so
    // every list's first column must be of this class.
    void SetNoteType(int type) { m_noteType = type; }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        // The value goes in first, so that the note is added to a filled cell.
        TypedColumn<T>::FillCell(row, cell);
        CellLooks::AddNote(*cell, row->GetNotesText(), m_noteType);
    }
    int Compare(const Row& a, const Row& b) const override
    {
        // Asks Precedes both ways; when neither ID comes first the result is 0, and a stable sort
        // leaves such rows in their order.
        if (a->GetPartID().Precedes(b->GetPartID()))
            return -1;
        return b->GetPartID().Precedes(a->GetPartID()) ? 1 : 0;
    }

private:
    int m_noteType = -1;
};

template <class T>
class CColInfoComponent : public NamedColumn<CColInfoComponent<T>, T>
{
public:
    explicit CColInfoComponent(const void* owner)
        : NamedColumn<CColInfoComponent<T>, T>(PartField::Component, PartListHeading::Component,
                                               FieldKind::Text, ComponentAccess<T>(), true, owner)
    {
    }
};

template <class T>
class CColInfoComponentQty : public NamedColumn<CColInfoComponentQty<T>, T>
{
public:
    // The one column here that is not a text column.
    explicit CColInfoComponentQty(const void* owner)
        : NamedColumn<CColInfoComponentQty<T>, T>(PartField::ComponentQty, PartListHeading::ComponentQty,
                                                  FieldKind::Count, ComponentQtyAccess<T>(), false, owner)
    {
    }
};

template <class T>
class CColInfoSubAssy : public NamedColumn<CColInfoSubAssy<T>, T>
{
public:
    // Both functions are called later, at fills and edits. Those from PartListGDM capture the
    // manager, so neither the column nor a clone may outlive it.
    CColInfoSubAssy(std::function<CString()> choices, std::function<const SubAssemblyList&()> list,
                    PendingAdditions* additions, const void* owner)
        : NamedColumn<CColInfoSubAssy<T>, T>(
              PartField::SubAssembly, PartListHeading::SubAssembly, FieldKind::DropList,
              SubAssemblyAccess<T>(std::move(choices), std::move(list), additions), true, owner)
    {
    }
};

// The editor shows the raw description, the cell the shown one (a panel's prefix).
template <class T>
class CColInfoPartDescription : public NamedColumn<CColInfoPartDescription<T>, T>
{
public:
    using Row = typename TypedColumn<T>::Row;
    CColInfoPartDescription(int heading, const void* owner)
        : NamedColumn<CColInfoPartDescription<T>, T>(PartField::Description, heading, FieldKind::Text,
                                                     DescriptionAccess<T>(), true, owner)
    {
    }
    int FillGridCell(const Row& row, CUGCell* cell, bool editorHere) const override
    {
        this->FillCell(row, cell);
        // Replaces the shown text only while the editor is on this cell, which gives the editor
        // the same text that set compares with.
        if (editorHere)
            cell->SetText(row->GetOwnDescription());
        return 0;
    }
};

template <class T>
class CColInfoPartUserInfo : public NamedColumn<CColInfoPartUserInfo<T>, T>
{
public:
    explicit CColInfoPartUserInfo(const void* owner)
        : NamedColumn<CColInfoPartUserInfo<T>, T>(PartField::Info, PartListHeading::Info, FieldKind::Text,
                                                  InfoAccess<T>(), true, owner)
    {
    }
};

// Kept with the row but never shown: its notes print after the row and mark the ID cell.
template <class T>
class CColInfoSpecialNotes : public NamedColumn<CColInfoSpecialNotes<T>, T>
{
public:
    explicit CColInfoSpecialNotes(const void* owner)
        : NamedColumn<CColInfoSpecialNotes<T>, T>(PartField::Notes, PartListHeading::Notes, FieldKind::Text,
                                                  NotesAccess<T>(), true, owner)
    {
    }
    // Hidden for good, yet the column must stay in the list: EditNote writes through its index,
    // and imports find it by field 61.
    bool IsAlwaysHidden() const override { return true; }
    bool IsListedInColumnMenu() const override { return false; }
};
} // namespace PartListColumns
