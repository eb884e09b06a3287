/*
 * Converts colour values to and from their stored text and resolves desktop system colours to RGB.
 * One identifier table serves both directions: writing searches it by value, reading by name. Text
 * that matches no identifier is then tried as a number, and only if both attempts fail does
 * reading raise an error. Values without an identifier are written as hexadecimal, which the
 * number reader accepts, so every colour survives a round trip. Resolving uses a separate table of
 * fixed defaults and does not ask the running desktop.
 */
#include "foundation/colors.h"

#include "foundation/exceptions.h"

#include <array>
#include <optional>

namespace {

struct ColorIdent {
    TColor color;
    const char16_t* name;
};

// Writing takes the first identifier of a value, so clSilver and clGray win over clLtGray and
// clDkGray, which are only read.
constexpr std::array<ColorIdent, 54> colorIdents = {{
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clScrollBar, u"clScrollBar"},
    {clBackground, u"clBackground"},
    {clActiveCaption, u"clActiveCaption"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clMenu, u"clMenu"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clMenuText, u"clMenuText"},
    {clWindowText, u"clWindowText"},
    {clCaptionText, u"clCaptionText"},
    {clActiveBorder, u"clActiveBorder"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clBtnFace, u"clBtnFace"},
    {clBtnShadow, u"clBtnShadow"},
    {clGrayText, u"clGrayText"},
    {clBtnText, u"clBtnText"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clBtnHighlight, u"clBtnHighlight"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clInfoText, u"clInfoText"},
    {clInfoBk, u"clInfoBk"},
    {clHotLight, u"clHotLight"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"},
    {clMenuHighlight, u"clMenuHighlight"},
    {clMenuBar, u"clMenuBar"},
    {clNone, u"clNone"},
    {clDefault, u"clDefault"},
    {clLtGray, u"clLtGray"},
    {clDkGray, u"clDkGray"},
}};

// Typical desktop defaults of the system colours, indexed by the low byte of a system colour
// (clSystemColor | index, such as clWindow); index 25 is not used by the desktop.
constexpr std::array<TColor, 31> systemColorDefaults = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

// Ignores case, so "CLRED" reads as clRed; the whole text must match, since surrounding blanks are
// removed only by StringToColor.
std::optional<TColor> ColorFromIdent(QStringView text) {
    for (const ColorIdent& ident : colorIdents)
        if (text.compare(QStringView(ident.name), Qt::CaseInsensitive) == 0)
            return ident.color;
    return std::nullopt;
}

// "$hex", "0x hex" (up to eight digits, the full 32 bits) or a signed decimal in range.
std::optional<TColor> ColorFromNumber(QStringView text) {
    bool ok = false;
    if (text.startsWith(u'$') || text.startsWith(u"0x", Qt::CaseInsensitive)) {
        const QStringView digits = text.mid(text.startsWith(u'$') ? 1 : 2);
        const qulonglong value = digits.toULongLong(&ok, 16);
        // The range is checked on the 64-bit value before narrowing, so nine significant digits
        // fail instead of losing their top bits. The detour through quint32 keeps the bit pattern:
        // "$FF000005" becomes the negative TColor that equals clWindow.
        if (ok && !digits.startsWith(u'-') && !digits.startsWith(u'+') && value <= 0xFFFFFFFFu)
            return static_cast<TColor>(static_cast<quint32>(value));
        return std::nullopt;
    }
    // Decimal text must fit a signed 32-bit value, so clWindow reads from "-16777211" but not from
    // "4278190085".
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<TColor>(value) : std::nullopt;
}

} // namespace

QString ColorToString(TColor color) {
    for (const ColorIdent& ident : colorIdents)
        if (ident.color == color)
            return QString::fromUtf16(ident.name);
    // The unsigned cast makes a negative TColor print as its eight-digit bit pattern:
    // clSystemColor | 25, which has no identifier, gives "$FF000019".
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QChar(u'0')).toUpper();
}

TColor StringToColor(const QString& text) {
    const QStringView trimmed = QStringView(text).trimmed();
    if (const std::optional<TColor> color = ColorFromIdent(trimmed))
        return *color;
    if (const std::optional<TColor> color = ColorFromNumber(trimmed))
        return *color;
    // Empty or blank text also ends here; the message quotes the text as passed, before trimming.
    throw EConvertError(QStringLiteral("'%1' ist kein gültiger Farbwert.").arg(text));
}

TColor ColorToRGB(TColor color) {
    // All eight top bits must be set, so clNone ($1FFFFFFF) and clDefault ($20000000) pass through
    // unresolved.
    if ((color & clSystemColor) != clSystemColor)
        return color;
    const std::size_t index = static_cast<std::size_t>(color & 0xFF);
    // clWindow has index 5 and gives $FFFFFF; an index above 30 lies past the table and gives
    // black.
    return index < systemColorDefaults.size() ? systemColorDefaults[index] : clBlack;
}
