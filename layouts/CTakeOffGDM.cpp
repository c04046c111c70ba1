/*
 * Supplies a grid with the take-off rows and their columns. Each column is an object made of small
 * functions that read one row; many of them also read the model's mode and diagram when called, so
 * SetMode and Refresh change headings, values and fonts without rebuilding a column. After the
 * rows change, Refresh has to run to recount and sort them again. Sorting reorders m_rows itself,
 * so a row index holds only until the next sort. Selection, key and drag events go out through the
 * callbacks in m_listener, each of which may be unset.
 */
#include "layouts/CTakeOffGDM.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/CParseField.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/TakeOffMode.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/CSkippedPartInfo.h"

#include <algorithm>

namespace
{
constexpr int TextPartId = 4442;
constexpr int TextTurned = 4443;
constexpr int TextSubAssembly = 4191;
constexpr int TextComponent = 4437;
constexpr int TextDescription = 4440;
constexpr int TextCopiesPlaced = 4439;
constexpr int TextCopiesInLayout = 4438;
constexpr int TextUnplacedCopies = 256;
constexpr int TextPlacedOfTotal = 4436;
constexpr int TextThickness = 4445;
constexpr int TextFinalWidth = 4433;
constexpr int TextFinalY = 4435;
constexpr int TextFinalLength = 4431;
constexpr int TextFinalX = 4434;
constexpr int TextRoughWidth = 4448;
constexpr int TextRoughY = 4450;
constexpr int TextRoughLength = 4447;
constexpr int TextRoughX = 4449;
constexpr int TextBanding = 4180;
constexpr int TextNotApplicable = 4545;
constexpr int TextSkipReason = 4656;
constexpr int TextInfo = 58;
constexpr int TextDiagramList = 439;
constexpr int TextMenuFinalCut = 5001;
constexpr int TextMenuRough = 5008;
constexpr int TextMenuInfo = 60;
constexpr int CellsSection = UG_GRID;
constexpr int HeadingSection = UG_TOPHEADING;
// What a bold size cell carries as its parameter.
constexpr long BoldCellParam = 1;

using Storage = GDMStorageRawPtr<TAKEOFFITEM>;

// Decides alignment and how a cell is filled. Number and Length are handled alike; only Text is
// set apart.
enum class Look
{
    Text,
    Number,
    Length
};

// One take-off column: a heading that may follow the mode, the text it shows and, for numbers and
// lengths, the value of that text, which is what the column sorts by. Copied and exported, a
// column gives its text unless it has a field form of its own.
class TakeOffColumn : public CGridColumnInfo<TAKEOFFITEM, Storage>
{
public:
    using Base = CGridColumnInfo<TAKEOFFITEM, Storage>;
    using Text = std::function<CString(const TAKEOFFITEM&)>;
    using Number = std::function<double(const TAKEOFFITEM&)>;
    // The font a row's cell is drawn in, -1 for the grid's own.
    using Font = std::function<int(const TAKEOFFITEM&)>;
    using Export = std::function<void(const TAKEOFFITEM&, CParseField&)>;

