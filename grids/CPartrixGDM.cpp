#include "grids/CPartrixGDM.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "grids/CGDMRowPaste.h"
#include "grids/CPartsRenumber.h"
#include "grids/FieldColumn.h"
#include "grids/IPartsListHost.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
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
using Storage = GDMStorageRawPtr<CMilledPart>;
using PartColumn = FieldColumn<Part, Storage>;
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
constexpr int kTbdText = 437;
constexpr int kSkippedText = 438;
constexpr int kBadEntryText = 4337;
// A record of a glued-up panel on the clipboard.
constexpr int kPanelRecordTag = 2;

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

// The Part # cell also marks the part's note.
class PartIdColumn : public PartColumn
{
public:
    using PartColumn::PartColumn;
    void SetNoteType(int type) { m_noteType = type; }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        PartColumn::FillCell(row, cell);
        CellLooks::AddNote(*cell, row->GetNotesText(), m_noteType);
    }
    int Compare(const Row& a, const Row& b) const override
    {
        if (a->GetPartID().Precedes(b->GetPartID()))
            return -1;
        return b->GetPartID().Precedes(a->GetPartID()) ? 1 : 0;
    }
    std::unique_ptr<Base> Clone() const override
    {
        auto copy = std::make_unique<PartIdColumn>(*this);
        return copy;
    }

private:
    int m_noteType = -1;
};

// The editor shows the raw description, the cell the shown one (a panel's prefix).
class DescriptionColumn : public PartColumn
{
public:
    using PartColumn::PartColumn;
    int FillGridCell(const Row& row, CUGCell* cell, bool editorHere) const override
    {
        FillCell(row, cell);
        if (editorHere)
            cell->SetText(row->GetOwnDescription());
        return 0;
    }
    std::unique_ptr<Base> Clone() const override { return std::make_unique<DescriptionColumn>(*this); }
};

// Kept with the row but never shown: its notes print after the row and mark the Part # cell.
class NotesColumn : public PartColumn
{
public:
    using PartColumn::PartColumn;
    bool IsAlwaysHidden() const override { return true; }
    bool IsListedInColumnMenu() const override { return false; }
    std::unique_ptr<Base> Clone() const override { return std::make_unique<NotesColumn>(*this); }
};

class UserColumn : public PartColumn
{
public:
    using PartColumn::PartColumn;
    bool IsUserField() const override { return true; }
    std::unique_ptr<Base> Clone() const override { return std::make_unique<UserColumn>(*this); }
};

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

// The type texts as the drop list offers them, matched ignoring case.
int StoreMaterialType(Part& copy, const CString& text, const Part& stored)
{
    if (IsSeparatorChoice(text))
        return CellResultCode::Unchanged;
    if (text == copy.GetMaterialTypeText())
        return CellResultCode::Unchanged;
    struct Choice
    {
        int textId;
        std::function<void(Part&)> apply;
    };
    constexpr int kRough = 4207, kDim = 4205, kSheet = 4209, kPrimary = 4206, kSecondary = 4208;
    const Choice choices[] = {
        {kRough,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultRoughLumber()));
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {kDim,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultDimLumber()));
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {kSheet,
         [](Part& p) {
             p.SetOwnMaterial(GetDefaultMilledMaterial());
             p.SetMaterialMode(MaterialMode::Own);
         }},
        {kPrimary,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood()));
             p.SetMaterialMode(MaterialMode::Primary);
         }},
        {kSecondary,
         [](Part& p) {
             p.SetOwnMaterial(std::shared_ptr<CMilledMaterial>(GetDefaultSheetGood()));
             p.SetMaterialMode(MaterialMode::Secondary);
         }},
    };
    CString wanted(text);
    wanted.Trim();
    for (const Choice& choice : choices)
        if (wanted.CompareNoCase(GetResourceHeaderText(choice.textId)) == 0 ||
            wanted.CompareNoCase(GetResourceText(choice.textId)) == 0)
        {
            if (stored.HasPinnedCopies())
                return CellResultCode::PinnedRow;
            choice.apply(copy);
            return CellResultCode::Changed;
        }
    return CellResultCode::Invalid;
}

