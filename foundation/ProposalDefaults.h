#pragma once

#include "platform/core/CString.h"

// The values of a proposal's settings that new proposals take as defaults
// (section "Proposal" of the preferences). The proposal settings record of the
// printing layer converts itself to this record when it saves its defaults.
struct ProposalCostBasisDefaults
{
    int type = 0;
    double rate = 0.0; // the amount, or the fraction for the percent types
    int decimals = 0;
};

struct ProposalDefaults
{
    CString language;

    // General and company part.
    bool useCurrentDate = true;
    CString terms;
    bool validityIsPeriod = false;
    CString validity;
    bool allowChangesIfLocked = false;
    int detailLevel = 0;
    bool includeSignature = false;
    CString companyName;
    CString preparedBy;
    CString companyAddress;
    CString companyCity;
    CString companyState;
    CString companyZip;
    CString companyCountry;
    CString companyPhone;
    CString companyFax;
    CString companyEmail;
    CString logoFile;

    // Pricing part.
    bool allowPricingChangesIfLocked = false;
    bool includeMarkups = true;
    bool includeOverhead = true;
    bool includeContingency = true;
    bool includeProfit = true;
    bool includeShipping = true;
    ProposalCostBasisDefaults overhead;
    ProposalCostBasisDefaults contingency;
    ProposalCostBasisDefaults profit;
    ProposalCostBasisDefaults shipping; // its decimals are not kept
    bool shippingTaxable1 = false;
    bool shippingTaxable2 = false;
    bool includeTax1 = true;
    CString tax1Name;
    double tax1Rate = 0.0;
    int tax1Decimals = 0;
    bool includeTax2 = false;
    CString tax2Name;
    double tax2Rate = 0.0;
    int tax2Decimals = 0;
    bool tax2OnTax1 = false;
    bool tax1OnIndirect = true;
    bool tax2OnIndirect = true;
    bool discountApplied = false;
    bool discountFixed = true;
    double discountAmount = 0.0;
    double discountPercent = 0.0;
    int discountDecimals = 0;
};
