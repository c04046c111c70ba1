#pragma once

#include "platform/core/CString.h"

// The Edit menu's undo and redo labels, looked up once and kept for the rest of the run.
namespace MenuTexts
{
inline constexpr int IdCantRedo = 4211;
inline constexpr int IdCantUndo = 4212;
inline constexpr int IdRedo = 4221;
inline constexpr int IdUndo = 4222;

CString CantUndo();
CString CantRedo();
CString Undo();
CString Redo();
}