int StoreMaterialName(Part& copy, const CString& text, const Part& stored)
{
    if (text == copy.GetMaterialName())
        return CellResultCode::Unchanged;
    if (copy.GetMaterialMode() != MaterialMode::Own)
        return CellResultCode::Invalid;
    MaterialsBase* database = GetMaterialsDatabase();
    const auto& own = copy.GetOwnMaterial();
    const int kind = own ? static_cast<int>(own->GetTypeCode()) : MaterialKindCode::SheetGood;
    std::shared_ptr<CMilledMaterial> found;
    if (database)
    {
        found = database->FindMilledMaterial(text, kind);
        // The database answers its default for a name it does not have: that is no match.
        if (found && found->GetName().CompareNoCase(text) != 0)
            found.reset();
    }
    if (!found)
        return CellResultCode::Invalid;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    copy.SetOwnMaterial(found);
    return CellResultCode::Changed;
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
    if (!banding.Parse(text, copy, edge))
        return CellResultCode::Invalid;
    if (stored.HasPinnedCopies())
        return CellResultCode::PinnedRow;
    copy.SetBanding(banding);
    return CellResultCode::Changed;
}

CString DiagramsText(const Part& part)
{
    if (part.GetCopies() <= 0)
        return CString();
    if (part.GetSkippedPartInfo().IsSkipped() && part.GetPlacedCopies() == 0)
        return GetResourceText(kSkippedText);
    return GetResourceText(kTbdText);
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
} // namespace

CPartrixGDM::CPartrixGDM(CPKRDoc& doc, IPartsListHost* host) : m_doc(doc), m_host(host)
{
    MakeColumns();
}

CPartrixGDM::~CPartrixGDM() = default;

