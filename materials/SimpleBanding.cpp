/*
 * Holds one edge banding as three values, a name with its deleted mark, the banding's own
 * properties and its stock data, and offers them to grids by field number as text, number or
 * parsed field. Typed text enters through SetFromText and parsed fields through SetFromField; both
 * hand names and codes to SetName and SetCode, which settle clashes with the materials database.
 * Rows bound for the database go through PrepareForInsert, which ties them to its vendors. The
 * copying methods differ in what they do with the pin id and the vendor.
 */
#include "materials/SimpleBanding.h"

#include "commands/IDoc.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/EnumTexts.h"
#include "foundation/FieldParsers.h"
#include "foundation/IdentityMapper.h"
#include "foundation/IniFileSettings.h"
#include "foundation/ResourceText.h"
#include "foundation/UnitNames.h"
#include "materials/CVendor.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialsBase.h"
#include "platform/core/Prompt.h"

#include <atomic>

namespace
{
constexpr int TextNew = 4546;
constexpr int TextPinnedDecrement = 223;
constexpr int TextPinnedDelete = 224;
// Not owned and compared by address only, never followed. Null means that no banding is the
// prototype.
std::atomic<const IBandingMaterial*> g_defaultPrototype{nullptr};

CString FlagText(bool flag)
{
    return flag ? CString(L"1") : CString(L"0");
}

// A number outranks the text: a field with the number 2 is true and one with 0 is false, whatever
// its text says.
bool FieldFlag(const CParseField& field)
{
    return field.HasNumber() ? field.m_number != 0.0 : IsTrueText(field.m_text);
}

// The database banding other than self that bears the name, ignoring case.
bool OtherBandingBears(const CString& name, const IBandingMaterial* self)
{
    // Without a database there is nothing to clash with, so SetName then takes a name as it is.
    MaterialsBase* database = GetMaterialsDatabase();
    if (!database)
        return false;
    for (const auto& banding : database->GetBandingList())
        if (banding && banding->GetName().CompareNoCase(name) == 0)
            return banding.get() != self;
    return false;
}
}

// The identity is default-built, so a copy counts as an object of its own. The vendor is left to
// the callers: Clone leaves it as copied, CloneDetached detaches it and CloneForLock remaps it.
SimpleBanding::SimpleBanding(const SimpleBanding& other)
    : IManagedIdentity(), IBandingMaterial(other), m_info(other.m_info), m_bandingInfo(other.m_bandingInfo),
      m_stockData(other.m_stockData)
{
}

std::shared_ptr<IBandingMaterial> CreateSimpleBanding()
{
    return std::make_shared<SimpleBanding>();
}

std::unique_ptr<IGridSource> SimpleBanding::Clone() const
{
    // The copy constructor is protected and out of reach of make_shared, hence the plain new here
    // and in the other copying methods.
    std::unique_ptr<SimpleBanding> copy(new SimpleBanding(*this));
    copy->PinnableID::SetValue(PinId());
    return copy;
}

std::shared_ptr<IBandingMaterial> SimpleBanding::CloneDetached() const
{
    std::shared_ptr<SimpleBanding> copy(new SimpleBanding(*this));
    copy->PinnableID::SetValue(PinId());
    copy->m_stockData.DetachVendor();
    return copy;
}

// Starts a new row from this one: vendor, markup, tax flags and sizes carry over, while bin,
// notes, cost and code are emptied. It reads the stored members directly, so even a deleted row
// passes on its real values.
std::shared_ptr<IGridSource> SimpleBanding::CreateLike()
{
    auto similar = std::make_shared<SimpleBanding>();
    // SetName adds a number when the database already has a banding of this name, so repeated new
    // rows stay apart.
    similar->SetName(GetResourceText(TextNew));
    BandingStockData data = m_stockData;
    data.SetBin(CString());
    data.SetSpecialNotes(CString());
    data.SetUnitCost(CMoney());
    similar->SetStockData(data);
    BandingInfo info = m_bandingInfo;
    info.SetCode(CString());
    // This bypasses SetCode, so the empty code is not made unique here;
    // ClearPinIdLinkVendorAndRecode or an edit of the code does that later.
    similar->SetBandingInfo(info);
    return similar;
}

// The thickness decrement is the one field a pin can hold back. With tellUser false the caller
// gets the answer without a message box.
bool SimpleBanding::CanEditField(int fieldId, IDoc* doc, bool tellUser)
{
    if (fieldId != ThicknessDecrementField || !IsPinnedWhileUnlocked(doc))
        return true;
    if (tellUser)
        AfxMessageBox(MaterialText(TextPinnedDecrement), MB_OK);
    return false;
}

