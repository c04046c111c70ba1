/*
 * Declares a plain-data copy of the proposal settings that passes through an archive in either
 * direction. Its nested structs mirror the sub-blocks of the file and compare member by member,
 * and Serialize fills or writes them in the file's order, which differs in places from the order
 * of declaration.
 */
#pragma once

#include "document/IProposalBlock.h"
#include "platform/core/COleCurrency.h"
#include "platform/core/CString.h"

// The proposal settings as the project file holds them, kept field for field so that a project keeps
// its proposal until the proposals supply their own record. Reads versions 0 to 2, writes version 2.
class ProposalRecordBlock : public IProposalBlock
{
public:
    // Raising this also moves the test that decides whether the language is read from the file.
    static constexpr int Version = 2;

    struct Contact
    {
        CString name, address, city, state, zip, country, phone, fax, email, contact;
        bool operator==(const Contact&) const = default;
    };
    struct Percent
    {
        float fraction = 0;
        int decimals = 0;
        bool operator==(const Percent&) const = default;
    };
    struct CostBasis
    {
        // Kept as the raw number from the file, without a range check.
        unsigned type = 0;
        COleCurrency value;
        COleCurrency amount;
        // Carried along with the amount; nothing in this block recomputes either.
        bool amountValid = false;
        Percent rate;
        bool operator==(const CostBasis&) const = default;
    };
    struct Discount
    {
        bool applied = false;
        bool fixedAmount = false;
        COleCurrency amount;
        Percent rate;
        bool operator==(const Discount&) const = default;
    };

    void Serialize(ArchiveWrapper& ar) override;

    bool allowChangesIfLocked = false;
    bool useCurrentDate = true;
    CString proposalDate, validity, projectId, description, terms;
    bool includeMarkups = false;
    bool validityIsPeriod = false;
    bool includeSignature = false;
    // Files of version 0 can give only 0 or 1.
    unsigned detailLevel = 0;
    Contact customer;
    CString language;
    CString logoFile;
    Contact company;
    bool allowPricingChangesIfLocked = false;
    bool shippingTaxable1 = false;
    bool shippingTaxable2 = false;
    bool includeOverhead = false;
    bool includeContingency = false;
    bool includeProfit = false;
    CostBasis overhead, contingency, profit, shipping;
    bool includeTax1 = false;
    CString tax1Name;
    bool includeTax2 = false;
    CString tax2Name;
    bool tax2OnTax1 = false;
    bool tax1OnIndirect = false;
    bool tax2OnIndirect = false;
    Percent tax1Rate, tax2Rate;
    Discount discount;
};