void CPartrixGDM::MakeColumns()
{
    const void* owner = this;
    auto add = [&](int field, int heading, FieldKind kind, Access access, bool text) {
        auto column = std::make_unique<PartColumn>(field, heading, kind, std::move(access), owner);
        column->SetTextColumn(text);
        m_ownedColumns.push_back(std::move(column));
    };
    using Getter = std::function<CDimension(const Part&)>;
    using Setter = std::function<void(Part&, const CDimension&)>;
    using ReadOnly = bool (Part::*)() const;
    auto length = [](Getter get, Setter set, ReadOnly readOnly) {
        Access a;
        a.text = [get](const Part& p) { return get(p).Format(); };
        a.number = [get](const Part& p) { return Inches(get(p)); };
        a.set = [get, set](Part& copy, const CString& text, const Part& stored) {
            return StoreLength(text, get(copy), stored, [&](const CDimension& d) { set(copy, d); });
        };
        if (readOnly)
            a.editable = [readOnly](const Part& p) { return !(p.*readOnly)(); };
        return a;
    };

    {
        Access a;
        a.text = [](const Part& p) { return p.GetPartID().Format(); };
        a.number = [](const Part& p) { return static_cast<double>(p.GetPartID().GetNumber()); };
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetPartID().Format())
                return CellResultCode::Unchanged;
            CString id(text);
            id.TrimLeft();
            if (id.IsEmpty())
                return CellResultCode::Invalid;
            copy.GetPartID().SetText(id);
            return CellResultCode::Changed;
        };
        a.editable = [](const Part&) { return GetPartIDMode() == PartIDMode::Text; };
        auto column =
            std::make_unique<PartIdColumn>(Field::PartId, Heading::PartId, FieldKind::Text, a, owner);
        column->SetTextColumn(true);
        m_ownedColumns.push_back(std::move(column));
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetComponentText(); };
        add(Field::Component, Heading::Component, FieldKind::Text, a, true);
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.FormatQuantityText(); };
        a.number = [](const Part& p) { return static_cast<double>(p.GetComponentMultiplier()); };
        add(Field::ComponentQty, Heading::ComponentQty, FieldKind::Count, a, false);
    }
    {
        Access a;
        a.text = [](const Part& p) {
            const auto& sub = p.GetSubAssemblyRef();
            return sub ? sub->GetName() : CString();
        };
        a.choices = [this] { return m_subAssemblyChoices; };
        a.set = [this](Part& copy, const CString& text, const Part&) {
            if (text.IsEmpty())
            {
                copy.SetSubAssembly(GetNoSubAssembly());
                return CellResultCode::Changed;
            }
            const auto found = FindSubAssemblyByName(m_doc.GetSubAssemblies(), text);
            if (!found)
                return CellResultCode::Invalid;
            copy.SetSubAssembly(found);
            return CellResultCode::Changed;
        };
        add(Field::SubAssembly, Heading::SubAssembly, FieldKind::DropList, a, true);
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetDescription(); };
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetOwnDescription())
                return CellResultCode::Unchanged;
            copy.SetDescription(text);
            return CellResultCode::Changed;
        };
        auto column = std::make_unique<DescriptionColumn>(Field::Description, Heading::Description,
                                                          FieldKind::Text, a, owner);
        column->SetTextColumn(true);
        m_ownedColumns.push_back(std::move(column));
    }
    {
        Access a;
        a.text = [](const Part& p) { return FormatCount(p.GetCopies()); };
        a.number = [](const Part& p) { return static_cast<double>(p.GetCopies()); };
        a.set = StoreCopies;
        a.editable = [](const Part& p) { return !p.IsCopiesReadOnly(); };
        add(Field::Copies, Heading::Copies, FieldKind::Count, a, false);
    }
    {
        Access a;
        a.text = [](const Part& p) { return FormatCount(p.GetTotalCopies()); };
        a.number = [](const Part& p) { return static_cast<double>(p.GetTotalCopies()); };
        add(Field::TotalQty, Heading::TotalQty, FieldKind::Count, a, false);
    }
    add(Field::Thick, Heading::Thick, FieldKind::Length,
        length([](const Part& p) { return p.GetThickness(); },
               [](Part& p, const CDimension& d) { p.SetThickness(d); }, nullptr),
        false);
    add(Field::Width, Heading::Width, FieldKind::Length,
        length([](const Part& p) { return p.GetWidth(); },
               [](Part& p, const CDimension& d) { p.SetWidth(d); }, &Part::IsWidthReadOnly),
        false);
    add(Field::Length, Heading::Length, FieldKind::Length,
        length([](const Part& p) { return p.GetLength(); },
               [](Part& p, const CDimension& d) { p.SetLength(d); }, &Part::IsLengthReadOnly),
        false);
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialTypeText(); };
        a.choices = MaterialTypeChoices;
        a.set = StoreMaterialType;
        add(Field::MaterialType, Heading::MaterialType, FieldKind::DropList, a, true);
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetMaterialName(); };
        a.choices = nullptr;
        a.set = StoreMaterialName;
        a.editable = [](const Part& p) { return p.GetMaterialMode() == MaterialMode::Own; };
        auto column = std::make_unique<PartColumn>(Field::MaterialName, Heading::MaterialName,
                                                   FieldKind::DropList, a, owner);
        column->SetTextColumn(true);
        column->SetChoicesOfRow([](const Part& p) { return p.GetMaterialChoices(); });
        m_ownedColumns.push_back(std::move(column));
    }
    {
        Access a;
        a.text = CanRotateText;
        a.set = StoreCanRotate;
        a.editable = [](const Part& p) {
            const auto material = p.GetEffectiveMaterial();
            return material && material->AllowsPartRotation();
        };
        add(Field::CanRotate, Heading::CanRotate, FieldKind::Check, a, false);
    }
    {
        Access a;
        a.text = BandingText;
        a.set = StoreBanding;
        a.editable = [](const Part& p) { return p.TakesBanding(); };
        add(Field::Banding, Heading::Banding, FieldKind::Text, a, true);
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetInfo(); };
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetInfo())
                return CellResultCode::Unchanged;
            copy.SetInfo(text);
            return CellResultCode::Changed;
        };
        add(Field::Info, Heading::Info, FieldKind::Text, a, true);
    }
    {
        Access a;
        a.text = DiagramsText;
        add(Field::Diagrams, Heading::Diagrams, FieldKind::Text, a, true);
    }
    {
        Access a;
        a.text = [](const Part& p) { return p.GetNotes(); };
        a.set = [](Part& copy, const CString& text, const Part&) {
            if (text == copy.GetNotes())
                return CellResultCode::Unchanged;
            copy.SetNotes(text);
            return CellResultCode::Changed;
        };
        auto column = std::make_unique<NotesColumn>(Field::Notes, Heading::Notes, FieldKind::Text, a, owner);
        column->SetTextColumn(true);
        m_ownedColumns.push_back(std::move(column));
    }
    const int userFields[] = {Field::UserText1, Field::UserDim1, Field::UserDim2, Field::UserDim3,
                              Field::UserText2};
    for (const int field : userFields)
    {
        const bool text = field == Field::UserText1 || field == Field::UserText2;
        Access a;
        if (text)
        {
            a.text = [field](const Part& p) { return p.GetCustomText(static_cast<unsigned>(field)); };
            a.set = [field](Part& copy, const CString& value, const Part&) {
                if (value == copy.GetCustomText(static_cast<unsigned>(field)))
                    return CellResultCode::Unchanged;
                copy.SetCustomText(static_cast<unsigned>(field), value);
                return CellResultCode::Changed;
            };
        }
        else
        {
            a.text = [field](const Part& p) {
                return p.GetCustomDimension(static_cast<unsigned>(field)).Format();
            };
            a.number = [field](const Part& p) {
                return Inches(p.GetCustomDimension(static_cast<unsigned>(field)));
            };
            a.set = [field](Part& copy, const CString& value, const Part&) {
                const CDimension d = CDimension::FromText(value, true, false);
                if (!d.IsValid() || d.IsOverflow())
                    return CellResultCode::Invalid;
                if (d.GetFixedValue() ==
                    copy.GetCustomDimension(static_cast<unsigned>(field)).GetFixedValue())
                    return CellResultCode::Unchanged;
                copy.SetCustomDimension(static_cast<unsigned>(field), d);
                return CellResultCode::Changed;
            };
        }
        auto column =
            std::make_unique<UserColumn>(field, 0, text ? FieldKind::Text : FieldKind::Length, a, owner);
        column->SetTextColumn(text);
        m_ownedColumns.push_back(std::move(column));
    }
    std::vector<Column*> columns;
    for (const auto& column : m_ownedColumns)
        columns.push_back(column.get());
    InitColumns(columns);
    // The project's own fields appear only once the project defines them.
    for (int c = UserText1Col; c <= UserText2Col; ++c)
        SetColumnAvailable(c, false);
}

