/*
 * Builds the rows of the price summary as finished text, section by section, from the proposal
 * settings and the bills of their document. The indirect costs are recalculated first, because the
 * amount excluding taxes then becomes the builder's fixed base for the percent-of-total column.
 * Each section appends rows through the builder and fills their cells at once, and at the end the
 * rows are moved out to the caller. Sub-totals and totals come from the settings and are not added
 * up from the rows above them.
 */
#include "pricing/PricingSummary.h"

#include "commands/IDoc.h"
#include "document/ProposalSettings.h"
#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "reports/BOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"
#include "reports/MaterialBOMBase.h"
#include "reports/NamedLaborBOM.h"
#include "reports/NonMilledBOM.h"

namespace
{
constexpr const wchar_t* ItemIndent = L"    ";
constexpr double WholePercent = 100.0;
constexpr int WholePercentDecimals = 1;

namespace TextId
{
constexpr int MilledMaterials = 5133;
constexpr int RoughLumber = 5134;
constexpr int DimLumber = 5135;
constexpr int SheetGoods = 5136;
constexpr int OtherItems = 5137;
constexpr int Banding = 5138;
constexpr int SubTotal = 5139;
constexpr int TotalMaterials = 5140;
constexpr int Labor = 5141;
constexpr int MaterialsAndLabor = 5142;
constexpr int IndirectCosts = 5143;
constexpr int Discount = 293;
constexpr int PriceExTax = 5148;
constexpr int PriceIncTax = 5149;
} // namespace TextId

using Row = PricingSummaryRow;

class Builder
{
public:
    explicit Builder(const CMoney& base) : m_base(base) {}

    // The returned reference points into the growing vector, so it holds only until the next row
    // is added. Fill a row completely before calling Add, Blank, Heading or SubTotal again. The
    // indent of items and sub-totals is part of the label text, so the grid needs no indent of its
    // own for them.
    Row& Add(Row::Kind kind, const CString& label)
    {
        Row& row = m_rows.emplace_back();
        row.kind = kind;
        row.texts[Row::ItemColumn] = kind == Row::Item || kind == Row::SubTotal ? ItemIndent + label : label;
        return row;
    }
    // A default row has the kind Blank and six empty texts.
    void Blank() { m_rows.emplace_back(); }
    Row& Heading(int textId) { return Add(Row::Heading, GetResourceText(textId)); }
    Row& SubTotal() { return Add(Row::SubTotal, GetResourceText(TextId::SubTotal)); }

    // Cost, markup, percent markup, price and percent of the base.
    void CostPrice(Row& row, const CMoney& cost, const CMoney& price) const
    {
        // The percent markup is measured against the cost, not the price: cost 80 and price 100
        // give a markup of 20, which is 25 percent.
        const CMoney markup(price - cost);
        row.texts[Row::CostColumn] = cost.FormatText();
        row.texts[Row::MarkupColumn] = markup.FormatText();
        row.texts[Row::PctMarkupColumn] = markup.PercentOf(cost);
        Price(row, price);
    }
    void CostPrice(Row& row, const CostPriceDTO& totals) const { CostPrice(row, totals.Cost, totals.Price); }
    // Used directly for rows that have no cost, which leaves their cost and both markup cells
    // empty.
    void Price(Row& row, const CMoney& price) const
    {
        row.texts[Row::PriceColumn] = price.FormatText();
        row.texts[Row::PctTotalColumn] = price.PercentOf(m_base);
    }

    // Leaves the builder without its rows, so it must be the last call.
    std::vector<Row> Take() { return std::move(m_rows); }

private:
    CMoney m_base;
    std::vector<Row> m_rows;
};

// Names for the bare arguments of the amount getters, so that each pair of calls below reads as
// cost first, then price.
constexpr bool Cost = false;
constexpr bool AsPrice = true;
constexpr int Whole = 0;
} // namespace

