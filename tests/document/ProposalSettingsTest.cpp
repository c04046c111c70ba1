/*
 * Checks how a proposal record is stored, read in its versions 0 to 2, refused when damaged, and
 * filled from the preferences. A new record takes its defaults while it is constructed, so a
 * preference set before Read decides the fields that the bytes do not hold. The small builders
 * Contact, Percent and Basis each write one nested block with its own version word, and Written
 * joins them into a complete record. One test reads these records; another swaps single blocks for
 * ones with an unknown version.
 */
#include "document/ProposalSettings.h"
#include "document/ParsePercentText.h"

#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
constexpr int WholeFile = 15;

Bytes Stored(ProposalSettings& settings)
{
    return Store([&](ArchiveWrapper& ar) { settings.Serialize(ar); });
}

ProposalSettings Read(const Bytes& bytes, bool* allUsed = nullptr)
{
    // Constructed from the preferences in force at this moment. Serialize then overwrites the
    // stored fields only, so what a version lacks keeps this starting value.
    ProposalSettings back;
    Load(
        bytes, WholeFile, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, allUsed);
    return back;
}

// The preferences every test reads its defaults from, removed at its end.
class ProposalPrefs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    FakePrefs* prefs = nullptr;
};

// A version 0 block ends after the name and eight more texts; version 1 adds the contact person.
// Any higher number gets the version 1 layout, so that a test can change the version without
// moving the bytes behind it.
Builder Contact(int version, const std::wstring& name, const std::wstring& contact)
{
    Builder b;
    b.Int(version).Str(name);
    for (int i = 0; i < 8; ++i)
        b.Str(L"");
    if (version >= 1)
        b.Str(contact);
    return b;
}

Builder Percent(float fraction, int decimals)
{
    return Builder().Int(0).Float(fraction).Int(decimals);
}

// Money is stored as a whole number of ten-thousandths: 1200000 is 120.00 and 123456 is 12.3456.
// Whatever the type, the block ends with a percentage, here 10%.
Builder Basis(unsigned type, int64_t value, int64_t amount, bool valid)
{
    return Builder().Int(0).UInt(type).Money(value).Money(amount).Bool(valid).Append(Percent(0.1f, 0));
}

// A record of the given version as an older program wrote it, field by field.
Bytes Written(int version)
{
    Builder b;
    b.Int(version).Bool(true).Bool(false).Str(L"Mar 3").Str(L"30 days").Str(L"J-17");
    // Only version 0 has this text. Its company block has no contact person, and the reader puts
    // the text there instead.
    if (version == 0)
        b.Str(L"Bo Prepared");
    b.Str(L"Kitchen").Str(L"Net 30");
    if (version == 0)
        b.Bool(true); // detailed
    b.Bool(true);     // markups
    // From version 1 a detail level, here 2, replaces the single detail flag that version 0 keeps
    // further up.
    if (version >= 1)
        b.Bool(true).Bool(true).UInt(2);
    b.Append(Contact(1, L"Ada", L"Ada L."));
    // The language sits between the customer and the logo, and only in version 2. Writing it for
    // an older version would shift all the fields after it.
    if (version == 2)
        b.Str(L"Deutsch");
    b.Str(L"logo.png").Append(Contact(version == 0 ? 0 : 1, L"Shop", L"Bo"));
    for (int i = 0; i < 6; ++i)
        b.Bool(i % 2 == 0);
    b.Append(Basis(0, 1200000, 1200000, true))
        .Append(Basis(1, 0, 123456, false))
        .Append(Basis(3, 0, 0, false))
        .Append(Basis(5, 0, 0, true));
    b.Bool(true).Str(L"GST").Bool(false).Str(L"PST").Bool(true).Bool(false).Bool(true);
    b.Append(Percent(0.05f, 0)).Append(Percent(0.075f, 1));
    // The discount came with version 1 and has a block version of its own, 1. A version 0 record
    // ends with the two tax rates.
    if (version >= 1)
        b.Int(1).Bool(true).Bool(false).Money(0).Append(Percent(0.02f, 0));
    return b.Get();
}
} // namespace

