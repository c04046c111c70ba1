/*
 * Builds the pricing panel: three tabbed pages of options on the left and a read-only summary grid
 * on the right. The constructor copies the document's proposal settings, and Create then makes the
 * controls, places the grid, shows the first page and calls Refresh. Pages are not windows of
 * their own: the controls are direct children of the panel, listed per page in m_pages, and
 * ShowPage shows one list and hides the others. Controls with an id are owned by m_controls and
 * labels without one by m_labels. Static tables link control ids to members of ProposalSettings.
 */
#include "pricing/CPricingCtrl.h"

#include "commands/IDoc.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/uikit/CTabCtrl.h"
#include "pricing/PricingControlIds.h"
#include "pricing/PricingSummaryGridMgr.h"
#include "ui_resources/UIResources.h"

namespace
{
// The page area and the grid beside it, in the panel's client units.
constexpr int PageMargin = 10;
constexpr int PageRight = 350;
constexpr int PageBottom = 345;
constexpr int TabStripBottom = 30;
// Leaves 10 units between the sunken edge, which ends at 350 + 10 = 360, and the grid.
constexpr int GridLeft = 370;
constexpr int RightInset = 5;
constexpr int EdgeOutside = 10;

constexpr int RowHeight = 17;
// With rows 17 high, a step of 20 leaves 3 units between one row and the next.
constexpr int RowStep = 20;
constexpr int GroupGap = 5;
// Offsets of the first row are counted from the top of the page area, not from the tab strip: 10 +
// 25 = 35 is 5 units below the strip's bottom at 30.
constexpr int IndirectFirstRow = 25;
constexpr int TaxFirstRow = 30;
constexpr int TaxGroupGap = 10;
constexpr int OtherFirstRow = 30;
constexpr int DiscountGap = 25;

constexpr int BoxLeft = 5;
constexpr int BoxRight = 20;
constexpr int TitleGap = 3;
constexpr int OptionLeft = 15;
constexpr int RadioRight = 235;
constexpr int EditLeft = 238;
constexpr int EditRight = 313;
constexpr int PercentLeft = 316;
constexpr int CaptionRightInset = 188;
constexpr int RateWidth = 37;

constexpr int ButtonHeight = 23;
constexpr int ButtonsBelow = 35;
constexpr int ButtonGap = 6;
constexpr int SaveWidth = 140;
constexpr int DefaultsWidth = 130;
constexpr int ApplyWidth = 65;

constexpr const wchar_t* PercentSign = L"%";

namespace TextId
{
// Text resource ids, turned into captions by GetResourceText; they are separate from the control
// ids in PricingId.
constexpr int IndirectCosts = 4945;
constexpr int Taxes = 4965;
constexpr int Other = 5145;
constexpr int Overhead = 4946;
constexpr int Contingency = 4925;
constexpr int Profit = 4953;
constexpr int Shipping = 4958;
constexpr int Fixed = 4936;
constexpr int PercentOfLabor = 4947;
constexpr int PercentOfMaterialsAndLabor = 4948;
constexpr int Hourly = 4940;
constexpr int PercentOfOther = 4949;
constexpr int ListAsTbd = 4941;
constexpr int Tax1 = 4961;
constexpr int Tax2 = 4962;
constexpr int TaxName = 4943;
constexpr int TaxRate = 4966;
constexpr int OnIndirect = 4921;
constexpr int OnShipping = 4919;
constexpr int OnTax1 = 4963;
constexpr int ShowMarkups = 5130;
constexpr int AllowIfLocked = 5146;
constexpr int NoGridlines = 5155;
constexpr int ApplyDiscount = 291;
constexpr int Percent = 292;
constexpr int SaveAsDefault = 4957;
constexpr int GetDefaults = 5144;
constexpr int Apply = 4535;
} // namespace TextId

// WS_VISIBLE is left out on purpose: page controls stay hidden until ShowPage picks their page,
// and AddButton shows the shared buttons itself.
constexpr DWORD Child = WS_CHILD;
// BS_CHECKBOX and BS_RADIOBUTTON do not change their own mark when clicked, unlike the AUTO
// styles, so code has to set the check state after a click.
constexpr DWORD CheckBox = Child | WS_TABSTOP | BS_CHECKBOX;
constexpr DWORD Radio = Child | WS_TABSTOP | BS_RADIOBUTTON;
constexpr DWORD Push = Child | WS_TABSTOP | BS_PUSHBUTTON;
} // namespace

