/*
 * Loads and saves the proposal settings through one routine, so the order of its calls is the
 * layout of the data. A leading version number decides which fields are present. Data from before
 * FirstWithDetails holds two values with no field of their own, which are read into locals and
 * converted afterwards. A call added, moved or made conditional for one direction only would shift
 * the fields that follow it.
 */
#include "document/ProposalSettings.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceBase.h"

namespace
{
// The first version with the validity, signature and detail fields and the discount.
constexpr unsigned FirstWithDetails = 1;

void Text(ArchiveWrapper& ar, CString& text)
{
    if (ar.IsStoring())
        ar.WriteString(text);
    else
        ar.ReadString(text);
}

void Flag(ArchiveWrapper& ar, bool& value)
{
    if (ar.IsStoring())
        ar.WriteBool(value);
    else
        ar.ReadBool(value);
}
} // namespace

void ProposalSettings::Serialize(ArchiveWrapper& ar)
{
    unsigned version = Version;
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
    {
        int stored = 0;
        ar.ReadInt(stored);
        // A negative number becomes a very large unsigned one (-1 turns into 4294967295 with 32
        // bits), so the single comparison below refuses it together with versions newer than
        // Version.
        version = static_cast<unsigned>(stored);
        if (version > Version)
            ThrowBadSchema(ar);
    }
    Flag(ar, allowChangesIfLocked);
    Flag(ar, useCurrentDate);
    Text(ar, proposalDate);
    Text(ar, validity);
    Text(ar, projectID);
    CString preparedBy; // the oldest files keep the company's contact here
    if (version < FirstWithDetails)
        Text(ar, preparedBy);
    Text(ar, description);
    Text(ar, terms);
    bool detailed = false;
    // Older data has a yes/no here in place of a level. It is turned into detailLevel below: true
    // gives MaterialsSubTotals, false gives DetailedPrices.
    if (version < FirstWithDetails)
        Flag(ar, detailed);
    Flag(ar, includeMarkups);
    if (version >= FirstWithDetails)
    {
        Flag(ar, validityIsPeriod);
        Flag(ar, includeSignature);
        if (ar.IsStoring())
            ar.WriteUnsigned(detailLevel);
        else
            ar.ReadUnsigned(detailLevel);
    }
    else
        detailLevel = detailed ? MaterialsSubTotals : DetailedPrices;
    customer.Serialize(ar);
    // For an earlier version the language comes from the resource provider. Without a provider the
    // field keeps the value it had before loading.
    if (version == Version)
        Text(ar, language);
    else if (ResourceBase* resources = GetResourceProvider())
        language = resources->GetLanguage();
    Text(ar, logoFile);
    company.Serialize(ar);
    // Assigned only after company.Serialize, so that loading the company cannot overwrite the
    // contact read earlier.
    if (version < FirstWithDetails)
        company.contact = preparedBy;
    for (bool* flag : {&allowPricingChangesIfLocked, &shippingTaxable1, &shippingTaxable2, &includeOverhead,
                       &includeContingency, &includeProfit})
        Flag(ar, *flag);
    for (CostBasis* basis : {&overhead, &contingency, &profit, &shipping})
        basis->Serialize(ar);
    Flag(ar, includeTax1);
    Text(ar, tax1Name);
    Flag(ar, includeTax2);
    Text(ar, tax2Name);
    Flag(ar, tax2OnTax1);
    Flag(ar, tax1OnIndirect);
    Flag(ar, tax2OnIndirect);
    tax1Rate.Serialize(ar);
    tax2Rate.Serialize(ar);
    if (version >= FirstWithDetails)
        discount.Serialize(ar);
}