TEST_F(ProposalPrefs, RoundTripsEveryStoredFieldAndKeepsShippingOnOff)
{
    ProposalSettings settings;
    settings.projectID = L"J-17";
    settings.terms = L"Net 30";
    settings.detailLevel = ProposalSettings::ProjectSubTotal;
    settings.customer.name = L"Ada";
    settings.company.contact = L"Bo";
    settings.language = L"English";
    ASSERT_TRUE(settings.overhead.SetFixedAmount(L"120.00"));
    ASSERT_TRUE(settings.profit.SetPercentOfLabor(L"7,5"));
    // Set by hand, because no document is there to compute the percentage from. The amount must
    // come back as stored although it is not marked valid.
    settings.profit.amount = CMoney(12.3456);
    settings.tax2Rate = PercentValue(0.075f, 1);
    settings.discount.SetApplied(true);
    settings.includeShipping = false;
    const Bytes stored = Stored(settings);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), Builder().Int(2).Get());

    // Set after storing, so the record that is read starts with shipping on while the stored one
    // had it off. The two differ in this flag, which shows whether the bytes carry it.
    prefs->switches[PrefId::ProposalIncludeShipping] = true;
    bool allUsed = false;
    ProposalSettings back = Read(stored, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(back.projectID, settings.projectID);
    EXPECT_EQ(back.customer, settings.customer);
    EXPECT_EQ(back.company, settings.company);
    EXPECT_EQ(back.overhead, settings.overhead);
    EXPECT_TRUE(back.overhead.amount == CMoney(120.0));
    EXPECT_TRUE(back.overhead.amountValid);
    EXPECT_TRUE(back.profit.amount == CMoney(12.3456)) << "a computed basis keeps its stored amount";
    EXPECT_FALSE(back.profit.amountValid);
    EXPECT_EQ(back.tax2Rate, settings.tax2Rate);
    EXPECT_EQ(back.discount, settings.discount);
    EXPECT_EQ(back.detailLevel, 2u);
    EXPECT_TRUE(back.includeShipping) << "shipping's on/off is not stored: the reading record keeps its own";
    // The records differ in their shipping flag and still give the same bytes, since the flag is
    // not written.
    EXPECT_EQ(Stored(back), stored);
}

TEST_F(ProposalPrefs, ReadsEachOlderVersionAsItsProgramWroteIt)
{
    for (int version : {0, 1, 2})
    {
        bool allUsed = false;
        // Must be set before Read, as it becomes the language of the new record. Versions 0 and 1
        // leave it alone, and version 2 replaces it.
        prefs->texts[PrefId::ProposalLanguage] = L"English";
        ProposalSettings back = Read(Written(version), &allUsed);
        EXPECT_TRUE(allUsed) << version;
        EXPECT_EQ(back.projectID, CString(L"J-17")) << version;
        EXPECT_EQ(back.description, CString(L"Kitchen")) << version;
        EXPECT_EQ(back.customer.contact, CString(L"Ada L.")) << version;
        EXPECT_TRUE(back.overhead.amount == CMoney(120.0)) << version;
        EXPECT_TRUE(back.contingency.amount == CMoney(12.3456)) << version;
        EXPECT_EQ(back.tax2Rate, PercentValue(0.075f, 1)) << version;
        if (version == 0)
        {
            EXPECT_EQ(back.company.contact, CString(L"Bo Prepared")) << "the old prepared-by text moves in";
            EXPECT_EQ(back.detailLevel, 1u) << "the old detail flag";
            EXPECT_FALSE(back.discount.applied) << "the discount keeps its value";
        }
        else
        {
            EXPECT_EQ(back.company.contact, CString(L"Bo"));
            EXPECT_EQ(back.detailLevel, 2u);
            EXPECT_TRUE(back.validityIsPeriod);
            EXPECT_TRUE(back.discount.applied);
        }
        // Without a provider the older versions keep the language the record had.
        EXPECT_EQ(back.language, CString(version == 2 ? L"Deutsch" : L"English")) << version;
    }
}