bool SimpleBanding::CanDelete(IDoc* doc)
{
    if (!IsPinnedWhileUnlocked(doc))
        return true;
    AfxMessageBox(MaterialText(TextPinnedDelete), MB_OK);
    return false;
}

bool SimpleBanding::IsPinned(IDoc*)
{
    // The document does not offer the pinned-items registry of the layout diagrams yet.
    return false;
}

bool SimpleBanding::IsPinnedWhileUnlocked(IDoc* doc)
{
    // A missing document counts as unlocked, so only a locked one lifts the hold of a pin.
    return IsPinned(doc) && !(doc && doc->IsLocked());
}

void SimpleBanding::PrepareForInsert()
{
    ClearPinnableID();
    // The row may come with a vendor object from elsewhere, so the database's vendor of the same
    // display name takes its place. If there is no database, or it returns no vendor, the row
    // keeps the one it had; the pin id is cleared in any case.
    if (MaterialsBase* database = GetMaterialsDatabase())
        if (auto vendor = database->FindOrCreateVendor(m_stockData.GetVendor()->GetDisplayName()))
            m_stockData.SetVendor(vendor);
}

void SimpleBanding::ClearPinIdLinkVendorAndRecode()
{
    PrepareForInsert();
    // Runs the row's present code through the clash check again, since another banding may already
    // use it. shared_from_this needs an owning shared_ptr, so a row from Clone must be moved into
    // one first.
    SetCode(m_bandingInfo.GetCode(), shared_from_this());
}

const BandingInfo& SimpleBanding::GetBandingInfo() const
{
    // A deleted banding shows default properties to readers, among them GetText and GetNumber, but
    // m_bandingInfo keeps the real ones, so undeleting brings them back. Stock data such as cost
    // and bin is not masked.
    return IsDeleted() ? BandingInfo::GetDefault() : m_bandingInfo;
}

// Answers 0 when a name was stored and 1 for an empty one, which changes nothing. The stored name
// may differ from the one asked for, so callers should read it back.
int SimpleBanding::SetName(const CString& name)
{
    if (name.IsEmpty())
        return 1;
    CString candidate = name;
    // The number is added to the name as given, not to the last try: if others bear "Maple" and
    // "Maple (1)", the result is "Maple (2)". Case is ignored, so "maple" clashes too.
    for (int n = 1; OtherBandingBears(candidate, this); ++n)
        candidate = FormatString(L"%s (%d)", static_cast<LPCTSTR>(name), n);
    m_info.SetName(candidate);
    return 0;
}

void SimpleBanding::SetCode(const CString& code, const std::shared_ptr<IBandingMaterial>& self)
{
    CString normalized = code;
    // Dashes go first so that the later checks see the final form: "AB-12" is tested as "AB12" and
    // cannot slip past an existing "AB12".
    normalized.Remove(L'-');
    normalized = BandingInfo::AvoidReservedCode(normalized);
    // This comes last, so the uniqueness check sees the code with any reserved value already
    // replaced. self tells the database which row is being coded. Without a database the code is
    // stored without this check.
    if (MaterialsBase* database = GetMaterialsDatabase())
        normalized = database->MakeUniqueBandingCode(normalized, self);
    m_bandingInfo.SetCode(normalized);
}

CString SimpleBanding::GetText(int fieldId) const
{
    const BandingInfo& info = GetBandingInfo();
    switch (fieldId)
    {
    case NameField:
        return GetName();
    case UnitCostField:
        return m_stockData.GetUnitCost().FormatText();
    case VendorField:
        return m_stockData.GetVendor()->GetDisplayName();
    case UnitOfSaleField:
        // The unit of sale is the banding's kind; both setters turn the text back into a kind.
        return LinealUnitText(info.GetKind());
    case BinField:
        return m_stockData.GetBin();
    case MarkupField:
        return m_stockData.GetMarkup().FormatText();
    case Taxable1Field:
        return FlagText(m_stockData.GetTaxable1());
    case Taxable2Field:
        return FlagText(m_stockData.GetTaxable2());
    case CodeField:
        return info.GetCode();
    case ThicknessDecrementField:
        return info.GetThicknessDecrement().Format();
    case OverhangField:
        return info.GetOverhang().Format();
    case HeightField:
        return info.GetHeight().Format();
    case ThicknessField:
        return info.GetThickness().Format();
    case RollStockField:
        return FlagText(info.IsRollStock());
    case NotesField:
        return m_stockData.GetSpecialNotes();
    default:
        return CString();
    }
}

