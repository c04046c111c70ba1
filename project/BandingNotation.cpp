/*
 * Converts a part's edge banding between stored edge choices and short texts such as "2/1",
 * "1-0-1-1", "1011" or "2W-1L", and packs it into fields as a number with material names. Typed
 * text goes through CPartBanding::Parse, which tries the short/long form, then four single edges,
 * then width and length counts, and changes the banding only once a form has matched. Formatting
 * goes the other way, with the display style preference choosing the form. The letters come from
 * resource texts, so what is readable depends on the language.
 */
#include "project/BandingNotation.h"

#include "foundation/CParseField.h"
#include "foundation/ResourceText.h"
#include "foundation/StringUtilities.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialPrefs.h"
#include "materials/MaterialsBase.h"
#include "materials/SimpleBanding.h"
#include "project/BandingSides.h"
#include "project/BandingTexts.h"
#include "project/CMilledPart.h"
#include "project/CPartBanding.h"
#include "project/MaterialRelink.h"

namespace
{
// Values of the display style preference. FormatSummary treats a value outside this list like
// StyleCounts, through its default case.
constexpr int StyleCounts = 0;
constexpr int StyleDigitsAndLetters = 1;
constexpr int StyleDigits = 2;
constexpr int StyleModes = 3;
constexpr int StyleSidesWithLetters = 4;
constexpr int StyleSides = 5;
// Four edges with four modes each make a four-digit number in base 4, so the largest code is
// 4*4*4*4 - 1 = 255.
constexpr int MaxPackedCode = 255;
constexpr int ModeCount = 4;

// The characters the compact form reads, taken once from the texts of the run's language.
struct LetterSets
{
    CString digits = L"0123456789";
    CString primary;
    CString secondary;
    CString all;
    CString shortLetter;
    CString shortLower;
    CString longLetter;
    CString longLower;

    LetterSets()
    {
        const CString p = GetResourceText(BandingText::PrimaryLetter);
        const CString s = GetResourceText(BandingText::SecondaryLetter);
        // Both cases are stored, so the compact form can be searched character by character
        // without regard to case.
        primary = CString(p).MakeUpper() + CString(p).MakeLower();
        secondary = CString(s).MakeUpper() + CString(s).MakeLower();
        all = digits + primary + secondary;
        shortLetter = GetResourceText(BandingText::ShortSide);
        shortLower = CString(shortLetter).MakeLower();
        longLetter = GetResourceText(BandingText::LongSide);
        longLower = CString(longLetter).MakeLower();
    }
};

const LetterSets& InitBandingLetterSets()
{
    // Built on the first call and kept until the program ends, so the resource texts must be
    // available by then and a later change to them is not picked up.
    static const LetterSets sets;
    return sets;
}

bool Contains(const CString& set, wchar_t ch)
{
    // The null character is ruled out first, because a search for it could match the terminator of
    // the set.
    return ch != L'\0' && set.Find(ch) >= 0;
}

int DisplayStyle()
{
    return MaterialPrefs::GetInt(BandingPref::DisplayStyle, StyleCounts);
}

CString JoinSides(const std::array<CString, BandingSide::Count>& pieces)
{
    return pieces[0] + L"-" + pieces[1] + L"-" + pieces[2] + L"-" + pieces[3];
}

// Sets the edge from one compact-form character; false for a digit above 1.
bool EdgeFromChar(wchar_t ch, const EdgeBandingChoice& defaultEdge, EdgeBandingChoice& edge)
{
    // Letters are tested before digits, and the secondary letter before the primary one, so the
    // secondary wins if a language gives both the same letter.
    const LetterSets& sets = InitBandingLetterSets();
    if (Contains(sets.secondary, ch))
        edge.SetSecondary();
    else if (Contains(sets.primary, ch))
        edge.SetPrimary();
    else if (ch == L'1')
        edge = defaultEdge;
    else if (ch == L'0')
        edge.Clear();
    else
        return false;
    return true;
}

int FindFirstOf(const CString& text, const CString& set, int start)
{
    for (int i = start; i < text.GetLength(); ++i)
        if (Contains(set, text.GetAt(i)))
            return i;
    return -1;
}

// The first place of the letter, else of its lower-case form; -1 when neither is there.
int FindLetter(const CString& text, const CString& letter, int start)
{
    // An empty letter counts as absent, so it cannot help decide between width and length.
    if (letter.IsEmpty())
        return -1;
    int at = text.Find(letter.GetString(), start);
    if (at < 0)
        at = text.Find(CString(letter).MakeLower().GetString(), start);
    return at;
}

bool IsCountDigit(wchar_t ch)
{
    // Opposite edges come in pairs, so a count of banded edges is 0, 1 or 2.
    return ch >= L'0' && ch <= L'2';
}
} // namespace