TEST_F(ProposalPrefs, RefusesUnknownVersionsOfTheRecordAndEveryBlockAndTruncation)
{
    ProposalSettings settings;
    const Bytes stored = Stored(settings);
    for (int version : {3, -1})
    {
        // The record starts with its version word, with no mapper block ahead of it, so the word
        // is replaced at the very beginning.
        Bytes bad = stored;
        const Bytes word = Builder().Int(version);
        std::copy(word.begin(), word.end(), bad.begin());
        EXPECT_THROW(Read(bad), CArchiveException) << version;
    }
    // A contact block of version 2, a cost basis of version 1, a percentage of version 1, a
    // discount of version 0.
    struct Patch
    {
        const char* what;
        Bytes from, to;
    };
    const Bytes good = Written(2);
    // Each pair has the same length and differs only in the version word, so the copy below fits
    // in place and the following fields do not move. The refusal can then come only from the
    // version of that one block.
    const Patch patches[] = {
        {"contact", Contact(1, L"Ada", L"Ada L.").Get(), Contact(2, L"Ada", L"Ada L.").Get()},
        {"basis", Basis(1, 0, 123456, false).Get(),
         Builder().Int(1).UInt(1).Money(0).Money(123456).Bool(false).Append(Percent(0.1f, 0)).Get()},
        {"percent", Percent(0.075f, 1).Get(), Builder().Int(1).Float(0.075f).Int(1).Get()},
        {"discount", Builder().Int(1).Bool(true).Bool(false).Money(0).Append(Percent(0.02f, 0)).Get(),
         Builder().Int(0).Bool(true).Bool(false).Money(0).Append(Percent(0.02f, 0)).Get()},
    };
    for (const Patch& p : patches)
    {
        Bytes bad = good;
        const auto at = std::search(bad.begin(), bad.end(), p.from.begin(), p.from.end());
        // Without a match the copy would write past the end of the bytes, so the test stops here.
        ASSERT_NE(at, bad.end()) << p.what;
        std::copy(p.to.begin(), p.to.end(), at);
        EXPECT_THROW(Read(bad), CArchiveException) << p.what;
    }
    // Tries every third length, beginning with no bytes at all; each has to throw instead of
    // giving back a half-filled record.
    for (size_t cut = 0; cut < stored.size(); cut += 3)
        EXPECT_THROW(Read(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut))),
                     CArchiveException)
            << cut;
}

