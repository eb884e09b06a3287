/*
 * Checks the translation between stored shortcut words and Qt key combinations, in both
 * directions. The low byte of a word is the key code and the bits above it are the modifiers:
 * 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt. What has no counterpart gives nullopt one way and 0 the
 * other.
 */
#include "session/menus/vclShortCut.h"

#include <gtest/gtest.h>

namespace {

struct TCodecCase {
    int shortCut;
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
};

TEST(VclShortCut, StoredWordsAndKeysTranslateBothWays) {
    // Each row is checked there and back, so only keys with a single code belong here.
    // Ctrl+Shift+S, for example, is 0x6053.
    const TCodecCase cases[] = {
        {0x4052, Qt::ControlModifier, Qt::Key_R}, // Ctrl+R
        {0x4042, Qt::ControlModifier, Qt::Key_B}, // Ctrl+B
        {0x0071, Qt::NoModifier, Qt::Key_F2},     // F2
        {0x2000 | 0x4000 | 0x0053, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_S},
        {0x8000 | 0x0031, Qt::AltModifier, Qt::Key_1}, // Alt+1
        {0x002E, Qt::NoModifier, Qt::Key_Delete},
        {0x4000 | 0x00BD, Qt::ControlModifier, Qt::Key_Minus}, // main keyboard's minus
        {0x0087, Qt::NoModifier, Qt::Key_F24},
    };
    for (const TCodecCase& c : cases) {
        SCOPED_TRACE(c.shortCut);
        const QKeyCombination expected(c.modifiers, c.key);
        ASSERT_EQ(VclShortCutToKey(c.shortCut), expected);
        EXPECT_EQ(KeyToVclShortCut(expected), c.shortCut);
    }
}

// These do not survive the round trip: numpad 0 (0x60) and the main 0 (0x30) both become Key_0,
// which goes back as 0x30.
TEST(VclShortCut, KeypadKeysComeBackAsTheMainKeyboardsKeys) {
    EXPECT_EQ(VclShortCutToKey(0x0060), QKeyCombination(Qt::Key_0)); // numpad 0
    EXPECT_EQ(KeyToVclShortCut(QKeyCombination(Qt::Key_0)), 0x30);
    EXPECT_EQ(VclShortCutToKey(0x006D), QKeyCombination(Qt::Key_Minus));
    EXPECT_EQ(KeyToVclShortCut(QKeyCombination(Qt::Key_Minus)), 0xBD);
}

TEST(VclShortCut, NoShortcutAndUnknownKeysGiveNone) {
    EXPECT_EQ(VclShortCutToKey(0), std::nullopt);
    EXPECT_EQ(VclShortCutToKey(0x4000), std::nullopt); // Ctrl without a key
    EXPECT_EQ(VclShortCutToKey(0x00FF), std::nullopt); // no key of Qt's
    EXPECT_EQ(VclShortCutToKey(-1), std::nullopt);
    EXPECT_EQ(VclShortCutToKey(0x10052), std::nullopt); // more than 16 bits
    EXPECT_EQ(KeyToVclShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_MediaPlay)), 0);
}

} // namespace
