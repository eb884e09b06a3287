#include "settings/settingsPageWidget.h"

#include "foundation/text/translate.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* Heading(const char* caption, QWidget* parent) {
    auto* heading = new QLabel(Translate(caption), parent);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

// A button that acts at once, named after the row so that the window can connect it.
QPushButton* Button(const TviewerSettingBinding& binding, QWidget* parent) {
    auto* button = new QPushButton(Translate(binding.caption), parent);
    button->setObjectName(binding.key.toString());
    return button;
}

// Rows within a frame are indented below its heading.
class TPageLayout {
public:
    TPageLayout(QWidget* page, const TviewerSettingControlContext& context)
        : page_(page), context_(context), outer_(new QVBoxLayout(page)) {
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
        case TviewerSettingControlKind::vckButton:
            rows_->addRow(QString(), Button(binding, page_));
            break;
        default:
            if (control->ShowsCaption())
                rows_->addRow(control->Widget());
            else if (!binding.caption) // stands beside the control above it
                rows_->addRow(QString(), control->Widget());
            else
                rows_->addRow(Label(binding.caption), control->Widget());
        }
        controls.push_back(std::move(control));
    }

    void Finish() { outer_->addStretch(); }

private:
    static constexpr int indent = 16;

    QLabel* Label(const char* caption) { return new QLabel(Translate(caption), page_); }

    void StartSection(int leftMargin) {
        rows_ = new QFormLayout;
        rows_->setContentsMargins(leftMargin, 0, 0, 0);
        rows_->setRowWrapPolicy(QFormLayout::WrapLongRows);
        rows_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        outer_->addLayout(rows_);
    }

    QWidget* page_;
    const TviewerSettingControlContext& context_;
    QVBoxLayout* outer_;
    QFormLayout* rows_ = nullptr;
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