    // The heading is a function and is asked again for each header text, which lets it follow the
    // mode. Without a number function the column sorts by its text, and without a font function no
    // cell gets a font of its own.
    TakeOffColumn(int fieldId, std::function<int()> heading, Look look, Text text, Number number = nullptr,
                  Font font = nullptr)
        : m_fieldId(fieldId), m_heading(std::move(heading)), m_look(look), m_text(std::move(text)),
          m_number(std::move(number)), m_font(std::move(font))
    {
    }
    int GetFieldId() const override { return m_fieldId; }
    CString GetHeaderText() const override { return GetResourceHeaderText(m_heading()); }
    // Copies the stored functions along with whatever they captured. Where they captured the
    // model's pointer, the clone still reads that same model and must not be used after it is
    // gone.
    std::unique_ptr<Base> Clone() const override { return std::make_unique<TakeOffColumn>(*this); }
    bool IsTextColumn() const override { return m_look == Look::Text; }
    short GetAlignment() const override
    {
        return m_look == Look::Text ? CellLooks::TextAlignment : CellLooks::NumberAlignment;
    }
    void SetExport(Export form) { m_export = std::move(form); }
    void GetFieldValue(const Row& row, CParseField& field) const override
    {
        // Cleared first because an export form may return without writing anything, as the
        // thickness form does for a row with no part.
        field.Reset();
        if (m_export)
            m_export(*row, field);
        else
        {
            // The plain form carries the text and, where there is one, the number as well, with a
            // flag for each.
            field.m_text = m_text(*row);
            field.m_flags = CParseField::TextFlag;
            if (m_number)
            {
                field.m_number = m_number(*row);
                field.m_flags |= CParseField::NumberFlag;
            }
        }
        field.m_alignment = GetAlignment();
    }
    void FillCell(const Row& row, CUGCell* cell) const override
    {
        if (m_look == Look::Text)
            CellLooks::FillText(*cell, m_text(*row), GetAlignment());
        else
            CellLooks::FillNumberText(*cell, m_text(*row), GetAlignment());
        cell->SetReadOnly(TRUE);
        // A negative font leaves both the font and the parameter untouched.
        if (const int font = m_font ? m_font(*row) : -1; font >= 0)
        {
            cell->SetFont(font);
            cell->SetParam(BoldCellParam);
        }
    }
    int Compare(const Row& a, const Row& b) const override
    {
        // Compares the values and not their formatted texts, so the way a length is written has no
        // say in the order.
        if (m_number)
            return CellLooks::CompareNumbers(m_number(*a), m_number(*b));
        return CellLooks::CompareTexts(m_text(*a), m_text(*b));
    }
    // Reports success and leaves the row as it is: values cannot be written back through these
    // columns.
    bool SetFromField(const Row&, const CParseField&, unsigned) override { return true; }

private:
    int m_fieldId;
    std::function<int()> m_heading;
    Look m_look;
    Text m_text;
    Number m_number;
    Font m_font;
    Export m_export;
};

// Wraps a text id as a heading that stays the same in every mode.
std::function<int()> Fixed(int textId)
{
    return [textId] { return textId; };
}

CString Count(long long n)
{
    CString text;
    text.Format(L"%lld", n);
    return text;
}
} // namespace

