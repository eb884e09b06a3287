#include "widgets/print/printProfileEdit.h"

#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <cmath>

namespace {

// The properties shown as points in time and as durations, by catalogue.
const QSet<QString> timeProperties{QStringLiteral("vepAGstartTime"),
                                   QStringLiteral("vepAGstopTime"),
                                   QStringLiteral("vepAGstartWaiting"),
                                   QStringLiteral("vepAGstartWaitingPlanned"),
                                   QStringLiteral("vepAGstopWaiting"),
                                   QStringLiteral("vepAGstarted"),
                                   QStringLiteral("vepAGprioTime"),
                                   QStringLiteral("vepAGFirstTimePlannedToday"),
                                   QStringLiteral("vepAGFirstTimeTodayNoPred"),
                                   QStringLiteral("vepAGTheoreticalLatestStart"),
                                   QStringLiteral("vepOrderStartTime"),
                                   QStringLiteral("vepOrderStopTime"),
                                   QStringLiteral("vepOrderPlannedStartTime"),
                                   QStringLiteral("vepOrderPlannedStopTime"),
                                   QStringLiteral("vepOrderDesiredDate"),
                                   QStringLiteral("vepOrderEarliestDate"),
                                   QStringLiteral("vepOrderDeliveryDate"),
                                   QStringLiteral("vepOrderCompareDate"),
                                   QStringLiteral("vepOrderEarliestExeManual")};
const QSet<QString> durationProperties{QStringLiteral("vepAGnettoWaiting"),
                                       QStringLiteral("vepAGnettoWaitingPlanned"),
                                       QStringLiteral("vepAGte"),
                                       QStringLiteral("vepAGtr"),
                                       QStringLiteral("vepAGsingleTime"),
                                       QStringLiteral("vepAGtotalTime"),
                                       QStringLiteral("vepAGliegezeit"),
                                       QStringLiteral("vepAGSetupCosts"),
                                       QStringLiteral("vepOrderDelay"),
                                       QStringLiteral("vepOrderDiffOldNewStop"),
                                       QStringLiteral("vepResShiftLength"),
                                       QStringLiteral("vepResTr"),
                                       QStringLiteral("vepResMinPackageRange"),
                                       QStringLiteral("vepResCompleteTolerance")};

template <class E>
void AppendChoices(QList<TviewerPrintPropertyChoice>& choices, TviewerPropType kind, E userDefined,
                   int maxUserIndex) {
    for (std::size_t v = 0; v + 1 < enumCount<E>; ++v) {
        const QString identifier = EnumName(static_cast<E>(v));
        choices.append({kind, identifier, -1, PropertyCaption(identifier, false)});
    }
    for (int index = 0; index <= maxUserIndex; ++index) {
        const QString name =
            OnGetAdditionalPropertyName ? OnGetAdditionalPropertyName(kind, index) : QString();
        choices.append({kind, EnumName(userDefined), index,
                        name.isEmpty()
                            ? Translate(QStringLiteral("Benutzerdefiniert %1")).arg(index + 1)
                            : name});
    }
}

int ChoiceOf(const QList<TviewerPrintPropertyChoice>& choices,
             const TviewerExportColGeneric& column) {
    const QString identifier = column.PropertyName();
    for (int c = 0; c < choices.size(); ++c)
        if (choices[c].kind == column.PropType() && choices[c].identifier == identifier &&
            (choices[c].userIndex < 0 || choices[c].userIndex == column.userDefinedIndex))
            return c;
    return -1;
}

std::unique_ptr<TviewerPrintColumn> NewColumnOfKind(TviewerPropType kind) {
    switch (kind) {
    case TviewerPropType::ptOrder:
        return std::make_unique<TviewerPrintColumnOrder>();
    case TviewerPropType::ptResource:
        return std::make_unique<TviewerPrintColumnRes>();
    default:
        return std::make_unique<TviewerPrintColumnAG>();
    }
}

Tviewer_konfig_PrintMBLLine RowOf(const TviewerPrintColumn& column, int choice) {
    const TviewerExportColGeneric& definition = column.Definition();
    const TviewerPrintColumnSettings& look = column.settings;
    Tviewer_konfig_PrintMBLLine row{
        .choice = choice,
        .lineType = PrintLineType(definition.PropType(), definition.PropertyName()),
        .spinWidth = static_cast<int>(std::nearbyint(look.width * 10)),
        .alignmentHoriz = look.alignmentHoriz,
        .alignmentVert = look.alignmentVert,
        .wordWrap = look.wordWrap,
        .fontOwn = look.ownFont,
        .headLine = definition.headLine};
    if (row.lineType == TviewerExportLineType::veltTime)
        row.dateTimeFormat = look.dateTimeFormat;
    if (row.lineType == TviewerExportLineType::veltDuration)
        row.durationMode = definition.durationMode;
    return row;
}

// A print column of the row's property and look (CreateExportCol).
std::unique_ptr<TviewerPrintColumn> ColumnOf(const TviewerPrintPropertyChoice& choice,
                                             const Tviewer_konfig_PrintMBLLine& row) {
    std::unique_ptr<TviewerPrintColumn> column = NewColumnOfKind(choice.kind);
    TviewerExportColGeneric& definition = column->Definition();
    definition.SetPropertyName(choice.identifier);
    definition.userDefinedIndex = choice.userIndex;
    definition.headLine = row.headLine;
    if (row.lineType == TviewerExportLineType::veltDuration)
        definition.durationMode = row.durationMode;
    TviewerPrintColumnSettings& look = column->settings;
    look.alignmentHoriz = row.alignmentHoriz;
    look.alignmentVert = row.alignmentVert;
    look.wordWrap = row.wordWrap;
    look.width = row.spinWidth / 10.0;
    look.ownFont = row.fontOwn;
    look.dateTimeFormat =
        row.lineType == TviewerExportLineType::veltTime ? row.dateTimeFormat : QString();
    return column;
}

} // namespace

