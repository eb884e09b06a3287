#pragma once
// The column-list editor on a page of the settings window: the editor of the place's kind on a
// frame named after the list key. Its value is the texts of the elements its lines give; lines
// the planner left as filled give the filled texts, so an untouched list stays as it was.

#include "settings/form/columnListPlaces.h"
#include "settings/settingControls.h"

#include <QStringList>
#include <memory>

class QFrame;

class TviewerColumnListEditorControl : public TviewerSettingControl {
public:
    TviewerColumnListEditorControl(const TviewerColumnListPlace& place,
                                   const TviewerSettingControlContext& context, QWidget* parent);
    ~TviewerColumnListEditorControl() override;

    QWidget* Widget() const override;
    QVariant Value() const override;
    // Frees the editor and makes it again with one line per element text.
    void Show(const QVariant& value, const QStringList& items) override;

    class TEditor;

private:
    QStringList EditorTexts() const;

    const TviewerColumnListPlace& place_;
    TviewerSettingControlContext context_;
    QFrame* host_;
    std::unique_ptr<TEditor> editor_;
    QVariant filled_;
    QStringList shownTexts_; // what the editor gave right after filling
};