void BandingSidesToken::Parse(const CString& text)
{
    // Resetting both members lets a token be reused after an earlier parse. The count is written
    // only once the digit is accepted, so it means something only while valid is true.
    valid = false;
    letterKind = NoLetter;
    CString compact = text;
    compact.Remove(L' ');
    compact.Remove(L'\t');
    // With blanks removed, "2 S" becomes "2S" and passes, while "3", "S" and "12S" fail on the
    // digit or the length.
    if (compact.GetLength() < 1 || compact.GetLength() > 2 || !IsCountDigit(compact.GetAt(0)))
        return;
    count = static_cast<int16_t>(compact.GetAt(0) - L'0');
    if (compact.GetLength() == 1)
    {
        valid = true;
        return;
    }
    const LetterSets& sets = InitBandingLetterSets();
    const CString second = compact.Mid(1, 1);
    // Only one character can follow the digit, so a resource text of any other length never
    // matches. In that case only the bare digit is accepted for that side.
    if (sets.shortLetter.GetLength() == 1 && (second == sets.shortLetter || second == sets.shortLower))
        letterKind = ShortLetter;
    else if (sets.longLetter.GetLength() == 1 && (second == sets.longLetter || second == sets.longLower))
        letterKind = LongLetter;
    else
        return;
    valid = true;
}

BandingSides::BandingSides(const CMilledPart& part, const CPartBanding& banding)
{
    // When the length is less than the width, the edges counted as length edges are the short
    // ones. A part 300 long and 500 wide with two banded length edges gives short 2. Equal
    // dimensions take the other branch, so the width edges count as short. Apply makes the same
    // comparison, and the two must stay alike or a text would come back on the wrong edges.
    if (part.GetLength().IsLess(part.GetWidth()))
    {
        m_short = static_cast<int16_t>(banding.CountLengthEdges());
        m_long = static_cast<int16_t>(banding.CountWidthEdges());
    }
    else
    {
        m_short = static_cast<int16_t>(banding.CountWidthEdges());
        m_long = static_cast<int16_t>(banding.CountLengthEdges());
    }
}

void BandingSides::Clear()
{
    m_short = 0;
    m_long = 0;
}

CString BandingSides::Format(int style) const
{
    CString text;
    if (style == StyleSidesWithLetters)
        text.Format(L"%d%s/%d%s", m_short, GetResourceText(BandingText::ShortSide).GetString(), m_long,
                    GetResourceText(BandingText::LongSide).GetString());
    else
        text.Format(L"%d/%d", m_short, m_long);
    return text;
}

bool BandingSides::Parse(const CString& text)
{
    // The split is at the first slash. In "1/2/1" the second token is "2/1", which is too long and
    // fails.
    const int slash = text.Find(L'/');
    if (slash < 0)
        return false;
    BandingSidesToken first;
    BandingSidesToken second;
    first.Parse(text.Left(slash));
    second.Parse(text.Mid(slash + 1));
    // Letters are optional, but a letter that is present must agree with its position: "2S/1L",
    // "2S/1" and "2/1" pass when S and L are the short and long letters, while "2L/1S" is refused.
    if (!first.valid || !second.valid || first.letterKind == BandingSidesToken::LongLetter ||
        second.letterKind == BandingSidesToken::ShortLetter)
        return false;
    m_short = first.count;
    m_long = second.count;
    return true;
}

