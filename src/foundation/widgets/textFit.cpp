#include "foundation/widgets/textFit.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// Qt keeps this much room between a field's frame and its text on either side.
constexpr int lineEditTextMargin = 2;
// The characters a field that hides its value has room for.
constexpr int hiddenValueRoom = 20;

// The widest entry's icon with the gap Qt leaves after it; 0 for entries without icons.
int IconRoom(const QComboBox& combo) {
    for (int i = 0; i < combo.count(); ++i)
        if (!combo.itemIcon(i).isNull())
            return combo.iconSize().width() + 4;
    return 0;
}

} // namespace

int ComboWidthForText(const QComboBox& combo, int textWidth) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QSize contents(textWidth + IconRoom(combo), combo.fontMetrics().height());
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo).width();
}

int ComboWidthForEntries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return ComboWidthForText(combo, WidestTextWidth(texts, combo.fontMetrics()));
}

int WidestTextWidth(const QStringList& texts, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

int LineEditWidthForText(const QLineEdit& edit, const QString& text) {
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? 2 * edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                      nullptr, &edit)
                                      : 0;
    // One pixel more for the cursor behind the last letter.
    return edit.fontMetrics().horizontalAdvance(text) + 2 * lineEditTextMargin + frame +
           margins.left() + margins.right() + 1;
}

TviewerFittingLineEdit::TviewerFittingLineEdit(QWidget* parent)
    : TviewerFittingLineEdit(QString(), parent) {}

TviewerFittingLineEdit::TviewerFittingLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {
    connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize TviewerFittingLineEdit::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    // A hidden value gets one width whatever it holds, room for the bullets of a long password:
    // a width after the value would tell a password's length and letters.
    const QString shown =
        echoMode() == QLineEdit::Normal
            ? text()
            : QString(hiddenValueRoom, QChar(style()->styleHint(
                                           QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)));
    hint.setWidth(std::max(hint.width(), LineEditWidthForText(*this, shown)));
    return hint;
}

TviewerElidedLabel::TviewerElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // a value is shown as it is, never read as markup
}

void TviewerElidedLabel::SetFullText(const QString& text) {
    fullText_ = text;
    Elide();
}

void TviewerElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TviewerElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Elide();
}

void TviewerElidedLabel::Elide() {
    const QString shown =
        fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}