std::vector<PricingSummaryRow> BuildPricingSummary(ProposalSettings& s)
{
    // Must stay ahead of the builder, which keeps its own copy of the amount excluding taxes and
    // would not see a later recalculation.
    s.RecalculateIndirectCosts();
    Builder b(s.GetAmountExTax());
    // Null when the settings have no document. The sections that list bill entries then have no
    // item rows, but keep their heading and sub-total.
    const std::shared_ptr<BOM> bills = s.GetDocument() ? s.GetDocument()->GetBOM() : nullptr;

    b.Heading(TextId::MilledMaterials);
    b.CostPrice(b.Add(Row::Item, GetResourceText(TextId::RoughLumber)), s.GetRoughLumberAmount(Cost, Whole),
                s.GetRoughLumberAmount(AsPrice, Whole));
    b.CostPrice(b.Add(Row::Item, GetResourceText(TextId::DimLumber)), s.GetDimLumberAmount(Cost, Whole),
                s.GetDimLumberAmount(AsPrice, Whole));
    b.CostPrice(b.Add(Row::Item, GetResourceText(TextId::SheetGoods)), s.GetSheetGoodsAmount(Cost, Whole),
                s.GetSheetGoodsAmount(AsPrice, Whole));
    b.CostPrice(b.Add(Row::Item, GetResourceText(TextId::Banding)), s.GetBandingAmount(Cost, Whole),
                s.GetBandingAmount(AsPrice, Whole));
    b.CostPrice(b.SubTotal(), s.GetMilledMaterialsAmount(Cost, Whole),
                s.GetMilledMaterialsAmount(AsPrice, Whole));

    b.Blank();
    b.Heading(TextId::OtherItems);
    // A category without totals gets no row.
    if (bills && bills->GetNonMilledBOM())
        for (const auto& [category, totals] : bills->GetNonMilledBOM()->GetCategoryCosts())
            if (totals)
                b.CostPrice(b.Add(Row::Item, category), *totals);
    b.CostPrice(b.SubTotal(), s.GetOtherItemsAmount(Cost, Whole), s.GetOtherItemsAmount(AsPrice, Whole));

    b.Blank();
    b.CostPrice(b.Heading(TextId::TotalMaterials), s.GetMaterialsAmount(Cost, Whole),
                s.GetMaterialsAmount(AsPrice, Whole));

    b.Blank();
    b.Heading(TextId::Labor);
    if (bills && bills->GetLaborBOM())
    {
        // Entries that are null or have no cost and price are passed over, so the rows can be
        // fewer than GetCount.
        const auto labor = bills->GetLaborBOM();
        for (size_t row = 0; row < labor->GetCount(); ++row)
            if (const auto entry = labor->GetItemAt(row); entry && entry->GetCostPrice())
                b.CostPrice(b.Add(Row::Item, entry->GetLaborTypeName()), *entry->GetCostPrice());
    }
    b.CostPrice(b.SubTotal(), s.GetLaborAmount(Cost, Whole), s.GetLaborAmount(AsPrice, Whole));

    b.Blank();
    // There is no single getter for this pair, so materials and labor are added here, once as cost
    // and once as price.
    b.CostPrice(b.Heading(TextId::MaterialsAndLabor),
                CMoney(s.GetMaterialsAmount(Cost, Whole) + s.GetLaborAmount(Cost, Whole)),
                CMoney(s.GetMaterialsAmount(AsPrice, Whole) + s.GetLaborAmount(AsPrice, Whole)));

    b.Blank();
    b.Heading(TextId::IndirectCosts);
    constexpr bool PlainTexts = false;
    // Each indirect cost has a row only when it is included, while the sub-total below them is
    // written in any case.
    if (s.IncludeOverhead())
        b.Price(b.Add(Row::Item, s.GetOverheadLabel(PlainTexts)), s.GetOverhead().GetAmount());
    if (s.IncludeContingency())
        b.Price(b.Add(Row::Item, s.GetContingencyLabel(PlainTexts)), s.GetContingency().GetAmount());
    if (s.IncludeProfit())
        b.Price(b.Add(Row::Item, s.GetProfitLabel(PlainTexts)), s.GetProfit().GetAmount());
    b.Price(b.SubTotal(), s.GetIndirectTotal(Whole));

    if (s.discount.applied)
    {
        b.Blank();
        const CMoney discount = s.GetDiscountAmount();
        Row& row = b.Add(Row::Plain, GetResourceText(TextId::Discount) + L": " + s.discount.GetDescription());
        // Price fills both the price and the percent cell, so the price text has to be replaced
        // after it. A discount formatted as 150.00 then shows as (150.00), while its percentage
        // stays without parentheses.
        b.Price(row, discount);
        row.texts[Row::PriceColumn] = L"(" + discount.FormatText() + L")";
    }
    if (s.IncludeShipping())
    {
        b.Blank();
        Row& row = b.Add(Row::Plain, s.GetShippingLabel(PlainTexts));
        // The same order as for the discount: the percentage comes from the amount, then the price
        // cell takes the shipping's own value text.
        b.Price(row, s.shipping.GetAmount());
        row.texts[Row::PriceColumn] = s.shipping.GetValueText();
    }

    b.Blank();
    Row& exTax = b.Heading(TextId::PriceExTax);
    // This amount is the base of the percent column, so its share is written as a constant 100
    // with one decimal instead of being computed.
    exTax.texts[Row::PriceColumn] = s.GetAmountExTax().FormatText();
    exTax.texts[Row::PctTotalColumn] = FormatPercent(WholePercent, WholePercentDecimals);

    // One blank row precedes the taxes whether one or both apply. Their percent cells stay empty,
    // as does that of the final price, because the column measures shares of the price before
    // taxes.
    if (s.includeTax1 || s.includeTax2)
    {
        b.Blank();
        if (s.includeTax1)
            b.Add(Row::Plain, s.GetTax1Label()).texts[Row::PriceColumn] = s.GetTax1Amount().FormatText();
        if (s.includeTax2)
            b.Add(Row::Plain, s.GetTax2Label()).texts[Row::PriceColumn] = s.GetTax2Amount().FormatText();
    }

    b.Blank();
    b.Heading(TextId::PriceIncTax).texts[Row::PriceColumn] = s.GetTotal().FormatText();
    return b.Take();
}