void BandingSides::Apply(const CMilledPart& part, const EdgeBandingChoice& defaultEdge,
                         CPartBanding& banding) const
{
    // Reverses the mapping of the constructor: for a part 300 long and 500 wide, "2/1" bands two
    // length edges and one width edge.
    if (part.GetLength().IsLess(part.GetWidth()))
    {
        banding.SetLengthEdgeCount(m_short, defaultEdge);
        banding.SetWidthEdgeCount(m_long, defaultEdge);
    }
    else
    {
        banding.SetLengthEdgeCount(m_long, defaultEdge);
        banding.SetWidthEdgeCount(m_short, defaultEdge);
    }
}

void BandingSides::ApplyWithPrimary(const CMilledPart& part, CPartBanding& banding) const
{
    EdgeBandingChoice primary;
    primary.SetPrimary();
    Apply(part, primary, banding);
}

bool ParseEdgeToken(const CString& token, const EdgeBandingChoice& defaultEdge, EdgeBandingChoice& edge)
{
    // The material database is asked before the fixed meanings, so a banding whose code is "0",
    // "1" or one of the letters takes precedence over that meaning. Without a database only the
    // fixed meanings apply.
    if (MaterialsBase* database = GetMaterialsDatabase())
    {
        std::shared_ptr<IBandingMaterial> found;
        if (database->FindBandingByCode(token, found) && found)
        {
            edge.SetOwnMaterial(found);
            return true;
        }
    }
    if (token == L"0")
        edge.Clear();
    else if (token == L"1")
        edge = defaultEdge;
    else if (token.CompareNoCase(GetResourceText(BandingText::PrimaryLetter)) == 0)
        edge.SetPrimary();
    else if (token.CompareNoCase(GetResourceText(BandingText::SecondaryLetter)) == 0)
        edge.SetSecondary();
    else
        return false;
    return true;
}

bool ParseDashedEdges(const CString& text, const EdgeBandingChoice& defaultEdge,
                      std::array<EdgeBandingChoice, 4>& edges)
{
    // Pieces are collected in a local array and copied out at the end, so a failure leaves the
    // caller's edges untouched and ParseFourEdges can go on to the compact form.
    std::array<EdgeBandingChoice, 4> parsed;
    size_t taken = 0;
    int start = 0;
    while (taken < parsed.size() && start < text.GetLength())
    {
        int dash = text.Find(L'-', start);
        if (dash < 0)
            dash = text.GetLength();
        const CString piece = text.Mid(start, dash - start);
        start = dash + 1;
        // Empty pieces use up no edge: "1--0-1-1" still gives 1, 0, 1, 1. Reading stops after the
        // fourth piece.
        if (piece.IsEmpty())
            continue;
        if (!ParseEdgeToken(piece, defaultEdge, parsed[taken]))
            return false;
        ++taken;
    }
    if (taken < parsed.size())
        return false;
    edges = parsed;
    return true;
}

bool ParseNextEdgeChar(const CString& text, const EdgeBandingChoice& defaultEdge, EdgeBandingChoice& edge,
                       int& position)
{
    // Characters outside the digits and the two edge letters are skipped, so separators between
    // the edges do no harm. The position moves on even when the character is then refused.
    const int at = FindFirstOf(text, InitBandingLetterSets().all, position);
    if (at < 0)
        return false;
    position = at + 1;
    return EdgeFromChar(text.GetAt(at), defaultEdge, edge);
}

bool ParseFourEdges(const CString& text, const EdgeBandingChoice& defaultEdge,
                    std::array<EdgeBandingChoice, 4>& edges)
{
    // The dashed form goes first because its pieces can be whole material codes, which a
    // character-by-character reading would tear apart.
    if (ParseDashedEdges(text, defaultEdge, edges))
        return true;
    std::array<EdgeBandingChoice, 4> parsed;
    int position = 0;
    // Text without a single readable character, the empty text included, succeeds with four
    // default-constructed choices. CPartBanding::Parse therefore does not reach the counts form
    // with such text.
    if (FindFirstOf(text, InitBandingLetterSets().all, 0) < 0)
    {
        edges = parsed;
        return true;
    }
    // All four edges must be found. "1W-1L" yields only two digits when W and L are not edge
    // letters, so it fails here and is left to ParseWidthLengthCounts.
    for (auto& edge : parsed)
        if (!ParseNextEdgeChar(text, defaultEdge, edge, position))
            return false;
    edges = parsed;
    return true;
}