TEST(ParsePercentText, ReadsTypedPercentages)
{
    struct Case
    {
        const wchar_t* text;
        bool accepted;
        float fraction;
        int decimals;
    };
    // Point and comma both separate decimals, a leading space and a percent sign are allowed, and
    // an empty text counts as 0. A second separator, a negative number, a word, and the special
    // values nan and inf are refused. The number typed is divided by 100, so 3.25 gives 0.0325
    // with 2 decimals.
    const Case cases[] = {
        {L"7,5", true, 0.075f, 1}, {L"12%", true, 0.12f, 0},     {L"7.5%", true, 0.075f, 2},
        {L"0", true, 0.0f, 0},     {L" 3.25", true, 0.0325f, 2}, {L"", true, 0.0f, 0},
        {L"1,5,0", false, 0, 0},   {L"-1", false, 0, 0},         {L"-3", false, 0, 0},
        {L"abc", false, 0, 0},     {L"nan", false, 0, 0},        {L"inf", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        // No accepted text gives -1, so these starting values show whether a refused text wrote to
        // either output.
        float fraction = -1.0f;
        int decimals = -1;
        EXPECT_EQ(ParsePercentText(c.text, fraction, decimals), c.accepted) << c.text;
        if (c.accepted)
        {
            EXPECT_FLOAT_EQ(fraction, c.fraction) << c.text;
            EXPECT_EQ(decimals, c.decimals) << c.text;
        }
        else
        {
            EXPECT_EQ(fraction, -1.0f) << "a refused text changes nothing: " << c.text;
            EXPECT_EQ(decimals, -1) << c.text;
        }
    }
}

TEST_F(ProposalPrefs, DefaultsComeFromThePreferencesByScope)
{
    // All of these must be set before the first record below is built, because the constructor is
    // what reads them.
    prefs->switches[PrefId::ProposalIncludeShipping] = true;
    prefs->switches[PrefId::ProposalIncludeTax1] = true;
    prefs->texts[PrefId::ProposalTerms] = L"Net 30";
    prefs->texts[PrefId::ProposalValidUntilPeriod] = L"30 days";
    prefs->texts[PrefId::RegionalLanguage] = L"Français";
    prefs->texts[PrefId::ProposalCompanyName] = L"Oak & Co";
    prefs->integers[PrefId::ProposalOverheadBasisType] = PercentOfLabor;
    prefs->reals[PrefId::ProposalOverheadBasisRate] = 0.1;
    prefs->integers[PrefId::ProposalOverheadRateDecimals] = 1;
    // For a fixed amount the rate preference holds money, so 45.0 means 45.00, whereas the
    // overhead's 0.1 is a fraction of the labor.
    prefs->integers[PrefId::ProposalShippingBasisType] = FixedAmount;
    prefs->reals[PrefId::ProposalShippingBasisRate] = 45.0;
    prefs->reals[PrefId::ProposalTax1Rate] = 0.05;
    prefs->reals[PrefId::ProposalProfitBasisRate] = -0.2;
    prefs->integers[PrefId::ProposalDetailLevel] = 9;

    ProposalSettings fresh;
    EXPECT_EQ(fresh.terms, CString(L"Net 30"));
    EXPECT_TRUE(fresh.validity.IsEmpty()) << "validity is a default only as a period";
    EXPECT_EQ(fresh.language, CString(L"Français")) << "the regional language stands in";
    EXPECT_EQ(fresh.company.name, CString(L"Oak & Co"));
    EXPECT_EQ(fresh.overhead.GetType(), PercentOfLabor);
    EXPECT_FLOAT_EQ(fresh.overhead.GetRateFraction(), 0.1f);
    EXPECT_EQ(fresh.overhead.GetDecimals(), 1);
    EXPECT_TRUE(fresh.shipping.GetAmount() == CMoney(45.0));
    EXPECT_FLOAT_EQ(fresh.tax1Rate.fraction, 0.05f);
    EXPECT_EQ(fresh.profit.GetRateFraction(), 0.0f) << "a negative rate becomes 0";
    EXPECT_EQ(fresh.detailLevel, 2u) << "an out-of-range level is kept in range";

    // Both preferences change after the first record was built. Each copy of it then loads one
    // scope, and whether it shows the old or the new value tells which fields that scope covers.
    prefs->texts[PrefId::ProposalTerms] = L"COD";
    prefs->reals[PrefId::ProposalTax1Rate] = 0.08;
    ProposalSettings pricing = fresh;
    pricing.LoadDefaults(ProposalSettings::PricingDefaults);
    EXPECT_EQ(pricing.terms, CString(L"Net 30")) << "scope 2 leaves the texts";
    EXPECT_FLOAT_EQ(pricing.tax1Rate.fraction, 0.08f);
    ProposalSettings general = fresh;
    general.LoadDefaults(ProposalSettings::GeneralDefaults);
    EXPECT_EQ(general.terms, CString(L"COD"));
    EXPECT_FLOAT_EQ(general.tax1Rate.fraction, 0.05f) << "scope 3 leaves the taxes";
    ProposalSettings none = fresh;
    none.LoadDefaults(ProposalSettings::NoDefaults);
    EXPECT_EQ(none.terms, CString(L"Net 30"));
    EXPECT_FLOAT_EQ(none.tax1Rate.fraction, 0.05f);

    // With neither a proposal language nor a regional one set, a new record falls back to English.
    prefs->texts.erase(PrefId::RegionalLanguage);
    EXPECT_EQ(ProposalSettings().language, CString(L"English"));
}