CTakeOffGDM::CTakeOffGDM(RowList& rows) : m_rows(rows)
{
    // Captures the model and not the current value, so the headings built on it see later changes
    // of mode.
    const auto mode = [this] { return m_mode; };
    // In the Selected Diagram tab on a diagram shown upright the sizes lie the other way round.
    const auto showsOwnSize = [this](const TAKEOFFITEM& row) {
        // swap holds only in the Selected Diagram tab with an upright diagram. Take a part 10 wide
        // and 30 long that is not turned: there the row does not show its own size and the width
        // column reads 30. In the other tabs, or on a rotated diagram, the same row reads 10. A
        // turned row gives the opposite in each case.
        const bool swap =
            m_mode == TakeOffMode::SelectedDiagram && m_diagram != nullptr && !m_diagram->IsRotated();
        return row.IsRotated == swap;
    };
    // Picks between two headings: one for the Selected Diagram tab, one for the other tabs.
    const auto byMode = [mode](int materialText, int diagramText) {
        return [mode, materialText, diagramText] {
            return mode() == TakeOffMode::SelectedDiagram ? diagramText : materialText;
        };
    };
    // The number the copies column sorts by, whose source depends on the tab: the row's own count,
    // the part's unplaced copies, or its placed or pinned copies.
    const auto copies = [this](const TAKEOFFITEM& row) -> double {
        switch (m_mode)
        {
        case TakeOffMode::SelectedDiagram:
            return row.Count;
        case TakeOffMode::UnplacedParts:
            return static_cast<double>(MilledPartFacts::GetUnplacedCopies(row.Part));
        default:
            return static_cast<double>(row.Part ? row.Part->GetPlacedOrPinnedCopies() : 0);
        }
    };
    // In the Material Thickness tab the text names both numbers, such as 3 placed out of 5, while
    // the column still sorts by the 3 alone. The other tabs show the bare count.
    const auto copiesText = [this, copies](const TAKEOFFITEM& row) {
        if (m_mode != TakeOffMode::MaterialThickness)
            return Count(static_cast<long long>(copies(row)));
        CString text = GetResourceText(TextPlacedOfTotal);
        text.Replace(L"%1", Count(static_cast<long long>(copies(row))));
        text.Replace(L"%2", Count(MilledPartFacts::GetTotalCopies(row.Part)));
        return text;
    };
    using Size = std::function<CDimension(const CMilledPart*)>;
    using SizeText = std::function<CString(const CMilledPart*)>;
    // Makes the text and the number of a size column as a pair. Both ask showsOwnSize, so the
    // value sorted by always belongs to the text shown. The arguments are captured by copy because
    // the columns use them long after the constructor has returned.
    const auto sizeColumn = [showsOwnSize](Size own, Size other, SizeText ownText, SizeText otherText) {
        return std::make_pair(
            [=](const TAKEOFFITEM& row) {
                return showsOwnSize(row) ? ownText(row.Part) : otherText(row.Part);
            },
            [=](const TAKEOFFITEM& row) {
                return (showsOwnSize(row) ? own(row.Part) : other(row.Part)).GetInches();
            });
    };
    const SizeText finalWidthText = [](const CMilledPart* p) {
        return MilledPartFacts::GetFinalWidth(p).Format();
    };
    const SizeText finalLengthText = [](const CMilledPart* p) {
        return MilledPartFacts::GetFinalLength(p).Format();
    };
    // In the Selected Diagram tab the cell that shows the part's length, as it lies on the
    // diagram, is bold.
    const auto boldWhen = [this](bool lengthColumn) {
        return [this, lengthColumn](const TAKEOFFITEM& row) {
            if (m_mode != TakeOffMode::SelectedDiagram || !m_diagram)
                return -1;
            // This must agree with showsOwnSize. On an upright diagram a row that is not turned
            // gives false, so the width column is bold, and that is where its length is shown. On
            // a rotated diagram the same row gives true and the length column is bold.
            const bool showsLength = (m_diagram->IsRotated() != row.IsRotated) == lengthColumn;
            return showsLength ? m_boldFont : -1;
        };
    };
    // Width and length columns take the same functions in mirrored order; when changing one pair,
    // change the other to match.
    const auto finalWidth = sizeColumn(MilledPartFacts::GetFinalWidth, MilledPartFacts::GetFinalLength,
                                       finalWidthText, finalLengthText);
    const auto finalLength = sizeColumn(MilledPartFacts::GetFinalLength, MilledPartFacts::GetFinalWidth,
                                        finalLengthText, finalWidthText);
    const auto roughWidth =
        sizeColumn(MilledPartFacts::GetRoughWidth, MilledPartFacts::GetRoughLength,
                   MilledPartFacts::GetRoughWidthText, MilledPartFacts::GetRoughLengthText);
    const auto roughLength =
        sizeColumn(MilledPartFacts::GetRoughLength, MilledPartFacts::GetRoughWidth,
                   MilledPartFacts::GetRoughLengthText, MilledPartFacts::GetRoughWidthText);

    const auto add = [this](int fieldId, std::function<int()> heading, Look look, TakeOffColumn::Text text,
                            TakeOffColumn::Number number = nullptr,
                            TakeOffColumn::Font font = nullptr) -> TakeOffColumn& {
        auto column = std::make_unique<TakeOffColumn>(fieldId, std::move(heading), look, std::move(text),
                                                      std::move(number), std::move(font));
        // The reference stays valid as m_owned grows, because the vector moves only the pointers
        // and not the columns. Callers use it to attach an export form.
        TakeOffColumn& added = *column;
        m_owned.push_back(std::move(column));
        return added;
    };
    // A turned row gets a suffix, which tells it from an unturned row of the same part. The suffix
    // is part of the text and so also counts in sorting and copying.
    add(1, Fixed(TextPartId), Look::Text, [](const TAKEOFFITEM& row) {
        CString text = MilledPartFacts::GetIdText(row.Part);
        if (row.IsRotated)
            text += GetResourceText(TextTurned);
        return text;
    });
    add(2, Fixed(TextSubAssembly), Look::Text,
        [](const TAKEOFFITEM& row) { return MilledPartFacts::GetSubAssemblyName(row.Part); });
    add(3, Fixed(TextComponent), Look::Text,
        [](const TAKEOFFITEM& row) { return MilledPartFacts::GetComponentId(row.Part); });
    add(5, Fixed(TextDescription), Look::Text,
        [](const TAKEOFFITEM& row) { return MilledPartFacts::GetDescription(row.Part); });
    // The heading changes among three texts, matching the three sources that the copies function
    // chooses from.
    add(
        6,
        [mode] {
            const int m = mode();
            return m == TakeOffMode::SelectedDiagram ? TextCopiesInLayout
                   : m == TakeOffMode::UnplacedParts ? TextUnplacedCopies
                                                     : TextCopiesPlaced;
        },
        Look::Number, copiesText, copies);
    // A row with no part shows an empty cell and sorts as 0. Its export form leaves the field as
    // Reset made it.
    add(
        8, Fixed(TextThickness), Look::Length,
        [](const TAKEOFFITEM& row) { return row.Part ? row.Part->GetThickness().Format() : CString(); },
        [](const TAKEOFFITEM& row) { return row.Part ? row.Part->GetThickness().GetInches() : 0.0; })
        .SetExport([](const TAKEOFFITEM& row, CParseField& field) {
            if (row.Part)
                row.Part->GetThickness().GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
        });
    // The final and rough columns share field ids 9 and 10, so a field id alone does not tell
    // which of the two is meant. The flag given to boldWhen says whether this is the length
    // column.
    add(9, byMode(TextFinalWidth, TextFinalY), Look::Length, finalWidth.first, finalWidth.second,
        boldWhen(false));
    add(10, byMode(TextFinalLength, TextFinalX), Look::Length, finalLength.first, finalLength.second,
        boldWhen(true));
    add(9, byMode(TextRoughWidth, TextRoughY), Look::Length, roughWidth.first, roughWidth.second,
        boldWhen(false));
    add(10, byMode(TextRoughLength, TextRoughX), Look::Length, roughLength.first, roughLength.second,
        boldWhen(true));
    // The preference for codes is read on each call, so a change shows the next time the cells are
    // filled.
    const auto bandingText = [](const TAKEOFFITEM& row) {
        if (!MilledPartFacts::HasBanding(row.Part))
            return GetResourceText(TextNotApplicable);
        return MilledPartFacts::GetBandingSummary(row.Part,
                                                  LayoutPrefs::GetBool(PrefId::BandingUseCodes, false));
    };
    // The banding travels with its packed code and edge materials, so that it reads back whole.
    add(14, Fixed(TextBanding), Look::Text, bandingText)
        .SetExport([bandingText](const TAKEOFFITEM& row, CParseField& field) {
            // Without banding only the display text is exported, with no coded form.
            if (!MilledPartFacts::HasBanding(row.Part))
            {
                field.m_text = bandingText(row);
                field.m_flags = CParseField::TextFlag;
                return;
            }
            row.Part->GetBanding().FormatField(field, *row.Part,
                                               CParseField::TextFlag | CPartBanding::CodedFlag);
        });
    // Tests the part pointer first, which lets the text and export functions below use row.Part
    // once this holds.
    const auto hasReason = [](const TAKEOFFITEM& row) {
        return row.Part && MilledPartFacts::GetSkipReason(row.Part) != 0;
    };
    add(68, Fixed(TextSkipReason), Look::Text, [hasReason](const TAKEOFFITEM& row) {
        return hasReason(row) ? row.Part->GetSkippedPartInfo().GetBriefText() : CString();
    }).SetExport([hasReason](const TAKEOFFITEM& row, CParseField& field) {
        // With no reason the field stays empty and carries no text flag, unlike the plain form,
        // which would flag an empty text.
        if (!hasReason(row))
            return;
        field.m_text = row.Part->GetSkippedPartInfo().GetBriefText();
        field.m_flags = CParseField::TextFlag;
    });
    add(60, Fixed(TextInfo), Look::Text,
        [](const TAKEOFFITEM& row) { return MilledPartFacts::GetInfoText(row.Part); });
    add(15, Fixed(TextDiagramList), Look::Text, [](const TAKEOFFITEM& row) {
        return DiagramNamingRegistry::GetInstance().PartDiagramList(row.Part);
    });

    // InitColumns gets plain pointers in the order of the add calls, while m_owned keeps the
    // objects alive. A new column placed between the others shifts the places of those after it.
    std::vector<Column*> columns;
    for (const auto& column : m_owned)
        columns.push_back(column.get());
    InitColumns(columns);
    SetNewRowShown(false);
    SetEditable(false);
    // The Info column comes from the parts list on request; skip reasons belong to the unplaced tab.
    SetColumnHidden(InfoColumn, true);
    SetColumnHidden(SkipReasonColumn, true);
}

