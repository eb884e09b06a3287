#include "settings/settingControls.h"

#include "foundation/colors.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/textFit.h"
#include "session/menus/vclShortCut.h"
#include "settings/columnListEditor.h"
#include "settings/externalProgramList.h"
#include "settings/form/settingsRules.h"
#include "settings/navCompanyList.h"
#include "widgets/propertyLines/colorBox.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace {

// The caption of a check box or radio button as a label beside it, since a button keeps its own
// text on one line and a page must fit the window's width; a click on the caption acts as one
// on the button.
class ButtonCaption : public QLabel {
public:
    ButtonCaption(const QString& text, QAbstractButton* button, QWidget* parent)
        : QLabel(text, parent), button_(button) {
        setWordWrap(true);
        setBuddy(button);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && button_->isEnabled())
            button_->click();
    }

private:
    QAbstractButton* button_;
};

// The button and its wrapping caption in a row of their own, child of `parent`.
QWidget* WithCaption(QAbstractButton* button, const QString& caption, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setParent(row);
    layout->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(new ButtonCaption(caption, button, row), 1);
    return row;
}

// A drop-down list as wide as its longest entry where the page has room, narrower where it has
// not; its list always shows the entries whole.
class FittingComboBox : public QComboBox {
public:
    explicit FittingComboBox(QWidget* parent) : QComboBox(parent) {
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QSize minimumSizeHint() const override {
        QSize hint = QComboBox::minimumSizeHint();
        hint.setWidth(std::min(hint.width(), narrowest));
        return hint;
    }
    void showPopup() override {
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                                view()->verticalScrollBar()->sizeHint().width());
        QComboBox::showPopup();
    }

private:
    static constexpr int narrowest = 120;
};

class CheckControl : public TviewerSettingControl {
public:
    CheckControl(const TviewerSettingBinding& binding, QWidget* parent)
        : box_(new QCheckBox(parent)), row_(WithCaption(box_, Translate(binding.caption), parent)) {
        box_->setObjectName(binding.key.toString());
    }
    QWidget* Widget() const override { return row_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override { return box_->isChecked(); }
    void Show(const QVariant& value, const QStringList&) override {
        box_->setChecked(value.toBool());
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(box_, &QCheckBox::toggled, box_, std::move(changed));
    }

private:
    QCheckBox* box_;
    QWidget* row_;
};

// A stored value outside the box's bounds shows clamped; left so, it reports the stored value,
// so that opening the window and pressing "OK" does not change it.
class SpinControl : public TviewerSettingControl {
public:
    SpinControl(const TviewerSettingBinding& binding, QWidget* parent)
        : spin_(new QSpinBox(parent)) {
        const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding);
        spin_->setRange(bounds ? int(bounds->minimum) : INT_MIN,
                        bounds ? int(bounds->maximum) : INT_MAX);
        if (binding.unit)
            spin_->setSuffix(u' ' + Translate(binding.unit));
    }
    QWidget* Widget() const override { return spin_; }
    QVariant Value() const override {
        return spin_->value() == shownClamped_ ? shown_ : spin_->value();
    }
    void Show(const QVariant& value, const QStringList&) override {
        shown_ = value.toInt();
        spin_->setValue(shown_);
        shownClamped_ = spin_->value();
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(spin_, &QSpinBox::valueChanged, spin_, std::move(changed));
    }

private:
    QSpinBox* spin_;
    int shown_ = 0;
    int shownClamped_ = 0;
};

// A plain text or a decimal number as text, in a field as wide as the value.
class TextControl : public TviewerSettingControl {
public:
    explicit TextControl(QWidget* parent, QLineEdit::EchoMode echo = QLineEdit::Normal)
        : edit_(new TviewerFittingLineEdit(parent)) {
        edit_->setEchoMode(echo);
    }
    QWidget* Widget() const override { return edit_; }
    QVariant Value() const override { return edit_->text(); }
    void Show(const QVariant& value, const QStringList&) override {
        edit_->setText(value.toString());
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(edit_, &QLineEdit::textChanged, edit_, std::move(changed));
    }

private:
    QLineEdit* edit_;
};

