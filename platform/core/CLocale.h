#pragma once

#include <clocale>
#include <cwctype>
#include <locale.h>

// The process locale follows the user's settings (the window toolkit sets it at start), but
// files, lengths and stored numbers must read and print the same everywhere: those paths run
// in this fixed locale (C rules for numbers, Unicode rules for letter case).
locale_t CLocaleHandle();

// Switches the calling thread to the fixed locale for the scope's lifetime.
class CLocaleScope
{
public:
    CLocaleScope() : m_previous(uselocale(CLocaleHandle())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

wint_t ToLowerChar(wint_t ch);
wint_t ToUpperChar(wint_t ch);