// An out-of-range mode is brought to the nearest valid one, so -1 becomes 0. The mode decides
// whether the skip reason and diagram list columns show; the user's choice of final cut, rough and
// info columns is left alone. The rows are not sorted again here, though the copies and size
// values may change with the mode.
void CTakeOffGDM::SetMode(int mode)
{
    m_mode = std::clamp(mode, 0, TakeOffMode::Count - 1);
    GridRedrawScope lock(GetGridControl());
    SetColumnHidden(SkipReasonColumn, m_mode != TakeOffMode::UnplacedParts);
    SetColumnHidden(DiagramListColumn, m_mode != TakeOffMode::MaterialThickness);
    ApplyColumnPositions();
    if (IGridControl* grid = GetGridControl())
    {
        grid->RedrawGrid();
        grid->ApplyColumnSizing();
    }
}

// Takes in a changed row list and the diagram to show. The inner block ends the redraw scope
// before the grid is redrawn and its columns are sized.
void CTakeOffGDM::Refresh(const std::shared_ptr<DisplayDiagram>& diagram, bool componentColumn)
{
    {
        GridRedrawScope lock(GetGridControl());
        // Has to be set before Resort, since the size columns compare values that depend on the
        // diagram.
        m_diagram = diagram;
        // The grid may be showing another source at the moment; its selection and current cell are
        // then not touched.
        if (IGridControl* grid = GetGridControl(); grid && IsCurrentSource())
        {
            grid->ClearRowSelection();
            // Moves the current cell off the rows, as its old index may mean another row, or none,
            // in the new list.
            grid->MoveCurrentCell(-1, -1, GridMove::NoButton, 0);
        }
        // The count comes first, so that the sort and the redraw work with the new number of rows.
        RefreshRowCount();
        Resort();
        ShowComponentColumn(componentColumn);
    }
    if (IGridControl* grid = GetGridControl())
    {
        grid->RedrawGrid();
        grid->ApplyColumnSizing();
    }
}