// The value is the entry's index, or its text where filling gave a text: then the entries may
// change while the window is open (renamed or removed print profiles), and a text no entry has
// stands while no entry is chosen.
class ComboControl : public TviewerSettingControl {
public:
    explicit ComboControl(QWidget* parent) : combo_(new FittingComboBox(parent)) {}
    QWidget* Widget() const override { return combo_; }
    QVariant Value() const override {
        if (!shownText_)
            return combo_->currentIndex();
        return combo_->currentIndex() < 0 ? *shownText_ : combo_->currentText();
    }
    void Show(const QVariant& value, const QStringList& items) override {
        combo_->clear();
        combo_->addItems(items);
        shownText_.reset();
        if (value.typeId() == QMetaType::QString)
            shownText_ = value.toString();
        const int index = shownText_ ? int(items.indexOf(*shownText_)) : value.toInt();
        combo_->setCurrentIndex(index < items.size() ? index : -1);
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, std::move(changed));
    }

private:
    QComboBox* combo_;
    std::optional<QString> shownText_;
};

// One radio button per entry under the row's caption.
class RadioControl : public TviewerSettingControl {
public:
    RadioControl(const TviewerSettingBinding& binding, QWidget* parent)
        : box_(new QGroupBox(parent)), buttons_(new QButtonGroup(box_)) {
        auto* layout = new QVBoxLayout(box_);
        // Above the buttons rather than as the frame's title, which would not wrap.
        auto* caption = new QLabel(Translate(binding.caption), box_);
        caption->setWordWrap(true);
        layout->addWidget(caption);
        for (const char* item : binding.items) {
            auto* button = new QRadioButton(box_);
            buttons_->addButton(button, buttons_->buttons().size());
            layout->addWidget(WithCaption(button, Translate(item), box_));
        }
    }
    QWidget* Widget() const override { return box_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override { return buttons_->checkedId(); }
    // Only the entries the settings offer are shown; a stored entry not offered checks none.
    void Show(const QVariant& value, const QStringList& items) override {
        for (QAbstractButton* button : buttons_->buttons())
            button->parentWidget()->setVisible(buttons_->id(button) < items.size());
        QAbstractButton* shown =
            value.toInt() < items.size() ? buttons_->button(value.toInt()) : nullptr;
        if (shown) {
            shown->setChecked(true);
        } else if (QAbstractButton* checked = buttons_->checkedButton()) {
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
    }
    // Once per choice: the button checked, not the one left.
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(buttons_, &QButtonGroup::idToggled, box_,
                         [changed = std::move(changed)](int, bool checked) {
                             if (checked)
                                 changed();
                         });
    }

private:
    QGroupBox* box_;
    QButtonGroup* buttons_;
};

class ColorControl : public TviewerSettingControl {
public:
    explicit ColorControl(QWidget* parent) : box_(new TviewerColorBox(parent)) {
        box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QWidget* Widget() const override { return box_; }
    QVariant Value() const override { return box_->Color(); }
    void Show(const QVariant& value, const QStringList&) override { box_->SetColor(value.toInt()); }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(box_, &QComboBox::currentIndexChanged, box_, std::move(changed));
    }

private:
    TviewerColorBox* box_;
};

class TimeControl : public TviewerSettingControl {
public:
    TimeControl(const TviewerSettingBinding& binding, QWidget* parent)
        : edit_(new QTimeEdit(parent)), widget_(edit_), note_(binding.note) {
        edit_->setDisplayFormat(QStringLiteral("HH:mm"));
        if (note_)
            AddNote(binding.key, parent);
    }
    QWidget* Widget() const override { return widget_; }
    // Seconds the picker does not show stay as stored until the planner changes the time.
    QVariant Value() const override {
        return edit_->time() == shownMinutes_ ? shown_ : edit_->time();
    }
    void Show(const QVariant& value, const QStringList&) override {
        shown_ = value.toTime();
        edit_->setTime(shown_);
        shownMinutes_ = edit_->time();
        ShowNote();
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(edit_, &QTimeEdit::timeChanged, edit_, std::move(changed));
    }

private:
    // The picker and its note side by side; the picker keeps the row's name as well.
    void AddNote(QStringView key, QWidget* parent) {
        widget_ = new QWidget(parent);
        edit_->setParent(widget_);
        edit_->setObjectName(key.toString());
        noteLabel_ = new QLabel(widget_);
        noteLabel_->setObjectName(QStringLiteral("Label") + key.toString());
        auto* row = new QHBoxLayout(widget_);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit_);
        row->addWidget(noteLabel_);
        QObject::connect(edit_, &QTimeEdit::timeChanged, noteLabel_, [this] { ShowNote(); });
    }
    void ShowNote() {
        if (noteLabel_)
            noteLabel_->setText(note_(edit_->time()));
    }

