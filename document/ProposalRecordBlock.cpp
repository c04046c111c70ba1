/*
 * Reads and writes the proposal part of a project file, with the same functions serving both
 * directions. The order of the calls is the file format, so moving, adding or dropping one makes
 * existing files unreadable unless a new version guards it. Serialize settles the version first,
 * and the nested blocks then check version numbers of their own.
 */
#include "document/ProposalRecordBlock.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceBase.h"

namespace
{
constexpr int ContactVersion = 1;
constexpr int CostBasisVersion = 0;
constexpr int PercentVersion = 0;
constexpr int DiscountVersion = 1;

// Every block's version is compared as an unsigned number against its own range.
unsigned ReadVersion(ArchiveWrapper& ar, unsigned newest)
{
    int version = 0;
    ar.ReadInt(version);
    // A stored -1 becomes 4294967295 here and is rejected along with versions that are too new.
    if (static_cast<unsigned>(version) > newest)
        ThrowBadSchema(ar);
    return static_cast<unsigned>(version);
}

// For blocks that have a single readable version.
void Exactly(ArchiveWrapper& ar, int expected)
{
    int version = 0;
    ar.ReadInt(version);
    if (version != expected)
        ThrowBadSchema(ar);
}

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

void Money(ArchiveWrapper& ar, COleCurrency& value)
{
    if (ar.IsStoring())
        ar.WriteCurrency(value);
    else
        ar.ReadCurrency(value);
}

void ContactBlock(ArchiveWrapper& ar, ProposalRecordBlock::Contact& c)
{
    unsigned version = ContactVersion;
    if (ar.IsStoring())
        ar.WriteInt(ContactVersion);
    else
        version = ReadVersion(ar, ContactVersion);
    // The order of this list is the order of the texts in the file.
    for (CString* text :
         {&c.name, &c.address, &c.city, &c.state, &c.zip, &c.country, &c.phone, &c.fax, &c.email})
        Text(ar, *text);
    // Version 0 ends before the contact person, and the member then keeps the value it had.
    if (version >= 1)
        Text(ar, c.contact);
}

void PercentBlock(ArchiveWrapper& ar, ProposalRecordBlock::Percent& p)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(PercentVersion).WriteFloat(p.fraction).WriteInt(p.decimals);
        return;
    }
    Exactly(ar, PercentVersion);
    ar.ReadFloat(p.fraction).ReadInt(p.decimals);
}

void CostBasisBlock(ArchiveWrapper& ar, ProposalRecordBlock::CostBasis& c)
{
    if (ar.IsStoring())
        ar.WriteInt(CostBasisVersion).WriteUnsigned(c.type);
    else
    {
        Exactly(ar, CostBasisVersion);
        ar.ReadUnsigned(c.type);
    }
    Money(ar, c.value);
    Money(ar, c.amount);
    Flag(ar, c.amountValid);
    PercentBlock(ar, c.rate);
}

void DiscountBlock(ArchiveWrapper& ar, ProposalRecordBlock::Discount& d)
{
    if (ar.IsStoring())
        ar.WriteInt(DiscountVersion);
    else
        Exactly(ar, DiscountVersion);
    Flag(ar, d.applied);
    Flag(ar, d.fixedAmount);
    Money(ar, d.amount);
    PercentBlock(ar, d.rate);
}
} // namespace

void ProposalRecordBlock::Serialize(ArchiveWrapper& ar)
{
    // Stays at the newest version when storing, so the branches for older versions below run only
    // on reading.
    unsigned version = Version;
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        version = ReadVersion(ar, Version);
    Flag(ar, allowChangesIfLocked);
    Flag(ar, useCurrentDate);
    Text(ar, proposalDate);
    Text(ar, validity);
    Text(ar, projectId);
    // Version 0 keeps the preparer as a text of its own. It must be read at this place to stay in
    // step with the file, and waits here until the company block has been read.
    CString preparedBy;
    if (version == 0)
        Text(ar, preparedBy);
    Text(ar, description);
    Text(ar, terms);
    // Version 0 has a yes/no flag where later versions store a level: set gives level 1, clear
    // gives 0.
    bool detailed = false;
    if (version == 0)
        Flag(ar, detailed);
    Flag(ar, includeMarkups);
    if (version > 0)
    {
        Flag(ar, validityIsPeriod);
        Flag(ar, includeSignature);
        if (ar.IsStoring())
            ar.WriteUnsigned(detailLevel);
        else
            ar.ReadUnsigned(detailLevel);
    }
    else
        detailLevel = detailed ? 1 : 0;
    ContactBlock(ar, customer);
    if (version == Version)
        Text(ar, language);
    else if (ResourceBase* resources = GetResourceProvider())
        language = resources->GetLanguage(); // the program's display language
    else
        language.Empty();
    Text(ar, logoFile);
    ContactBlock(ar, company);
    // Must follow the company's ContactBlock, which could otherwise overwrite the name.
    if (version == 0)
        company.contact = preparedBy;
    for (bool* flag : {&allowPricingChangesIfLocked, &shippingTaxable1, &shippingTaxable2, &includeOverhead,
                       &includeContingency, &includeProfit})
        Flag(ar, *flag);
    // These four go in file order; whether shipping is charged has no place in the record.
    for (CostBasis* basis : {&overhead, &contingency, &profit, &shipping})
        CostBasisBlock(ar, *basis);
    Flag(ar, includeTax1);
    Text(ar, tax1Name);
    Flag(ar, includeTax2);
    Text(ar, tax2Name);
    Flag(ar, tax2OnTax1);
    Flag(ar, tax1OnIndirect);
    Flag(ar, tax2OnIndirect);
    PercentBlock(ar, tax1Rate);
    PercentBlock(ar, tax2Rate);
    // Version 0 ends before the discount, which is then left as it was.
    if (version > 0)
        DiscountBlock(ar, discount);
}