// Describes the groups of the indirect costs page, in the order they appear from top to bottom.
// Each has its include box, title id, title text, two ProposalSettings members and its options. An
// option lists the radio button, its edit, the basis it selects, its text and whether a percent
// sign follows. A title id of 0 makes an anonymous label, and an edit id of 0 means the option
// takes no amount, as with shipping to be determined.
const std::vector<CPricingCtrl::BasisGroup>& CPricingCtrl::Groups()
{
    using namespace PricingId;
    static const std::vector<BasisGroup> groups = {
        {IncludeOverhead,
         OverheadTitle,
         TextId::Overhead,
         &ProposalSettings::overhead,
         &ProposalSettings::includeOverhead,
         {{OverheadFixed, OverheadFixedEdit, FixedAmount, TextId::Fixed, false},
          {OverheadLabor, OverheadLaborEdit, PercentOfLabor, TextId::PercentOfLabor, true},
          {OverheadMaterialsLabor, OverheadMaterialsLaborEdit, PercentOfMaterialsAndLabor,
           TextId::PercentOfMaterialsAndLabor, true},
          {OverheadHourly, OverheadHourlyEdit, LaborHoursTimesRate, TextId::Hourly, false}}},
        {IncludeContingency,
         ContingencyTitle,
         TextId::Contingency,
         &ProposalSettings::contingency,
         &ProposalSettings::includeContingency,
         {{ContingencyFixed, ContingencyFixedEdit, FixedAmount, TextId::Fixed, false},
          {ContingencyAbove, ContingencyAboveEdit, PercentOfAboveItems, TextId::PercentOfOther, true}}},
        {IncludeProfit,
         0,
         TextId::Profit,
         &ProposalSettings::profit,
         &ProposalSettings::includeProfit,
         {{ProfitFixed, ProfitFixedEdit, FixedAmount, TextId::Fixed, false},
          {ProfitAbove, ProfitAboveEdit, PercentOfAboveItems, TextId::PercentOfOther, true},
          {ProfitLabor, ProfitLaborEdit, PercentOfLabor, TextId::PercentOfLabor, true}}},
        {IncludeShipping,
         0,
         TextId::Shipping,
         &ProposalSettings::shipping,
         &ProposalSettings::includeShipping,
         {{ShippingFixed, ShippingFixedEdit, FixedAmount, TextId::Fixed, false},
          {ShippingToBeDetermined, 0, ToBeDetermined, TextId::ListAsTbd, false}}},
    };
    return groups;
}

// Links check boxes to the boolean members they stand for. The four include boxes appear here as
// well as in Groups(), so a change to one of those pairs has to be made in both tables.
// NoGridlines and ApplyDiscount have no row here.
const std::vector<CPricingCtrl::Flag>& CPricingCtrl::Flags()
{
    using namespace PricingId;
    static const std::vector<Flag> flags = {
        {IncludeOverhead, &ProposalSettings::includeOverhead, true},
        {IncludeContingency, &ProposalSettings::includeContingency, true},
        {IncludeProfit, &ProposalSettings::includeProfit, true},
        {IncludeShipping, &ProposalSettings::includeShipping, true},
        {IncludeTax1, &ProposalSettings::includeTax1, true},
        {Tax1OnIndirect, &ProposalSettings::tax1OnIndirect, true},
        {Tax1OnShipping, &ProposalSettings::shippingTaxable1, true},
        {IncludeTax2, &ProposalSettings::includeTax2, true},
        {Tax2OnIndirect, &ProposalSettings::tax2OnIndirect, true},
        {Tax2OnShipping, &ProposalSettings::shippingTaxable2, true},
        {Tax2OnTax1, &ProposalSettings::tax2OnTax1, true},
        {ShowMarkups, &ProposalSettings::includeMarkups, false},
        {AllowIfLocked, &ProposalSettings::allowPricingChangesIfLocked, false},
    };
    return flags;
}