bool ParseWidthLengthCounts(const CString& text, int& widthCount, int& lengthCount)
{
    const CString& digits = InitBandingLetterSets().digits;
    const int first = FindFirstOf(text, digits, 0);
    // Text without any digit is taken as no banded edges and succeeds.
    if (first < 0)
    {
        widthCount = 0;
        lengthCount = 0;
        return true;
    }
    if (!IsCountDigit(text.GetAt(first)))
        return false;
    const int firstCount = text.GetAt(first) - L'0';
    // The letters are looked for after the first digit, since a letter follows its count.
    const int widthAt = FindLetter(text, GetResourceText(BandingText::WidthLetter), first + 1);
    const int lengthAt = FindLetter(text, GetResourceText(BandingText::LengthLetter), first + 1);
    const int second = FindFirstOf(text, digits, first + 1);
    if (second < 0)
    {
        // With a single count, zero needs no letter because both results are 0 anyway.
        if (firstCount == 0)
        {
            widthCount = 0;
            lengthCount = 0;
            return true;
        }
        // One nonzero count needs exactly one of the letters: "2W" gives width 2 and length 0,
        // while "2" alone or a "2" followed by both letters is ambiguous and refused.
        if ((widthAt >= 0) == (lengthAt >= 0))
            return false;
        widthCount = widthAt >= 0 ? firstCount : 0;
        lengthCount = lengthAt >= 0 ? firstCount : 0;
        return true;
    }
    if (!IsCountDigit(text.GetAt(second)))
        return false;
    const int secondCount = text.GetAt(second) - L'0';
    bool firstIsWidth = false;
    // With both letters present their order decides: in "2W-1L" the W stands at 1 and the L at 4,
    // so width is 2 and length 1, and "1L-2W" gives the same. If either is missing, the display
    // order preference decides, so "2-1" means width 2 only when width comes first.
    if (widthAt >= 0 && lengthAt >= 0)
        firstIsWidth = widthAt < lengthAt;
    else
        firstIsWidth = MaterialPrefs::GetBool(BandingPref::DisplayWidthFirst, true);
    widthCount = firstIsWidth ? firstCount : secondCount;
    lengthCount = firstIsWidth ? secondCount : firstCount;
    return true;
}

CString CPartBanding::FormatSummary(const CMilledPart& part, bool useCodes) const
{
    // Tested before the style, so a part without banding shows the same text in every style.
    if (!HasBandedEdge())
        return GetResourceText(BandingText::None);
    const int style = DisplayStyle();
    if (style == StyleSidesWithLetters || style == StyleSides)
        return BandingSides(part, *this).Format(style);
    // Codes replace the per-edge digits or modes only in these two styles; the other styles ignore
    // useCodes.
    if ((style == StyleDigits || style == StyleModes) && useCodes)
        return FormatCodes();
    std::array<CString, BandingSide::Count> pieces;
    for (int side = 0; side < BandingSide::Count; ++side)
    {
        const EdgeBandingChoice& edge = GetEdge(side);
        switch (style)
        {
        case StyleDigitsAndLetters:
            pieces[static_cast<size_t>(side)] = CString(edge.IsBanded() ? L"1" : L"0") + GetEdgeLetter(side);
            break;
        case StyleDigits:
            pieces[static_cast<size_t>(side)] = edge.IsBanded() ? L"1" : L"0";
            break;
        case StyleModes:
            pieces[static_cast<size_t>(side)] = edge.FormatModeText();
            break;
        default:
        {
            // The counts describe the whole part, so this case returns on the first pass of the
            // loop and leaves the pieces unused. The pattern receives the width count as its first
            // argument and the length count as its second.
            CString widthCount;
            CString lengthCount;
            widthCount.Format(L"%d", CountWidthEdges());
            lengthCount.Format(L"%d", CountLengthEdges());
            CString text;
            text.FormatMessage(GetResourceText(BandingText::WidthLengthPattern).GetString(),
                               widthCount.GetString(), lengthCount.GetString());
            return text;
        }
        }
    }
    return JoinSides(pieces);
}

