#include "settings/settingControls.h"

#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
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

class SpinControl : public TviewerSettingControl {
public:
    SpinControl(const TviewerSettingBinding& binding, QWidget* parent)
        : spin_(new QSpinBox(parent)) {
        const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding);
        spin_->setRange(bounds ? int(bounds->minimum) : INT_MIN,
                        bounds ? int(bounds->maximum) : INT_MAX);
    }
    QWidget* Widget() const override { return spin_; }
    QVariant Value() const override { return spin_->value(); }
    void Show(const QVariant& value, const QStringList&) override {
        spin_->setValue(value.toInt());
    }

private:
    QSpinBox* spin_;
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
    explicit ComboControl(QWidget* parent) : combo_(new QComboBox(parent)) {}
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

// One editable row per number.
class DecimalListControl : public TviewerSettingControl {
public:
    explicit DecimalListControl(QWidget* parent) : table_(new QTableWidget(parent)) {
        table_->setColumnCount(1);
        table_->horizontalHeader()->hide();
        table_->horizontalHeader()->setStretchLastSection(true);
    }
    QWidget* Widget() const override { return table_; }
    QVariant Value() const override {
        QStringList texts;
        for (int row = 0; row < table_->rowCount(); ++row)
            texts.append(table_->item(row, 0)->text());
        return texts;
    }
    void Show(const QVariant& value, const QStringList&) override {
        const QStringList texts = value.toStringList();
        table_->setRowCount(int(texts.size()));
        for (int row = 0; row < int(texts.size()); ++row)
            table_->setItem(row, 0, new QTableWidgetItem(texts[row]));
    }

private:
    QTableWidget* table_;
};

std::unique_ptr<TviewerSettingControl> ControlOfKind(const TviewerSettingBinding& binding,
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
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TviewerSettingControl> CreateSettingControl(const TviewerSettingBinding& binding,
                                                            QWidget* parent) {
    std::unique_ptr<TviewerSettingControl> control = ControlOfKind(binding, parent);
    control->Widget()->setObjectName(binding.key.toString());
    if (const std::optional<TviewerSettingBounds> bounds = SettingBounds(binding))
        control->Widget()->setToolTip(
            Translate(QStringLiteral("Erlaubt sind Werte von %1 bis %2."))
                .arg(FloatToGeneralText(bounds->minimum), FloatToGeneralText(bounds->maximum)));
    return control;
}