// Lengths are in inches. A field without a number answers 0.0, so the result alone does not tell a
// true zero from a field that has none.
double SimpleBanding::GetNumber(int fieldId) const
{
    const BandingInfo& info = GetBandingInfo();
    switch (fieldId)
    {
    case UnitCostField:
        return m_stockData.GetUnitCost().GetAmount();
    case ThicknessDecrementField:
        return info.GetThicknessDecrement().GetInches();
    case OverhangField:
        return info.GetOverhang().GetInches();
    case HeightField:
        return info.GetHeight().GetInches();
    case ThicknessField:
        return info.GetThickness().GetInches();
    default:
        return 0.0;
    }
}

// Answers 0 when the value was stored; any other result means that it was refused and the old
// value stands. storedRow matters for the code alone.
int SimpleBanding::SetFromText(int fieldId, const CString& text,
                               const std::shared_ptr<IGridSource>& storedRow)
{
    // Lengths: the decrement may be zero or negative, the sizes zero but not negative.
    auto setLength = [&](CDimension value, bool allowNegative, void (BandingInfo::*set)(const CDimension&)) {
        // The text is parsed into a copy, so a failed parse leaves the banding as it was. The
        // parser's own result goes back to the caller.
        const int result = ParseDimensionField(text, value, true, allowNegative);
        if (result == 0)
            (m_bandingInfo.*set)(value);
        return result;
    };
    switch (fieldId)
    {
    case NameField:
        return SetName(text);
    case UnitCostField:
    {
        CMoney cost = m_stockData.GetUnitCost();
        const int result = ParseMoneyField(text, cost, CMoney::AllowZero);
        if (result == 0)
            m_stockData.SetUnitCost(cost);
        return result;
    }
    case VendorField:
        m_stockData.SetVendorByName(text);
        return 0;
    case UnitOfSaleField:
    {
        int unit = 0;
        if (!LinealUnitFromText(text, unit))
            return 1;
        m_bandingInfo.SetKind(unit);
        return 0;
    }
    case BinField:
        m_stockData.SetBin(text);
        return 0;
    case MarkupField:
    {
        // A typo keeps the markup there was rather than clearing it.
        CMarkup markup;
        if (!CMarkup::ReadText(text, markup))
            return 1;
        m_stockData.SetMarkup(markup);
        return 0;
    }
    case Taxable1Field:
        // Nothing is refused here: text that does not read as true clears the flag.
        m_stockData.SetTaxable1(IsTrueText(text));
        return 0;
    case Taxable2Field:
        m_stockData.SetTaxable2(IsTrueText(text));
        return 0;
    case CodeField:
        // The row being edited may be a copy, so the stored row is named as the owner of the code.
        // A row of another kind, or none, is passed on as null.
        SetCode(text, std::dynamic_pointer_cast<IBandingMaterial>(storedRow));
        return 0;
    case ThicknessDecrementField:
        return setLength(m_bandingInfo.GetThicknessDecrement(), true, &BandingInfo::SetThicknessDecrement);
    case OverhangField:
        return setLength(m_bandingInfo.GetOverhang(), false, &BandingInfo::SetOverhang);
    case HeightField:
        return setLength(m_bandingInfo.GetHeight(), false, &BandingInfo::SetHeight);
    case ThicknessField:
        return setLength(m_bandingInfo.GetThickness(), false, &BandingInfo::SetThickness);
    case RollStockField:
        m_bandingInfo.SetRollStock(IsTrueText(text));
        return 0;
    case NotesField:
        m_stockData.SetSpecialNotes(text);
        return 0;
    default:
        return 1;
    }
}