CPricingCtrl::CPricingCtrl(IDoc* doc) : m_doc(doc)
{
    // Works on a copy of the stored settings. Without a document, or when it has no proposal
    // settings, m_settings keeps its default values.
    if (m_doc)
        if (const ProposalSettings* stored = m_doc->GetProposalSettings())
            m_settings = *stored;
    MapHandlers();
}

CPricingCtrl::~CPricingCtrl()
{
    // The grid lets go of its manager's cells: the grid first.
    m_grid.reset();
    m_summary.reset();
}

BOOL CPricingCtrl::Create(const CRect& rect, CWnd* parent)
{
    // WS_CLIPCHILDREN keeps OnPaint's fill of the whole client area from drawing over the child
    // controls. The window is created hidden, so the caller has to show it. On failure no child
    // has been made yet.
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect, parent, PricingId::Window))
        return FALSE;
    SetFont(&UIResources::Instance()->GetGuiFont(), FALSE);
    const CRect area(PageMargin, PageMargin, PageRight, PageBottom);
    m_tabs = std::make_unique<CTabCtrl>();
    m_tabs->Create(Child | WS_VISIBLE, CRect(area.left, area.top, area.right, TabStripBottom), this,
                   PricingId::Tabs);
    m_tabs->SetFont(&UIResources::Instance()->GetGuiFont(), FALSE);
    int tab = 0;
    // Tabs are inserted in page order, because ShowPage uses the page number as the tab index and
    // GetPage returns that index as the page.
    for (const int textId : {TextId::IndirectCosts, TextId::Taxes, TextId::Other})
        m_tabs->InsertItem(tab++, GetResourceText(textId));
    m_frame = std::make_unique<CStatic>();
    m_frame->Create(L"", Child | WS_VISIBLE, CRect(area.left, TabStripBottom, area.right, area.bottom), this,
                    PricingId::Frame);
    CreateIndirectCostsPage(area);
    CreateTaxesPage(area);
    CreateOtherPage(area);

    m_grid = std::make_unique<CUGRowMode>();
    // Created with an empty rectangle; PlaceGrid below gives it its real size.
    m_grid->CreateGrid(Child | WS_VISIBLE, CRect(0, 0, 0, 0), this, PricingId::Grid);
    m_grid->SetReadOnly(true);
    m_grid->SetFirstColumnFrozen(false);
    m_grid->ChangeColumnSizingMode(ColumnSizing::FixedFitContents, false);
    // The manager works on the grid through a plain pointer, so the grid has to exist first.
    m_summary = std::make_unique<PricingSummaryGridMgr>(m_grid.get());
    PlaceGrid();
    // Until this call the controls of all three pages are hidden. Refresh comes last, when every
    // control and the grid exist.
    ShowPage(IndirectCostsPage);
    Refresh(true);
    return TRUE;
}

// Makes a button and hands it to m_controls. A page of 0 or more adds it to that page's list and
// leaves it hidden, while a negative page shows it at once and keeps it out of the lists, so
// ShowPage never hides it. A textId of 0 gives an empty caption, used where a separate label
// stands beside the box.
CButton* CPricingCtrl::AddButton(int id, int textId, DWORD style, const CRect& rect, int page)
{
    auto button = std::make_unique<CButton>();
    button->Create(textId ? GetResourceText(textId) : CString(), style, rect, this, static_cast<UINT>(id));
    button->SetFont(&UIResources::Instance()->GetGuiFont(), FALSE);
    CButton* made = button.get();
    if (page >= 0)
        m_pages[page].push_back(made);
    else
        made->ShowWindow(SW_SHOW);
    // Ids must be unique across all pages: a second control with the same id would destroy the
    // first and leave its pointer dangling in m_pages.
    m_controls[id] = std::move(button);
    return made;
}