// Gives the first match in the present sort order, or -1. With matchRotation false the rotated
// argument is ignored, and a part listed both ways yields whichever row stands first.
long CTakeOffGDM::FindRow(CMilledPart* part, bool rotated, bool matchRotation) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->Part == part && (!matchRotation || m_rows[i]->IsRotated == rotated))
            return static_cast<long>(i);
    return -1;
}

// Finds this very row object by comparing pointers; another row with equal contents does not
// match.
long CTakeOffGDM::FindRow(const Row& row) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : static_cast<long>(it - m_rows.begin());
}

// Gives a null part and false when there is no grid or its current row lies outside the list.
std::pair<CMilledPart*, bool> CTakeOffGDM::GetCurrentSelection() const
{
    const IGridControl* grid = GetGridControl();
    const long row = grid ? grid->CurrentRow() : -1;
    if (row < 0 || row >= GetRowCount())
        return {nullptr, false};
    return {m_rows[static_cast<size_t>(row)]->Part, m_rows[static_cast<size_t>(row)]->IsRotated};
}

// An index outside the list, such as the -1 of a failed FindRow, just clears the selection.
// Nothing happens while the grid shows another source.
void CTakeOffGDM::SelectRow(long row)
{
    IGridControl* grid = GetGridControl();
    if (!grid || !IsCurrentSource())
        return;
    grid->ClearRowSelection();
    if (row < 0 || row >= GetRowCount())
        return;
    // The current column can be -1 after Refresh has moved the cell away, so it is raised to the
    // first column.
    grid->MoveCurrentCell(std::max(0, grid->CurrentColumn()), row, GridMove::NoButton, 0);
    grid->SelectWholeRow(row);
}

