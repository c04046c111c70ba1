#pragma once

#include <span>

// Plain string-table entries that a language file may still replace: each is
// registered under a fixed section and key; its default is the whole entry.
struct NamedText
{
    int id;
    const wchar_t* section;
    const wchar_t* key;
};

// The framework's own texts (idle prompt, system-menu commands), registered first.
std::span<const NamedText> GetWindowNamedTexts();

// The menu and toolbar command prompts, in the order they are registered.
std::span<const NamedText> GetMenuNamedTexts();