QList<TviewerPrintPropertyChoice> PrintPropertyChoices() {
    QList<TviewerPrintPropertyChoice> choices;
    AppendChoices(choices, TviewerPropType::ptAG, TviewerExportPropertyAG::vepAGuserDefined,
                  maxUserIndexAG.Value());
    AppendChoices(choices, TviewerPropType::ptOrder,
                  TviewerExportPropertyOrder::vepOrderUserDefined, maxUserIndexOrder.Value());
    AppendChoices(choices, TviewerPropType::ptResource,
                  TviewerExportPropertyResource::vepResUserDefined, maxUserIndexRes.Value());
    return choices;
}

TviewerExportLineType PrintLineType(TviewerPropType kind, const QString& identifier) {
    if (kind != TviewerPropType::ptResource && timeProperties.contains(identifier))
        return TviewerExportLineType::veltTime;
    if (durationProperties.contains(identifier))
        return TviewerExportLineType::veltDuration;
    return TviewerExportLineType::veltGeneric;
}

TviewerPrintProfileEdit::TviewerPrintProfileEdit(const TviewerPrintMBL& profile)
    : profileName(profile.profileName), headlineFormat(profile.headlineFormat),
      ColorColumnHead(profile.ColorColumnHead), ColorLineEven(profile.ColorLineEven),
      ColorLineUneven(profile.ColorLineUneven), repeatTableHead(profile.repeatTableHead),
      orientation(profile.orientation), FontHeadline(profile.FontHeadline),
      FontColumnHead(profile.FontColumnHead), FontLines(profile.FontLines),
      printColumnPos(profile.printColumnPos), printColumnComment(profile.printColumnComment),
      printColumnDone(profile.printColumnDone), choices_(PrintPropertyChoices()) {
    for (int c = 0; c < profile.Count(); ++c) {
        const TviewerPrintColumn& column = profile.Items(c);
        const int choice = ChoiceOf(choices_, column.Definition());
        if (choice < 0) {
            // Only a property the catalogue no longer has: the row could not be saved again.
            const char* const messageId =
                TranslateLater("Die Spalte \"%1\" des Druckprofils zeigt eine unbekannte "
                               "Eigenschaft und wird entfernt.");
            viewerLog().AddMessageWarn(Translate(messageId).arg(column.Definition().headLine),
                                       TviewerLogComponent::vlcAll, messageId);
            continue;
        }
        rows_.append(RowOf(column, choice));
    }
    if (rows_.isEmpty())
        AddRow(-1);
}

void TviewerPrintProfileEdit::AddRow(int index) {
    if (!CanAddRow())
        return;
    Tviewer_konfig_PrintMBLLine row;
    const TviewerPrintPropertyChoice& first = choices_.first();
    row.lineType = PrintLineType(first.kind, first.identifier);
    rows_.insert(std::clamp<qsizetype>(index + 1, 0, rows_.size()), row);
}

void TviewerPrintProfileEdit::DeleteRow(int index) {
    if (CanDeleteRow() && index >= 0 && index < rows_.size())
        rows_.removeAt(index);
}

void TviewerPrintProfileEdit::SetRowProperty(int index, int choice) {
    Tviewer_konfig_PrintMBLLine& row = rows_[index];
    row.choice = choice;
    const TviewerPrintPropertyChoice& chosen = choices_[choice];
    const TviewerExportLineType type = PrintLineType(chosen.kind, chosen.identifier);
    if (type == row.lineType)
        return;
    row.lineType = type;
    row.dateTimeFormat.clear();
    row.durationMode = TviewerExportDurationMode::vedmDay;
}

std::optional<QString> TviewerPrintProfileEdit::NameError(const TviewerPrintMBL& edited) const {
    if (!edited.owner)
        return std::nullopt;
    const QString name = profileName.trimmed();
    if (name.isEmpty())
        return Translate(QStringLiteral("Bitte geben Sie einen Namen für das Profil an."));
    const TviewerPrintMBL* holder = edited.owner->GetProfileByName(name);
    if (holder && holder != &edited)
        return Translate(QStringLiteral(
            "Der Namen des Profils muss eindeutig sein. Der angegebene Name wird aber bereits "
            "verwendet. Bitte wählen Sie einen anderen."));
    return std::nullopt;
}

void TviewerPrintProfileEdit::ApplyTo(TviewerPrintMBL& profile) const {
    profile.profileName = profileName;
    profile.headlineFormat = headlineFormat;
    profile.ColorColumnHead = ColorColumnHead;
    profile.ColorLineEven = ColorLineEven;
    profile.ColorLineUneven = ColorLineUneven;
    profile.repeatTableHead = repeatTableHead;
    profile.FontHeadline = FontHeadline;
    profile.FontColumnHead = FontColumnHead;
    profile.FontLines = FontLines;
    profile.orientation = orientation;
    profile.printColumnPos = printColumnPos;
    profile.printColumnComment = printColumnComment;
    profile.printColumnDone = printColumnDone;
    profile.Clear();
    for (const Tviewer_konfig_PrintMBLLine& row : rows_)
        if (row.choice >= 0)
            profile.Add(ColumnOf(choices_[row.choice], row));
}
