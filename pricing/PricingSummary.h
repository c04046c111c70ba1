#pragma once

#include "platform/core/CString.h"

#include <array>
#include <vector>

class ProposalSettings;

// The lines of the Pricing tab's summary, from the materials to the price including taxes, as
// texts of the six logical columns: the item, then cost, markup, percent markup, price and
// percent of the price excluding taxes.
struct PricingSummaryRow
{
    enum Kind
    {
        Blank,
        Heading,  // flush left, bold and shaded
        Item,     // indented, plain
        SubTotal, // indented "Sub-total" with a rule over its values
        Plain,    // flush left, plain and unshaded
    };
    enum Column
    {
        ItemColumn = 0,
        CostColumn,
        MarkupColumn,
        PctMarkupColumn,
        PriceColumn,
        PctTotalColumn,
        ColumnCount,
    };

    Kind kind = Blank;
    std::array<CString, ColumnCount> texts;
};

// Works out the indirect costs first; a settings record without a document gives zero amounts.
std::vector<PricingSummaryRow> BuildPricingSummary(ProposalSettings& settings);
