// Money texts: any text is read without harm, and an amount read from it shows as a text that
// reads back as the amount shown.
#include "FuzzInput.h"

#include "foundation/CMoney.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The currency format shows cents; what it rounds away is at most half a cent, in the stored
// units of 1/10000.
constexpr long long ShownPrecision = 50;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int flags = input.Range(0, 7);
    const std::vector<std::uint8_t> rest = input.Rest();
    const CString text = FromUtf8(std::string(rest.begin(), rest.end()));

    CMoney money(1.25);
    const bool read = money.Parse(text, flags);
    if (!read)
    {
        if (money.GetAmount() != 1.25)
            FuzzFail("a refused text changed the amount");
        return 0;
    }
    if (!(flags & CMoney::AllowNegative) && !money.IsNonNegative())
        FuzzFail("a negative amount accepted where it is refused");

    const CString shown = money.FormatText();
    CMoney back;
    if (!back.Parse(shown, CMoney::AllowZero | CMoney::AllowNegative))
        FuzzFail("a shown amount does not read back: " + ToUtf8(shown));
    if (std::llabs(back.m_cur.int64 - money.m_cur.int64) > ShownPrecision)
        FuzzFail("a shown amount reads back as another amount: " + ToUtf8(shown));
    if (back.FormatText() != shown)
        FuzzFail("a shown amount shows differently once read back: " + ToUtf8(shown));
    return 0;
}
