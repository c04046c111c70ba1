// The Parts list's columns and the view commands that show, hide and sort by them.

#include "grids/CPartrixGDM.h"

#include "grids/AmountColumn.h"
#include "grids/FieldColumn.h"
#include "grids/PartListColumns.h"
#include "grids/PartrixCellValues.h"

#include "document/CPKRDoc.h"
#include "materials/CMilledMaterial.h"
#include "platform/core/Prompt.h"

namespace
{
using Part = CMilledPart;
using Access = FieldAccess<Part>;
using namespace PartrixCellValues;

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
// Field ids are not column indexes: SubAssembly is field 2 but column 3, and Info is field 60 but
// column 14. Use these with GetFieldId and the part's custom values, and ColumnIndex with
// GetColumn.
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
// The five user fields run in the same order as UserText1Col to UserText2Col. Each id is also the
// key under which the part stores the value and under which ApplyUserColumns looks up the caption.
constexpr int UserText1 = 62;
constexpr int UserDim1 = 63;
constexpr int UserDim2 = 64;
constexpr int UserDim3 = 65;
constexpr int UserText2 = 66;
} // namespace Field

using PartListColumns::NamedColumn;

// Builds the cell access shared by the thickness, width and length columns from a getter and a
// setter. Text, number and the comparison value all come from the same getter, so they describe
// one length.
Access LengthAccess(std::function<CDimension(const Part&)> get,
                    std::function<void(Part&, const CDimension&)> set, bool (Part::*readOnly)() const)
{
    Access a;
    a.text = [get](const Part& p) { return get(p).Format(); };
    a.number = [get](const Part& p) { return Inches(get(p)); };
    // StoreLength gets the value now on the editing copy as well as the stored part, and the copy
    // changes only through the setter handed to it. The returned code tells the list how the edit
    // went.
    a.set = [get, set](Part& copy, const CString& text, const Part& stored) {
        return StoreLength(text, get(copy), stored, [&](const CDimension& d) { set(copy, d); });
    };
    // A null test leaves editable unset, as the thickness column does. Without this check the
    // lambda would call through a null member pointer.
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
        // The part itself decides whether its copies may be typed over, so the cell follows the
        // part's state and not a setting of the column.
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

// Width and length each have their own read-only test, so one of them can be fixed while the other
// stays editable.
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
        // The choices are the same for every row, so they are given here once; the material names,
        // which depend on the part, are supplied per row instead.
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
        // The list is asked of the part each time because its material kind decides what is
        // offered; one list for the whole column would offer materials of the wrong kind.
        SetChoicesOfRow([](const Part& p) { return p.GetMaterialChoices(); });
    }

private:
    static Access MakeAccess(PendingAdditions* additions)
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        // Left empty on purpose: the constructor supplies the choices row by row.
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
            // The effective material decides, not the part. A part without one can't be changed
            // here, and the null test must come before the call on the material.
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
        // A part that takes no banding still shows its banding text; only editing is refused.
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
        // Only a text getter is given: the list of diagrams is worked out from the part, and there
        // is no setter through which a typed value could reach it.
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
            // Compared with the editing copy, not the stored part. If the stored text is A and the
            // copy already holds B, typing A again counts as a change and puts the copy back.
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
            // Text that gives no valid length, or one too large, is refused before the copy is
            // touched, so the earlier value stays.
            if (!d.IsValid() || d.IsOverflow())
                return CellResultCode::Invalid;
            // The fixed values are compared, not the texts, so another spelling of the same length
            // counts as unchanged.
            if (d.GetFixedValue() == copy.GetCustomDimension(static_cast<unsigned>(field)).GetFixedValue())
                return CellResultCode::Unchanged;
            copy.SetCustomDimension(static_cast<unsigned>(field), d);
            return CellResultCode::Changed;
        };
        return a;
    }
};
} // namespace

// Builds the columns in the exact order of ColumnIndex, since the rest of the class finds them by
// that index: the part id goes in at 0 and the last user text at 21. A column added, removed or
// moved here needs the same change in the enum, or edits, sorts and hiding would hit the wrong
// column.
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
    // These three land at 18, 19 and 20, between the two user texts at 17 and 21, which keeps all
    // five user columns side by side for the loops that run over them.
    for (const int field : {Field::UserDim1, Field::UserDim2, Field::UserDim3})
        columns.push_back(std::make_unique<CColInfoCustomDimField<Part>>(field, owner));
    columns.push_back(std::make_unique<CColInfoCustomTextField<Part>>(Field::UserText2, owner));
    // The list takes over the columns here. This has to come before the loop below, which
    // addresses them by index in the list.
    TakeColumns(std::move(columns));
    // The project's own fields appear only once the project defines them.
    for (int c = UserText1Col; c <= UserText2Col; ++c)
        SetColumnAvailable(c, false);
}

bool CPartrixGDM::CanToggleColumn(int column, bool shown)
{
    // All three conditions must hold for a refusal: the Can Rotate column, shown passed as false,
    // and a project set to rotate parts automatically. The user is then told why; every other
    // request is let through.
    if (column == CanRotateCol && !shown &&
        m_doc.GetProjSettings().GetOptimizationOptions().rotationMode == OptimizationOptions::AutoRotate)
    {
        AfxMessageBox(PartsListText::AutoRotateColumn, MB_OK);
        return false;
    }
    return true;
}

void CPartrixGDM::SetCanRotateColumnHidden(bool hide)
{
    // Sets the state directly, without the check and message of CanToggleColumn. The new state
    // reaches the column layout through ApplyColumnPositions, so the two calls belong together.
    SetColumnHidden(CanRotateCol, hide);
    ApplyColumnPositions();
}

void CPartrixGDM::SortByCrossSection()
{
    // Thickness counts first, then width, then length: of two parts equally thick, one 2 wide and
    // 30 long comes before one 3 wide and 10 long. The 3 passed below is the number of entries
    // here and must change with them.
    int columns[] = {ThickCol, WidthCol, LengthCol};
    SortBy(columns, 3, UG_SORT_ASCENDING);
}

void CPartrixGDM::ApplyUserColumns(const std::map<int, CString>& captions)
{
    // Held until the function returns, so the grid isn't redrawn for each column while captions
    // and availability are only partly set.
    const auto lock = MakeRedrawLock();
    for (int c = UserText1Col; c <= UserText2Col; ++c)
    {
        Column* column = GetColumn(c);
        // Columns are matched by field id. With captions for 62 and 64 only, columns 17 and 19
        // become available and 18, 20 and 21 do not; an empty map takes all five away. A column
        // without a match keeps its old caption, which doesn't matter while it is unavailable.
        const auto found = captions.find(column->GetFieldId());
        if (found != captions.end())
            column->SetCaption(found->second);
        SetColumnAvailable(c, found != captions.end());
    }
    // Once, after the loop, so that the positions are worked out from the final set of available
    // columns.
    ApplyColumnPositions();
}