CPartrixGDM::Row CPartrixGDM::GetRow(long index) const
{
    return m_doc.GetMilledParts().GetParts()[static_cast<size_t>(index)];
}

long CPartrixGDM::FindRow(const Row& row) const
{
    const auto& parts = m_doc.GetMilledParts().GetParts();
    const auto it = std::find(parts.begin(), parts.end(), row);
    return it == parts.end() ? -1 : static_cast<long>(it - parts.begin());
}

long CPartrixGDM::GetRowCount() const
{
    return static_cast<long>(m_doc.GetMilledParts().GetCount());
}

bool CPartrixGDM::IsLocked() const
{
    return m_doc.IsLocked() != 0;
}

bool CPartrixGDM::CanEditCell(int column, long /*row*/)
{
    if (!IsLocked() || column == InfoCol)
        return true;
    AfxMessageBox(PartsListText::LockedProject, MB_OK);
    return false;
}

bool CPartrixGDM::CanAddRow()
{
    return CanEditCell(-1, 0);
}

bool CPartrixGDM::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    CMilledPart* part = GetRow(GetEditedRow());
    const bool changed = WasRowChanged();
    CMilledPart* edited = TakeEditCopy();
    if (!changed)
    {
        // Nothing changed: no undo step.
        delete edited;
        return true;
    }
    GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, edited));
    return true;
}

void CPartrixGDM::SortRows(const Comparers& comparers, bool ascending)
{
    auto& parts = *m_doc.GetMilledParts().GetSharedParts();
    StableSortRows(parts, comparers, ascending);
}

void CPartrixGDM::SwapRows(long a, long b)
{
    auto& parts = *m_doc.GetMilledParts().GetSharedParts();
    if (a < 0 || b < 0 || a >= static_cast<long>(parts.size()) || b >= static_cast<long>(parts.size()))
        return;
    std::swap(parts[static_cast<size_t>(a)], parts[static_cast<size_t>(b)]);
}

