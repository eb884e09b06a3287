#pragma once
// Widths at which a list or a field shows its text whole, so that no control cuts a value at a
// width chosen for shorter texts.

#include <QLabel>
#include <QLineEdit>

class QComboBox;
class QFontMetrics;
class QString;

// The width at which `combo` shows an entry `textWidth` pixels wide whole: its frame, its arrow
// and the entries' icon included.
int ComboWidthForText(const QComboBox& combo, int textWidth);
// The width at which `combo` shows each of its entries whole. O(entries): for short lists.
int ComboWidthForEntries(const QComboBox& combo);
// The width of the widest of `texts`, in `metrics`.
int WidestTextWidth(const QStringList& texts, const QFontMetrics& metrics);
// The width at which `edit` shows `text` whole.
int LineEditWidthForText(const QLineEdit& edit, const QString& text);

// A field as wide as the text it holds, and never narrower than a field's usual width; it
// asks its layout again as the text changes. A field that hides its text (a password) has one
// width whatever it holds, room for twenty bullets.
class TviewerFittingLineEdit : public QLineEdit {
public:
    explicit TviewerFittingLineEdit(QWidget* parent = nullptr);
    TviewerFittingLineEdit(const QString& text, QWidget* parent);
    QSize sizeHint() const override;
};

// A label of one line that shows as much of its text as its width holds, with "…" where the
// text is cut, and the whole text in its tooltip while it is cut.
class TviewerElidedLabel : public QLabel {
public:
    explicit TviewerElidedLabel(QWidget* parent = nullptr);
    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();

    QString fullText_;
};
