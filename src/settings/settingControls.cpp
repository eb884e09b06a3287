#include "settings/settingControls.h"

#include "foundation/colors.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "session/menus/vclShortCut.h"
#include "settings/columnListEditor.h"
#include "ui/propertyLines/colorBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <array>
#include <climits>

namespace {

class CheckControl : public TviewerSettingControl {
public:
    CheckControl(const TviewerSettingBinding& binding, QWidget* parent)
        : box_(new QCheckBox(Translate(binding.caption), parent)) {}
    QWidget* Widget() const override { return box_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override { return box_->isChecked(); }
    void Show(const QVariant& value, const QStringList&) override {
        box_->setChecked(value.toBool());
    }

private:
    QCheckBox* box_;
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

private:
    QSpinBox* spin_;
    int shown_ = 0;
    int shownClamped_ = 0;
};

// A plain text or a decimal number as text.
class TextControl : public TviewerSettingControl {
public:
    explicit TextControl(QWidget* parent) : edit_(new QLineEdit(parent)) {}
    QWidget* Widget() const override { return edit_; }
    QVariant Value() const override { return edit_->text(); }
    void Show(const QVariant& value, const QStringList&) override {
        edit_->setText(value.toString());
    }

private:
    QLineEdit* edit_;
};

class ComboControl : public TviewerSettingControl {
public:
    explicit ComboControl(QWidget* parent) : combo_(new QComboBox(parent)) {
        combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QWidget* Widget() const override { return combo_; }
    QVariant Value() const override { return combo_->currentIndex(); }
    void Show(const QVariant& value, const QStringList& items) override {
        combo_->clear();
        combo_->addItems(items);
        combo_->setCurrentIndex(value.toInt() < items.size() ? value.toInt() : -1);
    }

private:
    QComboBox* combo_;
};

// One radio button per entry under the row's caption.
class RadioControl : public TviewerSettingControl {
public:
    RadioControl(const TviewerSettingBinding& binding, QWidget* parent)
        : box_(new QGroupBox(Translate(binding.caption), parent)),
          buttons_(new QButtonGroup(box_)) {
        auto* layout = new QVBoxLayout(box_);
        for (const char* item : binding.items) {
            auto* button = new QRadioButton(Translate(item), box_);
            buttons_->addButton(button, buttons_->buttons().size());
            layout->addWidget(button);
        }
    }
    QWidget* Widget() const override { return box_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override { return buttons_->checkedId(); }
    void Show(const QVariant& value, const QStringList&) override {
        if (QAbstractButton* button = buttons_->button(value.toInt()))
            button->setChecked(true);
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

private:
    TviewerColorBox* box_;
};

class TimeControl : public TviewerSettingControl {
public:
    explicit TimeControl(QWidget* parent) : edit_(new QTimeEdit(parent)) {
        edit_->setDisplayFormat(QStringLiteral("HH:mm"));
    }
    QWidget* Widget() const override { return edit_; }
    // Seconds the picker does not show stay as stored until the planner changes the time.
    QVariant Value() const override {
        return edit_->time() == shownMinutes_ ? shown_ : edit_->time();
    }
    void Show(const QVariant& value, const QStringList&) override {
        shown_ = value.toTime();
        edit_->setTime(shown_);
        shownMinutes_ = edit_->time();
    }

private:
    QTimeEdit* edit_;
    QTime shown_;
    QTime shownMinutes_;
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

private:
    QWidget* panel_;
    std::array<QCheckBox*, 7> boxes_{};
};

// One editable row per number; the row's entry, if any, stands fixed beside it.
class DecimalListControl : public TviewerSettingControl {
public:
    explicit DecimalListControl(QWidget* parent) : table_(new QTableWidget(parent)) {
        table_->setColumnCount(2);
        table_->horizontalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->verticalHeader()->hide();
    }
    QWidget* Widget() const override { return table_; }
    QVariant Value() const override {
        QStringList texts;
        for (int row = 0; row < table_->rowCount(); ++row)
            texts.append(table_->item(row, 0)->text());
        return texts;
    }
    void Show(const QVariant& value, const QStringList& items) override {
        const QStringList texts = value.toStringList();
        table_->setRowCount(int(texts.size()));
        for (int row = 0; row < int(texts.size()); ++row) {
            table_->setItem(row, 0, new QTableWidgetItem(texts[row]));
            auto* entry = new QTableWidgetItem(row < items.size() ? items[row] : QString());
            entry->setFlags(Qt::ItemIsEnabled);
            table_->setItem(row, 1, entry);
        }
        table_->setFixedHeight(table_->verticalHeader()->length() + 2 * table_->frameWidth());
    }

private:
    QTableWidget* table_;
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
        return std::make_unique<TimeControl>(parent);
    case TviewerSettingControlKind::vckHotKey:
        return std::make_unique<HotKeyControl>(parent);
    case TviewerSettingControlKind::vckListEditorPlace:
        if (const TviewerColumnListPlace* place = FindColumnListPlace(binding.key))
            return std::make_unique<TviewerColumnListEditorControl>(*place, context, parent);
        break;
    case TviewerSettingControlKind::vckFrame:
    case TviewerSettingControlKind::vckButton:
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