// Unlike AddButton this needs a real page index, since the page is used as an index without a
// check.
CEdit* CPricingCtrl::AddEdit(int id, DWORD align, const CRect& rect, int page)
{
    auto edit = std::make_unique<CEdit>();
    edit->Create(Child | WS_TABSTOP | align, rect, this, static_cast<UINT>(id));
    // The sunken border is an extended style, so it is added after creation.
    edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    edit->SetFont(&UIResources::Instance()->GetGuiFont(), FALSE);
    CEdit* made = edit.get();
    m_pages[page].push_back(made);
    m_controls[id] = std::move(edit);
    return made;
}

// An id of 0 means nobody needs to look the label up: the window gets 0xFFFF as its id, and
// m_labels owns it instead of m_controls, where such labels would all collide under one key.
// GetControl cannot find these labels.
CStatic* CPricingCtrl::AddStatic(int id, const CString& text, DWORD style, const CRect& rect, int page)
{
    auto label = std::make_unique<CStatic>();
    label->Create(text, Child | style, rect, this, id ? static_cast<UINT>(id) : 0xFFFF);
    label->SetFont(&UIResources::Instance()->GetGuiFont(), FALSE);
    CStatic* made = label.get();
    m_pages[page].push_back(made);
    if (id)
        m_controls[id] = std::move(label);
    else
        m_labels.push_back(std::move(label));
    return made;
}

// Places the groups with a running y, one row per title and option. From an area top of 10,
// overhead has its title at 35 and options at 55 to 115, contingency starts at 140, profit at 205
// and shipping at 290 with its last option at 330. Adding an option to Groups() therefore moves
// everything below it, including the push buttons.
void CPricingCtrl::CreateIndirectCostsPage(const CRect& area)
{
    const int x0 = area.left;
    const int right = area.right - RightInset;
    int y = area.top + IndirectFirstRow;
    bool first = true;
    for (const BasisGroup& group : Groups())
    {
        if (!first)
            y += GroupGap;
        first = false;
        AddButton(group.include, 0, CheckBox, CRect(x0 + BoxLeft, y, x0 + BoxRight, y + RowHeight),
                  IndirectCostsPage);
        AddStatic(group.title, GetResourceText(group.titleTextId), SS_CENTERIMAGE,
                  CRect(x0 + BoxRight + TitleGap, y, right, y + RowHeight), IndirectCostsPage);
        for (const BasisOption& option : group.options)
        {
            y += RowStep;
            AddButton(option.radio, option.textId, Radio,
                      CRect(x0 + OptionLeft, y, x0 + RadioRight, y + RowHeight), IndirectCostsPage);
            if (option.edit)
                AddEdit(option.edit, ES_RIGHT | ES_AUTOHSCROLL,
                        CRect(x0 + EditLeft, y, x0 + EditRight, y + RowHeight), IndirectCostsPage);
            // The sign is filed under the id of the edit it belongs to, so an option marked as
            // percent must have an edit.
            if (option.percent)
                m_percentSigns[option.edit] =
                    AddStatic(0, PercentSign, SS_CENTERIMAGE,
                              CRect(x0 + PercentLeft, y, right, y + RowHeight), IndirectCostsPage);
        }
        y += RowStep;
    }
    // The buttons stand below the last row of this page, on every page.
    const int top = y - RowStep + ButtonsBelow;
    // After the loop y is already one step past the last row, hence the subtraction above: 350 -
    // 20 + 35 puts the buttons at 365, below the drawn edge.
    int left = x0;
    for (const auto& [id, textId, width] :
         {std::tuple{PricingId::SaveAsDefault, TextId::SaveAsDefault, SaveWidth},
          std::tuple{PricingId::GetDefaults, TextId::GetDefaults, DefaultsWidth},
          std::tuple{PricingId::Apply, TextId::Apply, ApplyWidth}})
    {
        // Page -1 keeps the buttons visible whichever tab is chosen. Their left sides come out at
        // 10, 156 and 292.
        AddButton(id, textId, Push, CRect(left, top, left + width, top + ButtonHeight), -1);
        left += width + ButtonGap;
    }
}