// Changes all the given columns first and then applies positions and sizes once for the whole
// group.
void CTakeOffGDM::ShowColumns(std::initializer_list<int> columns, bool show)
{
    GridRedrawScope lock(GetGridControl());
    for (int column : columns)
        SetColumnHidden(column, !show);
    ApplyColumnPositions();
    if (IGridControl* grid = GetGridControl())
    {
        grid->RedrawGrid();
        grid->ApplyColumnSizing();
    }
}

void CTakeOffGDM::ShowFinalCutColumns(bool show)
{
    ShowColumns({FinalWidthColumn, FinalLengthColumn}, show);
}

void CTakeOffGDM::ShowRoughColumns(bool show)
{
    ShowColumns({RoughWidthColumn, RoughLengthColumn}, show);
}

void CTakeOffGDM::ShowInfoColumn(bool show)
{
    ShowColumns({InfoColumn}, show);
}

// Does not redraw by itself. Refresh calls it within its redraw scope and redraws afterwards;
// another caller has to see to that.
void CTakeOffGDM::ShowComponentColumn(bool show)
{
    if (GetColumn(ComponentColumn)->IsDisplayed() == show)
        return;
    SetColumnHidden(ComponentColumn, !show);
    ApplyColumnPositions();
}

void CTakeOffGDM::SortByColumn(int column, int direction)
{
    int columns[] = {column};
    SortBy(columns, 1, direction);
    // A single column flips its direction on each sort: once more when it came out the other way.
    if (GetSortDirection() != direction)
        SortBy(columns, 1, direction);
}

// Builds a second model over the rows passed in, with columns of its own whose functions read the
// copy's mode and diagram. Nothing done to the copy's mode changes this model.
std::shared_ptr<IPrintable> CTakeOffGDM::CreatePrintCopy(RowList& rows,
                                                         const std::shared_ptr<DisplayDiagram>& diagram) const
{
    auto copy = std::make_shared<CTakeOffGDM>(rows);
    // No grid shows the copy, so none turns its cells on: the page reads them.
    copy->SetOption(GridNotify::Redraw, 1, 0);
    copy->SetNewRowShown(IsNewRowShown());
    copy->SetEditable(IsEditable());
    // The layout goes in before SetMode, because SetMode then hides the skip reason and diagram
    // list columns whatever the layout says about them.
    copy->SetColumnLayout(GetColumnLayout());
    copy->SetMode(TakeOffMode::SelectedDiagram);
    // A negative sort column means that no sort is in force, and the copy then keeps the order of
    // the given rows.
    if (GetSortColumn() >= 0)
        copy->SortByColumn(GetSortColumn(), GetSortDirection());
    copy->SetDisplayedDiagram(diagram);
    return copy;
}

// Leaves out hidden columns. GetRowTexts and GetHeadingTexts both rely on this list, so their
// entries match one to one.
std::vector<const CTakeOffGDM::Column*> CTakeOffGDM::GetShownColumns() const
{
    std::vector<const Column*> shown;
    for (const Column* column : GetColumns())
        if (column->IsDisplayed())
            shown.push_back(column);
    // A column the user dragged elsewhere goes out where the grid shows it.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Column* a, const Column* b) { return a->GetPosition() < b->GetPosition(); });
    return shown;
}

