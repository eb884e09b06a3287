#include "settings/settingsPageWidget.h"

#include "foundation/text/translate.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

QLabel* Heading(const char* caption, QWidget* parent) {
    auto* heading = new QLabel(Translate(caption), parent);
    heading->setWordWrap(true);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true); // a long caption must not widen the page
    return heading;
}

// A button that acts at once, named after the row so that the window can connect it.
QPushButton* Button(const TviewerSettingBinding& binding, QWidget* parent) {
    auto* button = new QPushButton(Translate(binding.caption), parent);
    button->setObjectName(binding.key.toString());
    return button;
}

// The rows of a section in two columns, a caption beside its control. The captions wrap where
// the page is narrow, and a control narrows down to its least width; a control that shows its
// own caption spans both columns.
class TSectionRows {
public:
    explicit TSectionRows(QGridLayout* grid) : grid_(grid) { grid_->setColumnStretch(1, 1); }

    void addRow(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, 2); }
    // In the control column, under the control above it.
    void addRow(const QString&, QWidget* control) {
        grid_->addWidget(control, row_++, 1, Qt::AlignLeft);
    }
    void addRow(QLabel* caption, QWidget* control) {
        grid_->addWidget(caption, row_, 0);
        addRow(QString(), control);
    }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

// Rows within a frame are indented below its heading.
class TPageLayout {
public:
    TPageLayout(QWidget* page, const TviewerSettingControlContext& context)
        : page_(page), context_(context), outer_(new QVBoxLayout(page)) {
        // The page tree beside it keeps its distance already.
        outer_->setContentsMargins(0, 0, 4, 0);
        StartSection(0);
    }

    void Add(const TviewerSettingBinding& binding, TviewerPageControls& controls) {
        std::unique_ptr<TviewerSettingControl> control =
            binding.Binds() ? CreateSettingControl(binding, context_, page_) : nullptr;
        switch (binding.kind) {
        case TviewerSettingControlKind::vckFrame:
            if (binding.caption)
                outer_->addWidget(Heading(binding.caption, page_));
            StartSection(binding.caption ? indent : 0);
            break;
        case TviewerSettingControlKind::vckListEditorPlace:
            rows_->addRow(control->Widget());
            break;
        case TviewerSettingControlKind::vckPicker: {
            auto* picker = new QComboBox(page_);
            picker->setObjectName(binding.key.toString());
            picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            rows_->addRow(Label(binding.caption, picker), picker);
            break;
        }
        case TviewerSettingControlKind::vckPickList: {
            auto* list = new QListWidget(page_);
            list->setObjectName(binding.key.toString());
            // A handful of entries in sight, not the rest of the page.
            constexpr int shownEntries = 8;
            list->setMaximumHeight(shownEntries * (list->fontMetrics().height() + 2) +
                                   2 * list->frameWidth());
            rows_->addRow(list);
            break;
        }
        case TviewerSettingControlKind::vckFontButton: {
            auto* row = new QWidget(page_);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* font = new QLabel(row);
            font->setObjectName(FontLabelName(binding.key.toString()));
            layout->addWidget(font, 1);
            QPushButton* button = Button(binding, row);
            layout->addWidget(button);
            rows_->addRow(Label(binding.unit, button), row);
            break;
        }
        case TviewerSettingControlKind::vckButton:
            if (binding.unit) {
                QPushButton* button = Button(binding, page_);
                rows_->addRow(Label(binding.unit, button), button);
            } else {
                rows_->addRow(QString(), Button(binding, page_));
            }
            break;
        default:
            if (control->ShowsCaption())
                rows_->addRow(control->Widget());
            else if (!binding.caption) // stands beside the control above it
                rows_->addRow(QString(), control->Widget());
            else
                rows_->addRow(Label(binding.caption, control->Widget()),
                              WithHint(binding, control->Widget()));
        }
        controls.push_back(std::move(control));
    }

    void Finish() { outer_->addStretch(); }

private:
    static constexpr int indent = 16;
    static constexpr int oneLineCaption = 300;

    // The label names its control, which lends it its enabled state.
    // A caption up to `oneLineCaption` wide stands on one line; a longer one wraps.
    QLabel* Label(const char* caption, QWidget* control) {
        auto* label = new QLabel(Translate(caption), page_);
        label->setWordWrap(true);
        label->setMinimumWidth(
            std::min(label->fontMetrics().horizontalAdvance(label->text()) + 1, oneLineCaption));
        label->setBuddy(control);
        return label;
    }

    // A text field with the hint of its row after it; a spin box shows its unit itself.
    QWidget* WithHint(const TviewerSettingBinding& binding, QWidget* field) {
        if (!binding.unit || binding.kind == TviewerSettingControlKind::vckSpin)
            return field;
        auto* row = new QWidget(page_);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field);
        auto* hint = new QLabel(Translate(binding.unit), row);
        hint->setWordWrap(true);
        layout->addWidget(hint, 1);
        return row;
    }

    void StartSection(int leftMargin) {
        auto* grid = new QGridLayout;
        grid->setContentsMargins(leftMargin, 0, 0, 0);
        outer_->addLayout(grid);
        rows_.emplace(grid);
    }

    QWidget* page_;
    const TviewerSettingControlContext& context_;
    QVBoxLayout* outer_;
    std::optional<TSectionRows> rows_;
};

} // namespace

QWidget* BuildSettingsPageWidget(const TviewerSettingsPage& page, TviewerPageControls& controls,
                                 const TviewerSettingControlContext& context, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    TPageLayout layout(content, context);
    for (const TviewerSettingBinding& binding : page.bindings)
        layout.Add(binding, controls);
    layout.Finish();
    scroll->setWidget(content);
    return scroll;
}

QString FontLabelName(const QString& buttonName) {
    return buttonName + QStringLiteral("Font");
}

void SetPickerEntries(QWidget& picker, const QStringList& entries) {
    if (auto* combo = qobject_cast<QComboBox*>(&picker)) {
        combo->clear();
        combo->addItems(entries);
        combo->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    } else if (auto* list = qobject_cast<QListWidget*>(&picker)) {
        list->clear();
        list->addItems(entries);
        list->setCurrentRow(entries.isEmpty() ? -1 : 0);
    }
}

int PickedEntry(const QWidget& picker) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&picker))
        return combo->currentIndex();
    if (const auto* list = qobject_cast<const QListWidget*>(&picker))
        return list->currentRow();
    return -1;
}