// Lays out both taxes with the same code: a title row, a name row, a rate row and then the boxes
// for what the tax also covers. Tax 1 starts at 40 and uses rows to 120; after the step and the
// group gap, tax 2 starts at 150 and ends with its extra box at 250.
void CPricingCtrl::CreateTaxesPage(const CRect& area)
{
    using namespace PricingId;
    const int x0 = area.left;
    const int right = area.right - RightInset;
    // Ends the caption column: 345 - 188 = 157, so the edits start 3 further on, at 160.
    const int captionRight = right - CaptionRightInset;
    int y = area.top + TaxFirstRow;
    struct Tax
    {
        int include, titleId, name, rate, onIndirect, onShipping, onTax1;
    };
    // Tax 1 has 0 for its last box, because only the second tax can be charged on the first.
    const Tax taxes[] = {
        {IncludeTax1, TextId::Tax1, Tax1Name, Tax1Rate, Tax1OnIndirect, Tax1OnShipping, 0},
        {IncludeTax2, TextId::Tax2, Tax2Name, Tax2Rate, Tax2OnIndirect, Tax2OnShipping, Tax2OnTax1}};
    bool first = true;
    for (const Tax& tax : taxes)
    {
        if (!first)
            y += TaxGroupGap;
        first = false;
        AddButton(tax.include, 0, CheckBox, CRect(x0 + BoxLeft, y, x0 + BoxRight, y + RowHeight), TaxesPage);
        AddStatic(0, GetResourceText(tax.titleId), SS_CENTERIMAGE,
                  CRect(x0 + BoxRight + TitleGap, y, right, y + RowHeight), TaxesPage);
        y += RowStep;
        AddStatic(0, GetResourceText(TextId::TaxName), SS_CENTERIMAGE,
                  CRect(x0 + OptionLeft, y, captionRight, y + RowHeight), TaxesPage);
        AddEdit(tax.name, 0, CRect(captionRight + TitleGap, y, right, y + RowHeight), TaxesPage);
        y += RowStep;
        AddStatic(0, GetResourceText(TextId::TaxRate), SS_CENTERIMAGE,
                  CRect(x0 + OptionLeft, y, captionRight, y + RowHeight), TaxesPage);
        const int rateLeft = captionRight + TitleGap;
        // The rate edit is only 37 wide, from 160 to 197, which leaves room for the percent sign
        // at 200, whereas the name edit runs to the right margin.
        AddEdit(tax.rate, ES_RIGHT | ES_AUTOHSCROLL, CRect(rateLeft, y, rateLeft + RateWidth, y + RowHeight),
                TaxesPage);
        m_percentSigns[tax.rate] =
            AddStatic(0, PercentSign, SS_CENTERIMAGE,
                      CRect(rateLeft + RateWidth + TitleGap, y, right, y + RowHeight), TaxesPage);
        for (const auto& [box, textId] :
             {std::pair{tax.onIndirect, TextId::OnIndirect}, std::pair{tax.onShipping, TextId::OnShipping},
              std::pair{tax.onTax1, TextId::OnTax1}})
        {
            // An id of 0 marks a box this tax lacks; it takes no row, so no gap is left.
            if (!box)
                continue;
            y += RowStep;
            AddButton(box, textId, CheckBox, CRect(x0 + OptionLeft, y, right, y + RowHeight), TaxesPage);
        }
        y += RowStep;
    }
}

