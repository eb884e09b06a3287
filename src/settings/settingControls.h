#pragma once
// The Qt control of one row of a binding table, by the row's kind. It shows the value filling
// gives it and reports the planner's value in the engine's form (settingsBinding.h).

#include "settings/form/settingsBinding.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QPushButton;
class QWidget;
class TviewerPropertyModels;

// What the column-list editors of a window share: the models of their property lists and the
// spacing of their lines.
struct TviewerSettingControlContext {
    TviewerPropertyModels& propertyModels;
    int lineSpacing;
};

class TviewerSettingControl {
public:
    virtual ~TviewerSettingControl() = default;
    // The widget to place in the page; owned by its parent widget.
    virtual QWidget* Widget() const = 0;
    // Whether the control shows the row's caption itself (a check box); else the page labels it.
    virtual bool ShowsCaption() const { return false; }
    virtual QVariant Value() const = 0;
    virtual void Show(const QVariant& value, const QStringList& items) = 0;
    // Called on every change of the control's value, by the planner or by code; a control that
    // governs no rule (a column-list editor) need not report.
    virtual void SetChangedHandler(std::function<void()>) {}
};

// The control of a row that binds a setting, child of `parent`, named after the row's key. Its
// tool tip names the allowed range where the row has one.
std::unique_ptr<TviewerSettingControl>
CreateSettingControl(const TviewerSettingBinding& binding,
                     const TviewerSettingControlContext& context, QWidget* parent);

// A button of a list editor, named so that tests and rules find it; `caption` TranslateLater.
QPushButton* NewNamedButton(const char* name, const char* caption, QWidget* parent);
