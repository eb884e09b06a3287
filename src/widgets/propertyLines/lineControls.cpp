#include "widgets/propertyLines/lineControls.h"

#include "foundation/text/translate.h"

#include <algorithm>

QComboBox* NewAlignmentCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const char* alignment :
         {TranslateLater("links"), TranslateLater("rechts"), TranslateLater("zentriert")})
        combo->addItem(Translate(alignment));
    combo->setCurrentIndex(0);
    return combo;
}

QComboBox* NewModeCombo(TviewerExportLineType type, QWidget* parent) {
    QStringList entries;
    switch (type) {
    case TviewerExportLineType::veltGeneric:
        return nullptr;
    case TviewerExportLineType::veltTime:
        for (int mode = 0; mode <= int(TviewerExportTimeMode::vetmMonthAndYear); ++mode)
            entries << TimeModeCaption(static_cast<TviewerExportTimeMode>(mode));
        break;
    case TviewerExportLineType::veltDuration:
        for (const char* entry :
             {TranslateLater("Dauer in Sekunden"), TranslateLater("Dauer in Minuten"),
              TranslateLater("Dauer in Stunden"), TranslateLater("Dauer in Tagen"),
              TranslateLater("Dauer in Wochen")})
            entries << Translate(entry);
        break;
    }
    auto* combo = new QComboBox(parent);
    combo->addItems(entries);
    combo->setCurrentIndex(0);
    return combo;
}

int ModeIndex(TviewerExportLineType type, const TviewerColumnModes& modes) {
    switch (type) {
    case TviewerExportLineType::veltTime:
        return int(modes.timeMode);
    case TviewerExportLineType::veltDuration:
        return int(modes.durationMode);
    case TviewerExportLineType::veltGeneric:
        break;
    }
    return -1;
}

void SetModeOf(TviewerExportLineType type, int index, TviewerExportTimeMode& timeMode,
               TviewerExportDurationMode& durationMode) {
    if (index < 0)
        return;
    if (type == TviewerExportLineType::veltTime)
        timeMode = static_cast<TviewerExportTimeMode>(index);
    else if (type == TviewerExportLineType::veltDuration)
        durationMode = static_cast<TviewerExportDurationMode>(index);
}

TviewerWidthSpin::TviewerWidthSpin(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
}

void TviewerWidthSpin::SetWidth(int width) {
    setRange(std::min(minimum(), width), std::max(maximum(), width));
    setValue(width);
}

void TviewerKeptColumn::Keep(const TviewerExportColGeneric& column) {
    prop_ = ColumnProp(column);
    timeMode_ = column.timeMode;
    durationMode_ = column.durationMode;
    booleanMode_ = column.booleanMode;
    headLine_ = column.headLine;
    width_ = column.width;
}

void TviewerKeptColumn::ApplyTo(TviewerExportColGeneric& column,
                                const TviewerComboProp& prop) const {
    if (prop_ != prop)
        return;
    column.timeMode = timeMode_;
    column.durationMode = durationMode_;
    column.booleanMode = booleanMode_;
    column.headLine = headLine_;
    column.width = width_;
}