void CPartrixGDM::AddNewRow(long index)
{
    ClearSortColumn();
    const auto& parts = m_doc.GetMilledParts().GetParts();
    const long count = static_cast<long>(parts.size());
    CMilledPart* part = nullptr;
    if (index == count && count > 0)
    {
        // The new row starts as a copy of the last part, without what belongs to that part alone.
        part = parts.back()->Duplicate();
        part->ClearComponentLink();
        part->SetDescription(CString());
        part->SetCopies(1);
        part->SetInfo(CString());
        part->SetNotes(CString());
        part->ClearCustomFields();
        part->ClearDxfOutline();
        part->ClearPinnedCopies();
        part->ClearPlacedCopies();
        part->ClearDraggedOffCopies();
    }
    else
    {
        part = new CMilledPart();
        if (MaterialsBase* database = GetMaterialsDatabase())
            if (auto first = database->GetFirstSheetGood())
                part->SetOwnMaterial(first);
    }
    part->SetComponent(m_doc.GetRootComponent());
    part->GetPartID().SetNumber(static_cast<int>(std::clamp(index, 0L, count)) + 1);
    GetCmdHistory().Execute(
        std::make_shared<CPartInsert<CMilledPart>>(part, static_cast<size_t>(std::clamp(index, 0L, count))));
}

void CPartrixGDM::InsertNewRow()
{
    EndEditAndCommit();
    if (!CanAddRow())
        return;
    const long first = GetGridControl() ? GetGridControl()->FirstSelectedRow() : -1;
    AddNewRow(first >= 0 && first < GetRowCount() ? first : GetRowCount());
}

void CPartrixGDM::DeleteSelectedRows()
{
    CancelPendingEdit();
    if (IsLocked())
    {
        AfxMessageBox(PartsListText::LockedProject, MB_OK);
        return;
    }
    std::vector<std::pair<CMilledPart*, size_t>> removed;
    if (GetGridControl())
        for (const long r : GetGridControl()->SelectedRows())
            if (r >= 0 && r < GetRowCount())
                removed.emplace_back(GetRow(r), static_cast<size_t>(r));
    if (removed.empty())
        return;
    GetCmdHistory().Execute(std::make_shared<CPartDelete<CMilledPart>>(std::move(removed)));
}

bool CPartrixGDM::Paste()
{
    EndEditAndCommit();
    m_lastPasteFailure = 0;
    if (IsLocked())
    {
        AfxMessageBox(PartsListText::LockedProject, MB_OK);
        return false;
    }
    PastedRows pasted = ReadClipboardRows();
    if (pasted.failedLine)
    {
        m_lastPasteFailure = pasted.failedLine;
        CString message;
        message.FormatMessage(GetResourceText(kBadEntryText), static_cast<LPCTSTR>(pasted.failedText));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (pasted.rows.empty())
        return false;
    const long insertRow = GetInsertRow();
    const int firstNumber = static_cast<int>(GetRowCount()) + 1;
    GetCmdHistory().Execute(std::make_shared<CGDMRowPaste<CMilledPart>>(
        std::move(pasted.rows), static_cast<size_t>(insertRow), firstNumber));
    return true;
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
    if (result == CellResultCode::Invalid)
    {
        CString message;
        message.FormatMessage(GetResourceText(kBadEntryText), static_cast<LPCTSTR>(GetLastEditText()));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        return;
    }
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
    static_cast<PartIdColumn*>(GetColumn(PartIdCol))->SetNoteType(GetNoteType());
}

CString CPartrixGDM::GetNotes(long row) const
{
    return GetRow(row)->GetNotesText();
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

void CPartrixGDM::RenumberParts()
{
    EndEditAndCommit();
    if (IsLocked())
    {
        AfxMessageBox(PartsListText::LockedProject, MB_OK);
        return;
    }
    GetCmdHistory().Execute(std::make_shared<CPartsRenumber<CMilledPart>>(m_doc.GetMilledParts().GetParts()));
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
    GridRedrawScope lock(GetGridControl());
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
