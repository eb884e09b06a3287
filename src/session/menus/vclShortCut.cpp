/*
 * Converts between stored 16-bit shortcut words and Qt key combinations. The low byte of a word is
 * looked up as a virtual key, first by the ranges of letters, digits, keypad digits and function
 * keys and then in a table, and the three modifier bits are carried over one by one. The way back
 * searches the main-keyboard ranges and the same table in reverse. The two directions are not
 * exact inverses, because several virtual keys share a Qt key: keypad digit 5 ($65) becomes Key_5
 * and is written back as $35.
 */
#include "session/menus/vclShortCut.h"

#include <array>
#include <utility>

namespace {

// The virtual keys that are not letters, digits or function keys.
constexpr std::array<std::pair<int, Qt::Key>, 40> namedKeys{{
    {0x08, Qt::Key_Backspace},   {0x09, Qt::Key_Tab},       {0x0D, Qt::Key_Return},
    {0x1B, Qt::Key_Escape},      {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},    {0x23, Qt::Key_End},       {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},        {0x26, Qt::Key_Up},        {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},        {0x2D, Qt::Key_Insert},    {0x2E, Qt::Key_Delete},
    {0x6A, Qt::Key_Asterisk},    {0x6B, Qt::Key_Plus},      {0x6D, Qt::Key_Minus},
    {0x6E, Qt::Key_Period},      {0x6F, Qt::Key_Slash},     {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},       {0xBC, Qt::Key_Comma},     {0xBE, Qt::Key_Period},
    {0xBD, Qt::Key_Minus},       {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight},
    {0xDE, Qt::Key_Apostrophe},  {0x13, Qt::Key_Pause},     {0x2C, Qt::Key_Print},
    {0x91, Qt::Key_ScrollLock},  {0x90, Qt::Key_NumLock},   {0x14, Qt::Key_CapsLock},
    {0x5D, Qt::Key_Menu},        {0x03, Qt::Key_Cancel},    {0x2F, Qt::Key_Help},
    {0x0C, Qt::Key_Clear},
}};

constexpr int vkF1 = 0x70;
constexpr int functionKeys = 24;
constexpr int vkNumpad0 = 0x60;

std::optional<Qt::Key> VirtualKeyToKey(int vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return Qt::Key(vk); // Qt's codes of these keys are their ASCII codes, as the virtual keys'
    if (vk >= vkNumpad0 && vk <= vkNumpad0 + 9)
        return Qt::Key(Qt::Key_0 + (vk - vkNumpad0));
    // The upper bound is exclusive: $70 to $87 are F1 to F24, so $73 gives Key_F1 + 3, which is
    // F4.
    if (vk >= vkF1 && vk < vkF1 + functionKeys)
        return Qt::Key(Qt::Key_F1 + (vk - vkF1));
    for (const auto& [code, key] : namedKeys)
        if (code == vk)
            return key;
    return std::nullopt;
}

// Where the keypad and the main keyboard share a Qt key (minus, period, slash), the main
// keyboard's virtual key (above $80) is written.
int KeyToVirtualKey(Qt::Key key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return int(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + functionKeys)
        return vkF1 + (key - Qt::Key_F1);
    // 0 can mark a key not found because no table entry has that code. Key_Minus meets $6D first
    // and ends as $BD, while Key_Plus has a single entry and stays at $6B.
    int found = 0;
    for (const auto& [code, named] : namedKeys)
        if (named == key && (found == 0 || code > 0x80))
            found = code;
    return found;
}

} // namespace

std::optional<QKeyCombination> VclShortCutToKey(int shortCut) {
    const std::optional<Qt::Key> key = VirtualKeyToKey(shortCut & 0xFF);
    // A word with modifier bits but an empty low byte, such as $2000, ends here too, as virtual
    // key 0 has no key.
    if (shortCut <= 0 || shortCut > 0xFFFF || !key)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    if (shortCut & vclShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & vclCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & vclAlt)
        modifiers |= Qt::AltModifier;
    return QKeyCombination(modifiers, *key);
}

int KeyToVclShortCut(QKeyCombination key) {
    // Modifiers other than Shift, Ctrl and Alt are dropped in the result. Ctrl+A gives $41 | $4000
    // = $4041.
    const int vk = KeyToVirtualKey(key.key());
    if (vk == 0)
        return 0;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    return vk | (modifiers & Qt::ShiftModifier ? vclShift : 0) |
           (modifiers & Qt::ControlModifier ? vclCtrl : 0) |
           (modifiers & Qt::AltModifier ? vclAlt : 0);
}