    QTimeEdit* edit_;
    QWidget* widget_;
    QString (*note_)(QTime time);
    QLabel* noteLabel_ = nullptr;
    QTime shown_;
    QTime shownMinutes_;
};

class DateControl : public TviewerSettingControl {
public:
    explicit DateControl(QWidget* parent) : edit_(new QDateEdit(parent)) {
        edit_->setCalendarPopup(true);
        edit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    QWidget* Widget() const override { return edit_; }
    QVariant Value() const override { return edit_->date(); }
    void Show(const QVariant& value, const QStringList&) override {
        edit_->setDate(value.toDate());
    }

private:
    QDateEdit* edit_;
};

// A key combination; a stored code that Qt has no key for stands until another one is typed.
class HotKeyControl : public TviewerSettingControl {
public:
    explicit HotKeyControl(QWidget* parent) : edit_(new QKeySequenceEdit(parent)) {}
    QWidget* Widget() const override { return edit_; }
    QVariant Value() const override {
        const QKeySequence sequence = edit_->keySequence();
        if (sequence == shownSequence_)
            return shown_;
        return sequence.isEmpty() ? 0 : KeyToVclShortCut(sequence[0]);
    }
    void Show(const QVariant& value, const QStringList&) override {
        shown_ = value.toInt();
        const std::optional<QKeyCombination> key = VclShortCutToKey(shown_);
        shownSequence_ = key ? QKeySequence(*key) : QKeySequence();
        edit_->setKeySequence(shownSequence_);
    }
    void SetChangedHandler(std::function<void()> changed) override {
        QObject::connect(edit_, &QKeySequenceEdit::keySequenceChanged, edit_, std::move(changed));
    }

private:
    QKeySequenceEdit* edit_;
    int shown_ = 0;
    QKeySequence shownSequence_;
};

// Seven boxes, Monday to Sunday.
class WeekdayControl : public TviewerSettingControl {
public:
    explicit WeekdayControl(QWidget* parent) : panel_(new QWidget(parent)) {
        static constexpr const char* dayNames[] = {
            TranslateLater("Mo"), TranslateLater("Di"), TranslateLater("Mi"), TranslateLater("Do"),
            TranslateLater("Fr"), TranslateLater("Sa"), TranslateLater("So")};
        auto* layout = new QHBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        for (std::size_t day = 0; day < boxes_.size(); ++day) {
            boxes_[day] = new QCheckBox(Translate(dayNames[day]), panel_);
            layout->addWidget(boxes_[day]);
        }
    }
    QWidget* Widget() const override { return panel_; }
    QVariant Value() const override {
        int mask = 0;
        for (std::size_t day = 0; day < boxes_.size(); ++day)
            if (boxes_[day]->isChecked())
                mask |= 1 << day;
        return mask;
    }
    void Show(const QVariant& value, const QStringList&) override {
        for (std::size_t day = 0; day < boxes_.size(); ++day)
            boxes_[day]->setChecked(value.toInt() & (1 << day));
    }
    void SetChangedHandler(std::function<void()> changed) override {
        for (QCheckBox* box : boxes_)
            QObject::connect(box, &QCheckBox::toggled, box, changed);
    }

private:
    QWidget* panel_;
    std::array<QCheckBox*, 7> boxes_{};
};

// One editable row per number; the row's entry, if any, stands fixed beside it. A cell edited
// to a text that is no number (with "." as separator) is refused with a message and shows its
// previous text again.
class DecimalListControl : public TviewerSettingControl {
public:
    explicit DecimalListControl(QWidget* parent) : table_(new QTableWidget(parent)) {
        table_->setColumnCount(2);
        table_->horizontalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->verticalHeader()->hide();
        QObject::connect(table_, &QTableWidget::itemChanged, table_,
                         [this](QTableWidgetItem* item) { CellEdited(*item); });
    }
    QWidget* Widget() const override { return table_; }
    QVariant Value() const override { return accepted_; }
    void Show(const QVariant& value, const QStringList& items) override {
        const QSignalBlocker quiet(table_);
        accepted_ = value.toStringList();
        table_->setRowCount(int(accepted_.size()));
        for (int row = 0; row < int(accepted_.size()); ++row) {
            table_->setItem(row, 0, new QTableWidgetItem(accepted_[row]));
            auto* entry = new QTableWidgetItem(row < items.size() ? items[row] : QString());
            entry->setFlags(Qt::ItemIsEnabled);
            table_->setItem(row, 1, entry);
        }
        table_->setFixedHeight(table_->verticalHeader()->length() + 2 * table_->frameWidth());
    }
    void SetChangedHandler(std::function<void()> changed) override {
        changed_ = std::move(changed);
    }

private:
    void CellEdited(QTableWidgetItem& item) {
        if (item.column() != 0 || item.row() >= accepted_.size())
            return;
        if (!IsCalendarLevelText(item.text())) {
            const QString refused = item.text();
            {
                const QSignalBlocker quiet(table_);
                item.setText(accepted_[item.row()]);
            }
            DialogService().MessageDlg(
                Translate(
                    QStringLiteral(
                        "\"%s\" ist kein gültiger Wert. Bitte geben Sie eine Dezimalzahl ein."))
                    .replace(QStringLiteral("%s"), refused),
                TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
            return;
        }
        accepted_[item.row()] = item.text();
        if (changed_)
            changed_();
    }

    QTableWidget* table_;
    QStringList accepted_; // the texts of the first column as filled or accepted
    std::function<void()> changed_;
};

std::unique_ptr<TviewerSettingControl> ControlOfKind(const TviewerSettingBinding& binding,
                                                     const TviewerSettingControlContext& context,
                                                     QWidget* parent) {
    switch (binding.kind) {
    case TviewerSettingControlKind::vckCheck:
        return std::make_unique<CheckControl>(binding, parent);
    case TviewerSettingControlKind::vckSpin:
        return std::make_unique<SpinControl>(binding, parent);
    case TviewerSettingControlKind::vckText:
    case TviewerSettingControlKind::vckDecimalText:
        return std::make_unique<TextControl>(parent);
    case TviewerSettingControlKind::vckCombo:
        return std::make_unique<ComboControl>(parent);
    case TviewerSettingControlKind::vckWeekdayChecks:
        return std::make_unique<WeekdayControl>(parent);
    case TviewerSettingControlKind::vckDecimalList:
        return std::make_unique<DecimalListControl>(parent);
    case TviewerSettingControlKind::vckRadio:
        return std::make_unique<RadioControl>(binding, parent);
    case TviewerSettingControlKind::vckColor:
        return std::make_unique<ColorControl>(parent);
    case TviewerSettingControlKind::vckTime:
        return std::make_unique<TimeControl>(binding, parent);
    case TviewerSettingControlKind::vckPassword:
        return std::make_unique<TextControl>(parent, QLineEdit::Password);
    case TviewerSettingControlKind::vckDate:
        return std::make_unique<DateControl>(parent);
    case TviewerSettingControlKind::vckHotKey:
        return std::make_unique<HotKeyControl>(parent);
    case TviewerSettingControlKind::vckListEditorPlace:
        if (const TviewerColumnListPlace* place = FindColumnListPlace(binding.key))
            return std::make_unique<TviewerColumnListEditorControl>(*place, context, parent);
        break;
    case TviewerSettingControlKind::vckExternalProgramList:
        return std::make_unique<TviewerExternalProgramListControl>(parent);
    case TviewerSettingControlKind::vckNavCompanyList:
        return std::make_unique<TviewerNavCompanyListControl>(parent);
    case TviewerSettingControlKind::vckFrame:
    case TviewerSettingControlKind::vckButton:
    case TviewerSettingControlKind::vckPicker:
    case TviewerSettingControlKind::vckPickList:
    case TviewerSettingControlKind::vckFontButton:
        break; // no control: the page lays them out
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TviewerSettingControl>
CreateSettingControl(const TviewerSettingBinding& binding,
                     const TviewerSettingControlContext& context, QWidget* parent) {
    std::unique_ptr<TviewerSettingControl> control = ControlOfKind(binding, context, parent);
    control->Widget()->setObjectName(binding.key.toString());
    if (const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding))
        control->Widget()->setToolTip(
            Translate(QStringLiteral("Erlaubt sind Werte von %1 bis %2."))
                .arg(FloatToGeneralText(bounds->minimum), FloatToGeneralText(bounds->maximum)));
    return control;
}

QPushButton* NewNamedButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(Translate(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
