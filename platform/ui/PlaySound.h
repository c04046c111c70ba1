#pragma once

#include "platform/ui/WinTypes.h"

// The system's PlaySound for sound files: SND_FILENAME | SND_ASYNC starts the file and returns at
// once. Where the machine has no sound output, or the file cannot be read, nothing plays and
// nothing is said: FALSE.
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_FILENAME = 0x00020000;

BOOL PlaySoundW(LPCWSTR file, void* module, DWORD flags);
inline BOOL PlaySound(LPCWSTR file, void* module, DWORD flags)
{
    return PlaySoundW(file, module, flags);
}
