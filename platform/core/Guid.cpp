/*
 * Compares, creates and prints 128-bit identifiers. Creation fills sixteen random bytes, stamps
 * the version and variant bits, then splits them into the fields; printing walks the fields in the
 * same order.
 */
#include "platform/core/Guid.h"

#include "platform/core/SecureRandom.h"

#include <cstring>

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid)
        return E_POINTER;
    // The caller's identifier stays untouched until the random source has succeeded.
    unsigned char bytes[16];
    if (!FillSecureRandom(bytes, sizeof bytes))
        return E_FAIL;
    // The upper half becomes 4: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    // The top two bits become 10: 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // Shifts put the first byte highest whatever the machine's byte order.
    guid->Data1 = (static_cast<DWORD>(bytes[0]) << 24) | (static_cast<DWORD>(bytes[1]) << 16) |
                  (static_cast<DWORD>(bytes[2]) << 8) | bytes[3];
    guid->Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid->Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    std::memcpy(guid->Data4, bytes + 8, 8);
    return S_OK;
}

int StringFromGUID2(const GUID& guid, LPOLESTR text, int maxChars)
{
    // 32 digits, four hyphens and two braces.
    constexpr int length = 38;
    if (!text || maxChars < length + 1)
        return 0;
    static const wchar_t hex[] = L"0123456789ABCDEF";
    int pos = 0;
    // Highest digit first, keeping leading zeros.
    auto put = [&](unsigned long long value, int digits) {
        for (int i = digits - 1; i >= 0; --i)
            text[pos++] = hex[(value >> (4 * i)) & 0xF];
    };
    text[pos++] = L'{';
    put(guid.Data1, 8);
    text[pos++] = L'-';
    put(guid.Data2, 4);
    text[pos++] = L'-';
    put(guid.Data3, 4);
    text[pos++] = L'-';
    put(guid.Data4[0], 2);
    put(guid.Data4[1], 2);
    text[pos++] = L'-';
    for (int i = 2; i < 8; ++i)
        put(guid.Data4[i], 2);
    text[pos++] = L'}';
    text[pos] = L'\0';
    return length + 1;
}
