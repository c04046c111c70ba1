/*
 * Lays out a priced proposal as print rows: title, company, logo, customer, cost sections, summary
 * and closing. Generate fixes the order, and the sections pass their texts through small row
 * helpers down to AddCells, where a cell names its start column, text, font, column span and
 * alignment on a shared grid. The order matters: AddTitle measures the height that AddLogo uses,
 * and AddIndirectCosts recalculates amounts before AddSummary reads the totals. The detail level
 * in the settings decides whether a cost section prints single lines, one total or no amount at
 * all.
 */
#include "proposal_print/ProposalContentGenerator.h"

#include "commands/IDoc.h"
#include "document/ProposalSettings.h"
#include "document/ProposalTextIds.h"
#include "foundation/ResourceText.h"
#include "layouts/IDeviceDriver.h"
#include "printing/PrintDrawing.h"
#include "printing/PrintRows.h"
#include "reports/BOM.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"

#include <cmath>
#include <numeric>

namespace Printing
{
namespace
{
constexpr int TitleFont = IDeviceDriver::CoverFont;
constexpr int BodyFont = IDeviceDriver::BodyFont;
constexpr int CompanyFont = IDeviceDriver::BodyBoldFont;
constexpr int LabelFont = IDeviceDriver::BodyBoldArialFont;
constexpr int HeadingFont = IDeviceDriver::SectionFont;
// The span of a cell that starts in column 0 and runs through column 4, the last one used here.
constexpr int WholeWidth = 5;
constexpr int CityLineText = 5163;

namespace Text
{
constexpr int Proposal = 4904;
constexpr int DatePrepared = 4881;
constexpr int Phone = 4899;
constexpr int Fax = 4886;
constexpr int Email = 4884;
constexpr int PreparedFor = 4901;
constexpr int ProjectId = 4903;
constexpr int Description = 4882;
constexpr int MilledMaterials = 4892;
constexpr int Item = 5118;
constexpr int Amount = 4879;
constexpr int Total = 4913;
constexpr int RoughLumber = 4905;
constexpr int DimLumber = 4883;
constexpr int SheetGoods = 4906;
constexpr int EdgeBanding = 14;
constexpr int SubTotal = 4908;
constexpr int OtherItems = 4894;
constexpr int Labor = 4890;
constexpr int IndirectCosts = 4888;
constexpr int Discount = 293;
constexpr int PriceExTax = 4902;
constexpr int ValidFor = 286;
constexpr int ValidUntil = 4914;
constexpr int Terms = 4911;
constexpr int SignatureAndDate = 290;
constexpr int PreparedBy = 4900;
constexpr int ApprovedBy = 289;
} // namespace Text

CString Proposal(int id)
{
    return ProposalOrPlainText(id, true);
}

CString MoneyText(const CMoney& amount)
{
    return amount.FormatText();
}

// Amounts are whole prices: the price (not the cost), the whole total (not a taxable share).
constexpr bool AsPrice = true;
constexpr int Whole = 0;
} // namespace

ProposalContentGenerator::ProposalContentGenerator(const GeneratorArgs& args, IPrintContentReceiver& engine,
                                                   ProposalSettings& settings)
    : ContentGeneratorBase(args, engine), m_settings(settings), m_widths(std::make_shared<std::vector<int>>())
{
    // The shares are weights, not widths, so they can be changed without having to add up to a
    // fixed number. Columns are rounded one by one, so their sum can miss the body width slightly:
    // three equal shares of 1000 would give 333 each, 999 together. The text rows share the one
    // vector filled here.
    const int sum = std::accumulate(std::begin(ColumnShares), std::end(ColumnShares), 0);
    const double width = m_args.body.Width();
    for (const int share : ColumnShares)
        m_widths->push_back(static_cast<int>(std::lround(width * share / sum)));
}

CString ProposalContentGenerator::SummaryMoneyText(const CMoney& amount)
{
    // Negative amounts are shown in parentheses instead of with a sign: minus 12.50 becomes the
    // text of 12.50 between "(" and ")". The sign is turned on a copy, so the caller's amount
    // stays as it is.
    if (amount.IsNonNegative())
        return MoneyText(amount);
    CMoney magnitude = amount;
    magnitude.m_cur.int64 = -magnitude.m_cur.int64;
    return L"(" + MoneyText(magnitude) + L")";
}

CString ProposalContentGenerator::CityLine(const ContactInfo& contact)
{
    // With all three parts missing the result is empty, which callers take as nothing to print;
    // otherwise the fixed characters of the text resource would appear alone. If only some are
    // missing, the resource is still filled in, with empty parts.
    if (contact.city.IsEmpty() && contact.state.IsEmpty() && contact.zip.IsEmpty())
        return {};
    CString line;
    // FormatMessage uses numbered inserts, so the text resource decides where each part goes: 1 is
    // the city, 2 the state, 3 the zip.
    line.FormatMessage(GetResourceText(CityLineText).GetString(), contact.city.GetString(),
                       contact.state.GetString(), contact.zip.GetString());
    return line;
}

// Columns that no cell names stay blank. A summary line, for example, starts its label in column 1
// with a span of 2 and its amount in column 4, leaving columns 0 and 3 empty.
void ProposalContentGenerator::AddCells(std::initializer_list<GenericGridCell> cells)
{
    auto row = MakeRow<GenericGridPrintRow>(m_current, m_widths);
    for (const GenericGridCell& cell : cells)
        row->AddCell(cell, Driver());
    AddRow(row);
}

void ProposalContentGenerator::AddBlankRow()
{
    AddCells({{0, L" ", BodyFont, 1, AlignLeft}});
}

void ProposalContentGenerator::AddRule()
{
    AddRow(MakeRow<GenericGridHorizontalRule>(m_current, Driver()));
}

void ProposalContentGenerator::AddHeading(int textId)
{
    // An id of 0 gives a blank line above the rule; AddClosing uses this to draw the line for
    // signatures.
    AddCells({{0, textId ? Proposal(textId) : CString(L" "), HeadingFont, 3, AlignLeft}});
    AddRule();
}

void ProposalContentGenerator::AddTextRow(const CString& text, int font)
{
    // An empty text adds no row, so missing details leave no gap in the block.
    if (!text.IsEmpty())
        AddCells({{0, text, font, 2, AlignLeft}});
}

void ProposalContentGenerator::AddPairedRow(const CString& left, const CString& right, int labelId)
{
    if (left.IsEmpty() && right.IsEmpty())
        return;
    // The label goes together with the right-hand value, so "Phone" is not printed without a
    // number. In the opposite case, a value but no left text, the row is printed with an empty
    // left cell.
    if (right.IsEmpty())
    {
        AddCells({{0, left, BodyFont, 2, AlignLeft}});
        return;
    }
    AddCells({{0, left, BodyFont, 2, AlignLeft},
              {2, Proposal(labelId), BodyFont, 1, AlignLeft},
              {3, right, BodyFont, 2, AlignLeft}});
}

void ProposalContentGenerator::AddItemLine(const CMoney& amount, const CString& label, bool skipIfZero)
{
    // Callers pass false for lines the user has chosen to include, which are then printed even at
    // zero.
    if (skipIfZero && amount == CMoney::Zero)
        return;
    AddCells({{1, label, BodyFont, 2, AlignLeft}, {3, MoneyText(amount), BodyFont, 1, AlignRight}});
}

void ProposalContentGenerator::AddSectionTotal(const CMoney& amount, int labelId)
{
    // The label also tells the style: SubTotal closes a section of single lines, so it gets the
    // bold label font and a blank row after it. Any other label is itself the one line of its
    // section.
    const bool subTotal = labelId == Text::SubTotal;
    // With MaterialsSubTotals the section totals go in the Amount column, 3, and the Total column,
    // 4, is left to the summary. With DetailedPrices the single lines already fill column 3, so
    // the sub-totals move to column 4.
    const int column = m_settings.detailLevel == ProposalSettings::MaterialsSubTotals ? 3 : 4;
    AddCells({{1, Proposal(labelId), subTotal ? LabelFont : BodyFont, 2, AlignLeft},
              {column, MoneyText(amount), BodyFont, 1, AlignRight}});
    if (subTotal)
        AddBlankRow();
}

void ProposalContentGenerator::AddSummaryLine(const CMoney& amount, const CString& label)
{
    AddCells({{1, label, BodyFont, 2, AlignLeft}, {4, SummaryMoneyText(amount), BodyFont, 1, AlignRight}});
}

void ProposalContentGenerator::Generate()
{
    AddTitle();
    AddCompany();
    AddLogo();
    AddCustomer();
    AddMilledMaterials();
    AddOtherItems();
    AddLabor();
    AddIndirectCosts();
    AddSummary();
    AddClosing();
}

void ProposalContentGenerator::AddTitle()
{
    // The height is the distance m_current.top moves while the two title rows are added. It is
    // taken before the margin row, so that the logo matches the title texts alone.
    const int top = m_current.top;
    AddCells({{0, Proposal(Text::Proposal), TitleFont, 2, AlignLeft}});
    AddCells({{0, Proposal(Text::DatePrepared) + L" " + m_settings.GetDateText(), BodyFont, 2, AlignLeft}});
    m_titleHeight = m_current.top - top;
    AddMarginRow();
}

void ProposalContentGenerator::AddCompany()
{
    const ContactInfo& company = m_settings.company;
    AddTextRow(company.name, CompanyFont);
    AddTextRow(company.contact, BodyFont);
    // Each left line shares a row with one contact detail. A row disappears only when both halves
    // are empty, so a company without an address still shows its phone number.
    AddPairedRow(company.address, company.phone, Text::Phone);
    AddPairedRow(CityLine(company), company.fax, Text::Fax);
    AddPairedRow(company.country, company.email, Text::Email);
    AddMarginRow();
}

void ProposalContentGenerator::AddLogo()
{
    if (m_settings.logoFile.IsEmpty())
        return;
    // Placed against the whole body area, not at m_current, so the logo sits in the top right
    // corner beside the title, whose cells take only columns 0 and 1. AddTitle must have run, or
    // the height would not be the title's.
    AddRow(MakeRow<ImageOverlayPrintRow>(m_args.body, m_settings.logoFile, Driver().Unscale(m_titleHeight),
                                         ImageOverlayPrintRow::TopRight));
}

void ProposalContentGenerator::AddCustomer()
{
    const ContactInfo& customer = m_settings.customer;
    const CString& projectId = m_settings.projectID;
    const CString& description = m_settings.description;
    // A project ID alone is enough to print this row, and the "prepared for" label then comes with
    // it.
    if (!customer.name.IsEmpty() || !customer.contact.IsEmpty() || !projectId.IsEmpty())
    {
        if (projectId.IsEmpty())
            AddCells({{0, Proposal(Text::PreparedFor), LabelFont, 2, AlignLeft}});
        else
            AddCells({{0, Proposal(Text::PreparedFor), LabelFont, 2, AlignLeft},
                      {2, Proposal(Text::ProjectId), BodyFont, 1, AlignLeft},
                      {3, projectId, BodyFont, 2, AlignLeft}});
    }
    AddTextRow(customer.contact, BodyFont);
    AddTextRow(customer.name, BodyFont);
    // Only the description's label goes here, beside the street address; its text follows in the
    // next row, under the label.
    if (!customer.address.IsEmpty() || !description.IsEmpty())
    {
        if (description.IsEmpty())
            AddCells({{0, customer.address, BodyFont, 2, AlignLeft}});
        else
            AddCells({{0, customer.address, BodyFont, 2, AlignLeft},
                      {2, Proposal(Text::Description), BodyFont, 1, AlignLeft}});
    }
    // City, country, phone, fax and e-mail are collected into one multi-line cell, so that they
    // can stand in a single row beside a description of several lines.
    CString address = CityLine(customer);
    const auto addLine = [&address](const CString& line) {
        if (line.IsEmpty())
            return;
        // The line break goes between lines only: without a city line, the country becomes the
        // first line with no empty one above it.
        if (!address.IsEmpty())
            address += L"\n";
        address += line;
    };
    addLine(customer.country);
    // Tested here because the label would make the line non-empty and get it past the check in
    // addLine.
    if (!customer.phone.IsEmpty())
        addLine(Proposal(Text::Phone) + L" " + customer.phone);
    if (!customer.fax.IsEmpty())
        addLine(Proposal(Text::Fax) + L" " + customer.fax);
    addLine(customer.email);
    if (!address.IsEmpty() || !description.IsEmpty())
        AddCells({{0, address, BodyFont, 2, AlignLeft}, {2, description, BodyFont, 3, AlignLeft}});
    AddMarginRow();
}

void ProposalContentGenerator::AddMilledMaterials()
{
    const std::uint32_t level = m_settings.detailLevel;
    // With DetailedPrices the heading names the first section, whose single lines follow. At the
    // other levels one table holds all the sections, so the heading is the general "Item".
    const int head = level == ProposalSettings::DetailedPrices ? Text::MilledMaterials : Text::Item;
    if (level == ProposalSettings::ProjectSubTotal)
        AddCells({{0, Proposal(head), HeadingFont, 3, AlignLeft},
                  {4, Proposal(Text::Total), LabelFont, 1, AlignRight}});
    else
        AddCells({{0, Proposal(head), HeadingFont, 3, AlignLeft},
                  {3, Proposal(Text::Amount), LabelFont, 1, AlignRight},
                  {4, Proposal(Text::Total), LabelFont, 1, AlignRight}});
    AddRule();
    if (level == ProposalSettings::DetailedPrices)
    {
        AddItemLine(m_settings.GetRoughLumberAmount(AsPrice, Whole), Proposal(Text::RoughLumber), true);
        AddItemLine(m_settings.GetDimLumberAmount(AsPrice, Whole), Proposal(Text::DimLumber), true);
        AddItemLine(m_settings.GetSheetGoodsAmount(AsPrice, Whole), Proposal(Text::SheetGoods), true);
        AddItemLine(m_settings.GetBandingAmount(AsPrice, Whole), Proposal(Text::EdgeBanding), true);
    }
    // Without single lines there is no section heading, so the total line carries the section's
    // name instead of "SubTotal". At ProjectSubTotal the amounts first appear in AddSummary.
    if (level != ProposalSettings::ProjectSubTotal)
        AddSectionTotal(m_settings.GetMilledMaterialsAmount(AsPrice, Whole),
                        level == ProposalSettings::DetailedPrices ? Text::SubTotal : Text::MilledMaterials);
}

void ProposalContentGenerator::AddOtherItems()
{
    const std::uint32_t level = m_settings.detailLevel;
    if (level == ProposalSettings::ProjectSubTotal)
        return;
    if (level == ProposalSettings::DetailedPrices)
    {
        AddHeading(Text::OtherItems);
        // The document, its bills and the non-milled bill may each be null; the section then
        // consists of its heading and the sub-total from the settings.
        IDoc* doc = m_settings.GetDocument();
        const auto bills = doc ? doc->GetBOM() : nullptr;
        if (const auto others = bills ? bills->GetNonMilledBOM() : nullptr)
            for (const auto& [category, costs] : others->GetCategoryCosts())
                if (costs)
                    AddItemLine(ProposalSettings::GetBOMAmount(AsPrice, Whole, *costs), category, true);
    }
    AddSectionTotal(m_settings.GetOtherItemsAmount(AsPrice, Whole),
                    level == ProposalSettings::DetailedPrices ? Text::SubTotal : Text::OtherItems);
}

void ProposalContentGenerator::AddLabor()
{
    const std::uint32_t level = m_settings.detailLevel;
    if (level == ProposalSettings::ProjectSubTotal)
        return;
    if (level == ProposalSettings::DetailedPrices)
    {
        AddHeading(Text::Labor);
        IDoc* doc = m_settings.GetDocument();
        const auto bills = doc ? doc->GetBOM() : nullptr;
        // The same row number picks the name from the labor bill and the amount from the settings,
        // so both must keep the labor lines in the same order. Rows without an item are passed
        // over.
        if (const auto labor = bills ? bills->GetLaborBOM() : nullptr)
            for (size_t row = 0; row < labor->GetCount(); ++row)
                if (const auto item = labor->GetItemAt(row))
                    AddItemLine(m_settings.GetLaborLineAmount(row, AsPrice, Whole), item->GetLaborTypeName(),
                                true);
    }
    AddSectionTotal(m_settings.GetLaborAmount(AsPrice, Whole),
                    level == ProposalSettings::DetailedPrices ? Text::SubTotal : Text::Labor);
}

void ProposalContentGenerator::AddIndirectCosts()
{
    // Has to stay ahead of the early return: at ProjectSubTotal this section prints nothing, but
    // AddSummary reads its totals right after it.
    m_settings.RecalculateIndirectCosts();
    const std::uint32_t level = m_settings.detailLevel;
    if (level == ProposalSettings::ProjectSubTotal)
        return;
    if (level == ProposalSettings::DetailedPrices)
    {
        AddHeading(Text::IndirectCosts);
        // Included lines are printed even when their amount is zero, unlike the material and labor
        // lines.
        if (m_settings.IncludeOverhead())
            AddItemLine(m_settings.GetOverhead().GetAmount(), m_settings.GetOverheadLabel(true), false);
        if (m_settings.IncludeContingency())
            AddItemLine(m_settings.GetContingency().GetAmount(), m_settings.GetContingencyLabel(true), false);
        if (m_settings.IncludeProfit())
            AddItemLine(m_settings.GetProfit().GetAmount(), m_settings.GetProfitLabel(true), false);
        AddSectionTotal(m_settings.GetIndirectTotal(Whole), Text::SubTotal);
        return;
    }
    AddSectionTotal(m_settings.GetIndirectTotal(Whole), Text::IndirectCosts);
    // AddSectionTotal adds a blank row only after a SubTotal label, so here the gap before the
    // summary has to be added by hand.
    AddBlankRow();
}

void ProposalContentGenerator::AddSummary()
{
    // With DetailedPrices each section has already closed with its own sub-total.
    if (m_settings.detailLevel != ProposalSettings::DetailedPrices)
        AddSummaryLine(m_settings.GetSubTotal(), Proposal(Text::SubTotal));
    if (m_settings.discount.applied)
        AddSummaryLine(m_settings.GetDiscountAmount(),
                       Proposal(Text::Discount) + L": " + m_settings.discount.GetDescription());
    if (m_settings.IncludeShipping())
        AddSummaryLine(m_settings.shipping.GetAmount(), m_settings.GetShippingLabel(true));
    AddSummaryLine(m_settings.GetAmountExTax(), Proposal(Text::PriceExTax));
    if (m_settings.includeTax1)
        AddSummaryLine(m_settings.GetTax1Amount(), m_settings.GetTax1Label());
    if (m_settings.includeTax2)
        AddSummaryLine(m_settings.GetTax2Amount(), m_settings.GetTax2Label());
    AddBlankRow();
    AddHeading(Text::Total);
    // The heading just above already says "Total", so the label is left blank.
    AddSummaryLine(m_settings.GetTotal(), L" ");
    AddMarginRow();
}

void ProposalContentGenerator::AddClosing()
{
    // The settings tell whether the validity text is a period or an end date, and the words in
    // front change to suit.
    if (!m_settings.validity.IsEmpty())
        AddCells({{0,
                   Proposal(m_settings.IsValidityPeriod() ? Text::ValidFor : Text::ValidUntil) + L" " +
                       m_settings.validity,
                   BodyFont, WholeWidth, AlignLeft}});
    if (!m_settings.terms.IsEmpty())
        AddCells({{0, Proposal(Text::Terms) + L" " + m_settings.terms, BodyFont, WholeWidth, AlignLeft}});
    if (!m_settings.includeSignature)
        return;
    // Two blank rows set the signature block apart from the terms.
    AddBlankRow();
    AddBlankRow();
    AddCells({{1, Proposal(Text::SignatureAndDate), BodyFont, 1, AlignLeft},
              {2, Proposal(Text::PreparedBy), BodyFont, 2, AlignLeft},
              {4, Proposal(Text::ApprovedBy), BodyFont, 1, AlignLeft}});
    AddBlankRow();
    // The blank row and the blank heading leave room to sign, and the heading's rule is the line
    // to sign on.
    AddHeading(0);
}
} // namespace Printing
