/*
 * Pairs each colour with the text id of its name in one fixed table. The constructor reads the
 * names once, in table order, so an index means the same colour in GetColor and GetName, and an
 * existing object keeps its names if the language changes.
 */
#include "preferences/ColorTable.h"

#include "foundation/ResourceText.h"

const std::array<ColorTable::Entry, ColorTable::Count>& ColorTable::Entries()
{
    // The low byte is red: 0x0000FF is pure red and 0xFF0000 pure blue.
    static constexpr std::array<Entry, Count> entries = {{
        {0x000000, 4066}, {0x2A2AA5, 4070}, {0x404000, 4074}, {0x005500, 4072}, {0x5E0000, 4076},
        {0x8B0000, 4071}, {0x82004B, 4082}, {0x282828, 4073}, {0x00008B, 4075}, {0x2068FF, 4089},
        {0x008B8B, 4077}, {0x009300, 4079}, {0x8E8E38, 4100}, {0xFF0000, 4067}, {0xC07B7B, 4068},
        {0x666666, 4081}, {0x0000FF, 4095}, {0x5BADFF, 4087}, {0x32CD32, 4084}, {0x71B33C, 4097},
        {0xD4FF7F, 4065}, {0xC09E7D, 4085}, {0x800080, 4102}, {0x7F7F7F, 4080}, {0xCBC0FF, 4093},
        {0x00D7FF, 4078}, {0x00FFFF, 4104}, {0x00FF00, 4069}, {0xD0E040, 4101}, {0xFFFFC0, 4098},
        {0x480048, 4094}, {0xC0C0C0, 4086}, {0xE1E4FF, 4096}, {0x8CB4D2, 4099}, {0xE0FFFF, 4088},
        {0x98FB98, 4091}, {0xEEEEAF, 4092}, {0x8B8368, 4090}, {0xFAE6E6, 4083}, {0xFFFFFF, 4103},
    }};
    return entries;
}

ColorTable::ColorTable()
{
    for (size_t i = 0; i < m_names.size(); ++i)
        m_names[i] = GetResourceText(Entries()[i].textId);
}
