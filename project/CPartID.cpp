/*
 * Holds a part's number and text, and lets one program-wide style decide which of them is shown,
 * compared and sorted by. Since the IDs share that style, changing it changes the equality and
 * order of existing IDs at once, and a list sorted before has to be sorted again. Number and text
 * are otherwise independent: building an ID from a number fills both, while later changes touch
 * just one.
 */
#include "project/CPartID.h"

#include "foundation/ArchiveWrapper.h"
#include "foundation/CParseField.h"
#include "foundation/DisplayFormatPreferences.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"

#include <atomic>
#include <stdexcept>

IMPLEMENT_SERIAL(CPartID, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
constexpr int BodyVersion = 1;
// Files of object schema below this keep only the number in the part's old body.
constexpr UINT FirstSchemaWithIdBody = 6;
constexpr UINT SchemaMask = 0x7FFFFFFFu;
constexpr int LettersInAlphabet = 26;
// The largest number with a name of at most three letters (ZZZ).
constexpr int LargestLettersNumber = 18278;

// Loaded anew by each comparison, so the style must not change while a list is being sorted.
std::atomic<short> g_partIdMode{PartIDMode::Number};
} // namespace

void InstallPartIDModeHandler()
{
    SetPartIDModeHandler([](int mode) { SetPartIDMode(static_cast<short>(mode)); });
}

short GetPartIDMode()
{
    return g_partIdMode.load();
}

void SetPartIDMode(short mode)
{
    g_partIdMode.store(mode);
}

// Pads to four digits without cutting longer numbers: 7 gives "0007", 12345 stays "12345", and -5
// gives "-0005".
CString PartIDImpl::FormatNumber(int number)
{
    CString text;
    text.Format(L"%.4d", number);
    return text;
}

CString ColumnLetterName(int number)
{
    if (number < 0)
        throw std::invalid_argument("a column number cannot be negative");
    // 26 names of one letter, 676 of two and 17576 of three make 18278.
    if (number > LargestLettersNumber)
    {
        CString text;
        text.Format(L"%d", number);
        return text;
    }
    // Bijective base 26: every number has its own letters, A after Z is AA.
    std::wstring letters;
    // Taking 1 off first lets Z stand for 26 with no zero digit. For 28, 27 % 26 gives B and 27 /
    // 26 leaves 1, which gives A, so the name is "AB". For 0 the loop does not run and the name is
    // empty.
    for (int n = number; n > 0; n = (n - 1) / LettersInAlphabet)
        letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + (n - 1) % LettersInAlphabet));
    return CString(letters.c_str());
}

// Number 1 with an empty text, unlike CPartID(1), whose text is "0001".
CPartID::CPartID() : m_impl(std::make_unique<PartIDImpl>()) {}

CPartID::CPartID(int number) : m_impl(std::make_unique<PartIDImpl>())
{
    m_impl->number = number;
    m_impl->text = PartIDImpl::FormatNumber(number);
}

// Each ID owns its own data. With the copy operations declared there are no implicit moves, so a
// moved-from ID is really copied and m_impl stays non-null, which the other methods rely on.
CPartID::CPartID(const CPartID& other)
    : CObject(), IFieldParseable(other), m_impl(std::make_unique<PartIDImpl>(*other.m_impl))
{
}

CPartID& CPartID::operator=(const CPartID& other)
{
    CopyFrom(other);
    return *this;
}

CPartID::~CPartID() = default;

void CPartID::CopyFrom(const CPartID& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
}

CString CPartID::Format(int mode) const
{
    if (mode == PartIDMode::Current)
        mode = GetPartIDMode();
    if (mode == PartIDMode::Number)
    {
        CString text;
        text.Format(L"%d", m_impl->number);
        return text;
    }
    if (mode == PartIDMode::Letters)
        return FormatLetters();
    // Also reached when the stored style is none of the known ones.
    return m_impl->text;
}

CString CPartID::FormatLetters() const
{
    // A number below 0 has no column name; it shows as no letters rather than failing a list.
    return m_impl->number < 0 ? CString() : ColumnLetterName(m_impl->number);
}

// Number and letter styles compare numbers, so IDs with number 5 and different texts are equal
// there but not in the text style.
bool CPartID::operator==(const CPartID& other) const
{
    if (GetPartIDMode() == PartIDMode::Text)
        return m_impl->text == other.m_impl->text;
    return m_impl->number == other.m_impl->number;
}

bool CPartID::Precedes(const CPartID& other) const
{
    // Plain string order: "10" comes before "9".
    if (GetPartIDMode() == PartIDMode::Text)
        return m_impl->text.Compare(other.m_impl->text) < 0;
    return m_impl->number < other.m_impl->number;
}

CPartID CPartID::operator++(int)
{
    CPartID before(*this);
    ++m_impl->number;
    return before;
}

void CPartID::SerializeBody(ArchiveWrapper& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(BodyVersion).WriteInt(m_impl->number).WriteString(m_impl->text);
        return;
    }
    // Must be tested before a version is read, because these bodies hold the number alone. The
    // text is rebuilt from it, so 12 becomes "0012".
    if ((ar.GetObjectSchema() & SchemaMask) < FirstSchemaWithIdBody)
    {
        ar.ReadInt(m_impl->number);
        m_impl->text = PartIDImpl::FormatNumber(m_impl->number);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    if (version != BodyVersion)
        throw CArchiveException(CArchiveException::badSchema);
    ar.ReadInt(m_impl->number).ReadString(m_impl->text);
}

bool CPartID::GetField(CParseField& field, int which) const
{
    if ((which & TextFlag) == 0)
        return false;
    // SetField trims this space off again. In the number style the field carries the number, which
    // SetField would store as text.
    field.m_text = L" " + Format(PartIDMode::Current);
    field.m_flags |= CParseField::TextFlag;
    return true;
}

// A field without text leaves the ID unchanged, while one holding only white space empties the
// text.
bool CPartID::SetField(const CParseField& field)
{
    if (!field.HasText())
        return false;
    CString text = field.m_text;
    text.TrimLeft();
    m_impl->text = text;
    return true;
}