// Three option boxes at 40, 60 and 80 are followed by the discount: its box at 105, the fixed
// amount at 125 and the percentage at 145. The box has no caption of its own and gets a separate
// label, like the include boxes on the other pages.
void CPricingCtrl::CreateOtherPage(const CRect& area)
{
    using namespace PricingId;
    const int x0 = area.left;
    const int right = area.right - RightInset;
    int y = area.top + OtherFirstRow;
    for (const auto& [box, textId] :
         {std::pair{ShowMarkups, TextId::ShowMarkups}, std::pair{AllowIfLocked, TextId::AllowIfLocked},
          std::pair{NoGridlines, TextId::NoGridlines}})
    {
        AddButton(box, textId, CheckBox, CRect(x0 + OptionLeft, y, right, y + RowHeight), OtherPage);
        y += RowStep;
    }
    // The loop has already added one full step, so it is taken off again to make the discount
    // start exactly DiscountGap, 25, below the last option row.
    y += DiscountGap - RowStep;
    AddButton(ApplyDiscount, 0, CheckBox, CRect(x0 + BoxLeft, y, x0 + BoxRight, y + RowHeight), OtherPage);
    AddStatic(0, GetResourceText(TextId::ApplyDiscount), SS_CENTERIMAGE,
              CRect(x0 + BoxRight + TitleGap, y, right, y + RowHeight), OtherPage);
    y += RowStep;
    AddButton(DiscountFixed, TextId::Fixed, Radio, CRect(x0 + OptionLeft, y, x0 + RadioRight, y + RowHeight),
              OtherPage);
    AddEdit(DiscountFixedEdit, ES_RIGHT | ES_AUTOHSCROLL,
            CRect(x0 + EditLeft, y, x0 + EditRight, y + RowHeight), OtherPage);
    y += RowStep;
    AddButton(DiscountPercent, TextId::Percent, Radio,
              CRect(x0 + OptionLeft, y, x0 + RadioRight, y + RowHeight), OtherPage);
    AddEdit(DiscountPercentEdit, ES_RIGHT | ES_AUTOHSCROLL,
            CRect(x0 + EditLeft, y, x0 + EditRight, y + RowHeight), OtherPage);
    m_percentSigns[DiscountPercentEdit] = AddStatic(
        0, PercentSign, SS_CENTERIMAGE, CRect(x0 + PercentLeft, y, right, y + RowHeight), OtherPage);
}

void CPricingCtrl::PlaceGrid()
{
    // A size message can arrive while Create is still making the window, before there is a grid.
    if (!m_grid)
        return;
    CRect client;
    GetClientRect(&client);
    // The grid takes all the width right of GridLeft: a client width of 900 leaves 530. A panel
    // narrower than 370 would give a negative width, which becomes 0.
    m_grid->MoveWindow(client.left + GridLeft, client.top, std::max(0, client.Width() - GridLeft),
                       client.Height());
}

void CPricingCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    PlaceGrid();
}

// Fills the background and draws the sunken edge around the page area, 10 units outside it on each
// side, from 0, 0 to 360, 355. The edge is fixed and does not follow the panel's size.
void CPricingCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect edge(PageMargin - EdgeOutside, PageMargin - EdgeOutside, PageRight + EdgeOutside,
               PageBottom + EdgeOutside);
    dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
}

// Switches the page by showing its controls and hiding those of the others; a page out of range
// changes nothing. The tab strip is updated only when it shows a different tab, so the call suits
// both a click on a tab and a change made from code.
void CPricingCtrl::ShowPage(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    if (m_tabs && m_tabs->GetCurSel() != page)
        m_tabs->SetCurSel(page);
    for (int other = 0; other < PageCount; ++other)
        for (CWnd* control : m_pages[other])
            control->ShowWindow(other == page ? SW_SHOW : SW_HIDE);
}

// The tab strip is the only record of the current page; before Create has made it, the first page
// is reported.
int CPricingCtrl::GetPage() const
{
    return m_tabs ? m_tabs->GetCurSel() : IndirectCostsPage;
}

// Returns null for an unknown id. The panel keeps ownership, so callers must not delete the
// control or hold it longer than the panel.
CWnd* CPricingCtrl::GetControl(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second.get() : nullptr;
}

// Calls Refresh before handing out the grid, so reading it through here has that side effect. The
// result is null until Create has made the grid, and the panel still owns it.
CUGRowMode* CPricingCtrl::GetSummaryGrid()
{
    Refresh(true);
    return m_grid.get();
}
