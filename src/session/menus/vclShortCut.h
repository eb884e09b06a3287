#pragma once
// The shortcuts of the menu customisation file: 16-bit words as the Windows toolkit stores
// them, the virtual-key code in the low byte and the modifiers as the bits $2000 (Shift),
// $4000 (Ctrl) and $8000 (Alt). The codec turns them into Qt key combinations and back, so
// that the file stays readable by installations on either system.

#include <QKeyCombination>
#include <optional>

inline constexpr int vclShift = 0x2000;
inline constexpr int vclCtrl = 0x4000;
inline constexpr int vclAlt = 0x8000;

// The key combination of a stored shortcut; none for 0 and for a virtual key Qt has no key for.
std::optional<QKeyCombination> VclShortCutToKey(int shortCut);
// The stored word of a key combination; 0 (no shortcut) for a key without a virtual-key code.
int KeyToVclShortCut(QKeyCombination key);
