/*
 * Builds the line texts of the indirect costs, shipping and the taxes, by joining a name with the
 * description of its basis or with its rate.
 */
#include "document/ProposalSettings.h"
#include "document/ProposalTextIds.h"

CString ProposalSettings::CostLabel(int lineId, int plainId, const CostBasis& basis,
                                    bool proposalLanguage) const
{
    // The language flag picks the text id and is also passed to the basis, so that both halves of
    // the line come out in the same language.
    return ProposalOrPlainText(proposalLanguage ? lineId : plainId, proposalLanguage) + L" " +
           basis.GetDescription(proposalLanguage);
}

CString ProposalSettings::GetOverheadLabel(bool proposalLanguage) const
{
    return CostLabel(ProposalTextIds::OverheadLine, ProposalTextIds::Overhead, overhead, proposalLanguage);
}

CString ProposalSettings::GetContingencyLabel(bool proposalLanguage) const
{
    return CostLabel(ProposalTextIds::ContingencyLine, ProposalTextIds::Contingency, contingency,
                     proposalLanguage);
}

CString ProposalSettings::GetProfitLabel(bool proposalLanguage) const
{
    return CostLabel(ProposalTextIds::ProfitLine, ProposalTextIds::Profit, profit, proposalLanguage);
}

CString ProposalSettings::GetShippingLabel(bool proposalLanguage) const
{
    // Shipping uses one text id for both cases.
    return CostLabel(ProposalTextIds::ShippingLine, ProposalTextIds::ShippingLine, shipping,
                     proposalLanguage);
}

CString ProposalSettings::GetTax1Label() const
{
    // A tax that is not charged has an empty label.
    return includeTax1 ? tax1Name + L" (" + tax1Rate.FormatText(true) + L")" : CString();
}

CString ProposalSettings::GetTax2Label() const
{
    return includeTax2 ? tax2Name + L" (" + tax2Rate.FormatText(true) + L")" : CString();
}