// Reads the field form and not the cell, so a column with an export form gives that form's text. A
// row outside the list makes at() throw.
std::vector<CString> CTakeOffGDM::GetRowTexts(long row) const
{
    std::vector<CString> texts;
    for (const Column* column : GetShownColumns())
    {
        CParseField field;
        column->GetFieldValue(m_rows.at(static_cast<size_t>(row)), field);
        texts.push_back(field.m_text);
    }
    return texts;
}

std::vector<CString> CTakeOffGDM::GetHeadingTexts() const
{
    std::vector<CString> texts;
    for (const Column* column : GetShownColumns())
        texts.push_back(column->GetHeaderText());
    return texts;
}

void CTakeOffGDM::SortRows(const Comparers& comparers, bool ascending)
{
    // One stable sort per column, the last first, so that the first column decides.
    for (auto it = comparers.rbegin(); it != comparers.rend(); ++it)
    {
        const Column& column = **it;
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
            // Descending order turns the test round instead of reversing the list, so rows that
            // compare equal keep their relative order in both directions.
            const int result = column.Compare(a, b);
            return ascending ? result < 0 : result > 0;
        });
    }
}

// Marks a row whose part has a DXF that does not match the final cut size; a row with no part is
// never marked.
bool CTakeOffGDM::HasRowColour(const Row& row) const
{
    return row->Part && !row->Part->DxfMatchesFinalCutSize();
}

COLORREF CTakeOffGDM::GetRowColour(const Row& row) const
{
    return HasRowColour(row) ? MismatchColour : GridLook::WindowColour;
}

void CTakeOffGDM::OnRowChange(long oldRow, long newRow)
{
    Base::OnRowChange(oldRow, newRow);
    // A row past the end is not reported to the listener, while a negative one is passed on as a
    // null part, meaning that nothing is selected.
    if (newRow >= GetRowCount())
        return;
    if (!m_listener.rowSelected)
        return;
    if (newRow < 0)
        m_listener.rowSelected(nullptr, false);
    else
        m_listener.rowSelected(m_rows[static_cast<size_t>(newRow)]->Part,
                               m_rows[static_cast<size_t>(newRow)]->IsRotated);
}

void CTakeOffGDM::OnKeyDown(long key)
{
    if (m_listener.keyDown)
        m_listener.keyDown(key);
}

void CTakeOffGDM::OnKeyUp(long key)
{
    if (m_listener.keyUp)
        m_listener.keyUp(key);
}

void CTakeOffGDM::OnRowClicked(long row)
{
    // Only the unplaced parts can be dragged out onto a diagram.
    if (m_mode == TakeOffMode::UnplacedParts && row >= 0 && row < GetRowCount() && m_listener.rowDragStart)
        m_listener.rowDragStart();
}

// Offers the column choices on headings and cells alike and leaves other sections to the base
// class.
bool CTakeOffGDM::OnContextMenuStart(int column, long row, int section)
{
    if (section != HeadingSection && section != CellsSection)
        return Base::OnContextMenuStart(column, row, section);
    if (IGridControl* grid = GetGridControl())
    {
        // The menu is built afresh each time, so that its entries carry the present state of the
        // columns.
        grid->ClearMenu();
        grid->AddMenuEntry(FinalCutItem, GetResourceText(TextMenuFinalCut), true, AreFinalCutColumnsShown());
        grid->AddMenuEntry(RoughItem, GetResourceText(TextMenuRough), true, AreRoughColumnsShown());
        grid->AddMenuEntry(InfoItem, GetResourceText(TextMenuInfo), true, IsInfoColumnShown());
    }
    return true;
}

// Each item flips what is shown now, read at the time of the command. Items not added by
// OnContextMenuStart go to the base class.
void CTakeOffGDM::OnContextMenuCommand(int column, long row, int section, int item)
{
    switch (item)
    {
    case FinalCutItem:
        ShowFinalCutColumns(!AreFinalCutColumnsShown());
        break;
    case RoughItem:
        ShowRoughColumns(!AreRoughColumnsShown());
        break;
    case InfoItem:
        ShowInfoColumn(!IsInfoColumnShown());
        break;
    default:
        Base::OnContextMenuCommand(column, row, section, item);
        break;
    }
}