// The counterpart of SetFromText for parsed fields, answering true for success where that one
// answers 0. A refused field leaves its old value.
bool SimpleBanding::SetFromField(int fieldId, const CParseField& field, UINT flags)
{
    auto setLength = [&](bool allowNegative, void (BandingInfo::*set)(const CDimension&)) {
        // Parsing starts from a default length here, not from the present one as in SetFromText.
        CDimension value;
        if (!value.SetFromField(field, true, allowNegative))
            return false;
        (m_bandingInfo.*set)(value);
        return true;
    };
    switch (fieldId)
    {
    case NameField:
        return SetName(field.m_text) == 0;
    case UnitCostField:
    {
        CMoney cost = m_stockData.GetUnitCost();
        if (!cost.SetField(field))
            return false;
        m_stockData.SetUnitCost(cost);
        return true;
    }
    case VendorField:
        m_stockData.SetVendorByName(field.m_text);
        return true;
    case UnitOfSaleField:
    {
        int unit = 0;
        if (!LinealUnitFromText(field.m_text, unit))
            return false;
        m_bandingInfo.SetKind(unit);
        return true;
    }
    case BinField:
        m_stockData.SetBin(field.m_text);
        return true;
    case MarkupField:
    {
        // A field without text is accepted and keeps the present markup, so a blank column does
        // not fail the row.
        if (!field.HasText())
            return true;
        CMarkup markup;
        if (!CMarkup::ReadText(field.m_text, markup))
            return false;
        m_stockData.SetMarkup(markup);
        return true;
    }
    case Taxable1Field:
        m_stockData.SetTaxable1(FieldFlag(field));
        return true;
    case Taxable2Field:
        m_stockData.SetTaxable2(FieldFlag(field));
        return true;
    case CodeField:
        // With the flag the code is stored exactly as given, dashes, reserved values and
        // duplicates included, and keeping codes distinct is up to the caller. Without it the row
        // must be owned by a shared_ptr.
        if (flags & ImportCodeUnchanged)
            SetCodeUnchecked(field.m_text);
        else
            SetCode(field.m_text, shared_from_this());
        return true;
    case ThicknessDecrementField:
        return setLength(true, &BandingInfo::SetThicknessDecrement);
    case OverhangField:
        return setLength(false, &BandingInfo::SetOverhang);
    case HeightField:
        return setLength(false, &BandingInfo::SetHeight);
    case ThicknessField:
        return setLength(false, &BandingInfo::SetThickness);
    case RollStockField:
        m_bandingInfo.SetRollStock(FieldFlag(field));
        return true;
    case NotesField:
        m_stockData.SetSpecialNotes(field.m_text);
        return true;
    default:
        return false;
    }
}

void SimpleBanding::GetFieldValue(int fieldId, CParseField& field) const
{
    field.m_text = GetText(fieldId);
    // Flags are added to those already set, so pass a fresh field; a reused one could keep a
    // number flag from an earlier value.
    field.m_flags |= CParseField::TextFlag;
    // These are the fields GetNumber answers. A numeric field added there must be listed here too,
    // or its number never reaches the caller.
    switch (fieldId)
    {
    case UnitCostField:
    case ThicknessDecrementField:
    case OverhangField:
    case HeightField:
    case ThicknessField:
        field.m_number = GetNumber(fieldId);
        field.m_flags |= CParseField::NumberFlag;
        break;
    default:
        break;
    }
}

// One routine both writes and reads, so the order of the parts is the stored format, and changing
// it would make existing data unreadable. The version comes first. The members are used directly,
// so a deleted banding is stored with its real properties.
void SimpleBanding::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsStoring())
        ar.WriteInt(1);
    else
        ReadSchemaVersion(ar, 1);
    m_info.Serialize(ar);
    m_bandingInfo.Serialize(ar);
    m_stockData.Serialize(ar, mapper);
    // The pin id passes through a local copy, which a load fills and then has to set back on the
    // row.
    PinId pin = GetPinnableID();
    pin.Serialize(ar);
    if (ar.IsLoading())
        PinnableID::SetValue(pin);
}

// The older form is only read, never written. It has no pin id, and its stock data has a layout of
// its own. The Serialize calls read here because the archive is loading.
void SimpleBanding::ReadLegacyBody(ArchiveWrapper& ar)
{
    int version = 0;
    ar.ReadInt(version);
    if (version != 1)
        ThrowBadSchema(ar);
    m_info.Serialize(ar);
    m_bandingInfo.Serialize(ar);
    m_stockData.ReadLegacy(ar);
}

std::shared_ptr<IManagedIdentity> SimpleBanding::CloneForLock(std::shared_ptr<IdentityMapper> mapper)
{
    // Unlike Clone, this does not set the pin id on the copy. The mapper decides which vendor the
    // copy refers to.
    std::shared_ptr<SimpleBanding> copy(new SimpleBanding(*this));
    copy->m_stockData.RemapVendor(mapper);
    return copy;
}

bool SimpleBanding::IsDefaultPrototype() const
{
    // The test is by address, so a copy of the prototype does not count as the prototype.
    return g_defaultPrototype.load() == this;
}

void SimpleBanding::SetDefaultPrototype(const IBandingMaterial* prototype)
{
    // The caller keeps ownership and should set null before the prototype goes, or a later banding
    // at the same address would pass for it.
    g_defaultPrototype.store(prototype);
}