CString CPartBanding::FormatCodes() const
{
    if (!HasBandedEdge())
        return GetResourceText(BandingText::None);
    // Read from the preference again rather than passed in, so a caller other than FormatSummary
    // gets the same choice.
    const bool letters = DisplayStyle() == StyleModes;
    std::array<CString, BandingSide::Count> pieces;
    for (int side = 0; side < BandingSide::Count; ++side)
        pieces[static_cast<size_t>(side)] = GetEdge(side).FormatCode(letters);
    return JoinSides(pieces);
}

CString CPartBanding::FormatMaterialNames() const
{
    CString names;
    // Each edge adds a line and the last one ends in a newline too, so the position of a line
    // tells which edge it belongs to.
    for (const auto& edge : m_edges)
        names += edge.GetMaterialName() + L"\n";
    return names;
}

bool CPartBanding::Parse(const CString& text, const CMilledPart& part, const EdgeBandingChoice& defaultEdge)
{
    // The order of the attempts matters because the later forms are looser. "2/1" would also pass
    // as width and length counts, and "1011" would be read there as the counts 1 and 0. Each
    // attempt works on local values, so when all fail the banding is unchanged.
    BandingSides sides;
    if (sides.Parse(text))
    {
        sides.Apply(part, defaultEdge, *this);
        return true;
    }
    std::array<EdgeBandingChoice, 4> edges;
    if (ParseFourEdges(text, defaultEdge, edges))
    {
        for (int side = 0; side < BandingSide::Count; ++side)
            SetEdge(side, edges[static_cast<size_t>(side)]);
        return true;
    }
    int widthCount = 0;
    int lengthCount = 0;
    if (ParseWidthLengthCounts(text, widthCount, lengthCount))
    {
        SetLengthEdgeCount(lengthCount, defaultEdge);
        SetWidthEdgeCount(widthCount, defaultEdge);
        return true;
    }
    return false;
}

bool CPartBanding::FormatField(CParseField& field, const CMilledPart& part, unsigned wanted) const
{
    if (wanted & CParseField::TextFlag)
    {
        field.m_text = FormatSummary(part, MaterialPrefs::GetBool(BandingPref::UseCodes, true));
        field.m_flags |= CParseField::TextFlag;
    }
    // The return value tells only whether the coded form was written. A text filled in above is
    // reported through m_flags alone.
    if ((wanted & CodedFlag) == 0)
        return false;
    field.m_number = GetPackedCode();
    field.m_text2 = FormatMaterialNames();
    field.m_flags |= CodedFlag;
    return true;
}

bool CPartBanding::SetFromField(const CParseField& field, const CMilledPart& part)
{
    if (field.m_flags & CodedFlag)
    {
        const double number = field.m_number;
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well. It also keeps the conversion to int within range.
        if (!(number >= 0 && number <= MaxPackedCode))
            return false;
        const int code = static_cast<int>(number);
        const std::vector<CString> lines = SplitLines(field.m_text2);
        const auto lineAt = [&](size_t i) { return i < lines.size() ? lines[i] : CString(); };
        // Back, Front, Left, Right: the order of the lines and of the code's digits, high first.
        constexpr std::array<int, BandingSide::Count> order = {BandingSide::Back, BandingSide::Front,
                                                               BandingSide::Left, BandingSide::Right};
        constexpr std::array<int, BandingSide::Count> divisors = {64, 16, 4, 1};
        for (size_t i = 0; i < order.size(); ++i)
        {
            // Takes one base-4 digit. For code 100 the divisions give 1, 6, 25 and 100, and the
            // remainders by 4 are 1, 2, 1 and 0 for Back, Front, Left and Right.
            const int mode = (code / divisors[i]) % ModeCount;
            EdgeBandingChoice edge;
            // Only this mode uses its text line; a missing line gives an empty name. The other
            // modes are stored by number without a material.
            if (mode == EdgeBandingChoice::Other)
                edge.SetOwnMaterial(
                    FindOrCreateBandingMaterial(std::make_shared<SimpleBanding>(lineAt(i)), false));
            else
                edge.SetRaw(nullptr, mode);
            SetEdge(order[i], edge);
        }
        return true;
    }
    if (field.HasText())
    {
        // A field brings no default edge, so a plain "1" or a count in its text means primary
        // banding.
        EdgeBandingChoice primary;
        primary.SetPrimary();
        return Parse(field.m_text, part, primary);
    }
    return false;
}
