/*
 * Runs user-defined export schemes, which filter and sort operations, production orders or
 * customer-order lines and write one text line for each. RunExport first has the queues
 * recomputed, then settles the file name, collects head and entity lines, saves them and, if that
 * worked, may start a program on the file. The settings passed to RunExport govern both filter and
 * number format, so the whole run follows one state. The scheme list keeps its schemes in a text
 * file; SettingsLines writes the keys that ReadSetting reads, so the two must change together.
 */
#include "exchange/export/exportScheme.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "filter/filterText.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/log/progressSteps.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <optional>

// While no editor is set, Edit returns false and the scheme stays as it is.
TviewerExportSchemeEditor ExportSchemeEditor;
TviewerExportSchemeList* viewerExportSchemeList = nullptr;

namespace {

// An operation scheme shows the progress bar above this many operations, moved every
// operationProgressStep of them.
constexpr int operationProgressThreshold = 30000;
constexpr int operationProgressStep = 2000;

// The value format of a run: the user's number settings with fixed separators, so that a
// scheme's file does not change with the regional settings' number form, and the decimals of
// the run's settings.
TviewerPropertyFormat RunFormat(const TConfigValues& settings) {
    // A copy, so the separators set below do not reach the application's own format settings.
    // Whatever else it holds stays as the user has it.
    TFormatSettings numberFormat = FormatSettings();
    numberFormat.DecimalSeparator = u'.';
    numberFormat.ThousandSeparator = u',';
    return TviewerPropertyFormat::FromSettings(settings, numberFormat);
}

// A name from a scheme, in the current folder unless it names its own.
QString InCurrentFolder(const QString& name) {
    return LocalPathIn(QDir::currentPath(), name);
}

// The entity's texts of all columns, each followed by the separator.
template <class ColumnText>
QString LineOf(const TviewerFileExport& columns, ColumnText columnText) {
    // The last column is followed by the separator too: texts A and B with ";" give "A;B;". A
    // scheme without columns gives an empty line.
    QString line;
    for (int i = 0; i < columns.Count(); ++i)
        line += columnText(columns.Items(i)) + columns.columnSeparator;
    return line;
}

// Whether an order-like process is exported: without the scheme's filter always, else when the
// filter lets it pass under the run's settings or does not concern it.
bool PassesOrderFilter(const TviewerExportScheme& scheme, const TviewerDataProzess& process,
                       const TConfigValues& settings) {
    if (!scheme.useFilter)
        return true;
    // Must start as false: a filter that does not set it is then judged by its result alone.
    bool notAffected = false;
    const bool passes = scheme.Filter.FilterOrder(process, notAffected, settings);
    return passes || notAffected;
}

// The shared order of operations, then their internal IDs: operations that start together
// keep one order, whatever the order of the orders they were collected from.
template <int (*Compare)(const TviewerDataAG*, const TviewerDataAG*)>
int ThenByID(const TviewerDataAG* a, const TviewerDataAG* b) {
    // A comparison of 0 would leave operations of equal rank in no fixed order, so the ID decides
    // only then.
    const int result = Compare(a, b);
    return result != 0 ? result : CompareIDs(a, b);
}

// Sorts orders or customer-order lines by the scheme's order: key, order of reading (ID) or the
// actual end given by compareByEnd.
template <class T>
void SortOrders(QList<T*>& items, int sortExport, int (*compareByEnd)(const T*, const T*)) {
    // The number comes unchecked from the scheme file. A value outside 0 to 2 leaves the items in
    // the order in which they were collected.
    switch (sortExport) {
    case 0:
        SortByCompare(items, CompareOriginalID);
        break;
    case 1:
        SortByCompare(items, CompareIDs);
        break;
    case 2:
        SortByCompare(items, compareByEnd);
        break;
    default:
        break;
    }
}

// The lines of a production-order or customer-order scheme: the processes of the list that
// pass the scheme's filter under the run's settings, in the scheme's order.
template <class T, class List>
QStringList OrderLikeLines(const TviewerExportScheme& scheme, const List& processes,
                           int (*compareByEnd)(const T*, const T*), const TConfigValues& run) {
    const TviewerPropertyFormat propertyFormat = RunFormat(run);
    QList<T*> selected;
    // Filtered before sorting, so that only the processes that are written have to be put in
    // order.
    for (T* process : processes)
        if (PassesOrderFilter(scheme, *process, run))
            selected << process;
    SortOrders(selected, scheme.sortExport, compareByEnd);
    QStringList lines;
    for (const T* process : selected)
        lines << LineOf(scheme.FileExport, [&](const TviewerExportColGeneric& column) {
            // The process answers every column itself, whatever its kind. OperationLines instead
            // passes order and resource columns on to the operation's order and main resource.
            return process->ExportProperty(column, propertyFormat);
        });
    return lines;
}

// A resource rule for the allocation tab's group, in the scheme's filter for one run only: it
// leaves the filter again however the run ends.
class TemporaryGroupRule {
public:
    TemporaryGroupRule(TviewerFilter& filter, const QString& groupID) : filter_(filter) {
        auto rule = std::make_unique<TviewerFilterElem>();
        rule->filterProperty = TviewerFilterProperty::vfpRessourceGroupID;
        rule->mode = TviewerFilterMode::vfmIsEqual;
        // Upper and lower case count, so that only the group with exactly this ID matches.
        rule->caseSensitive = true;
        rule->text = groupID;
        // The filter takes over ownership here, and rule_ merely points to the element so that the
        // destructor can find it again. The filter must therefore outlive this object.
        rule_ = filter_.AddFilterElem(std::move(rule));
    }
    ~TemporaryGroupRule() {
        // Looks the rule up by its address and not by a stored position, which could have moved.
        // If the rule is no longer in the list, there is nothing to remove.
        const int index = filter_.filterElemsResource.IndexOf(rule_);
        if (index >= 0)
            filter_.filterElemsResource.Delete(index);
    }
    // A copy would remove the rule at its own end, while the first object still counts on it.
    TemporaryGroupRule(const TemporaryGroupRule&) = delete;
    TemporaryGroupRule& operator=(const TemporaryGroupRule&) = delete;

private:
    TviewerFilter& filter_;
    TviewerFilterElem* rule_;
};

// The same key is used for all rule lists, and the line does not tell which list it came from. On
// reading, ReadSetting leaves it to AddFilterElem to place the rule.
void AppendRuleLines(QStringList& lines, const TviewerFilterElemList& rules) {
    for (const TviewerFilterElem* rule : rules)
        lines << QStringLiteral("filterElem=") + rule->WriteToString();
}

} // namespace

QString ExportTemplateTypeName(TviewerExportTemplateType type) {
    switch (type) {
    case TviewerExportTemplateType::vttWP:
        return Translate(QStringLiteral("Arbeitsgänge"));
    case TviewerExportTemplateType::vttOrder:
        return Translate(QStringLiteral("Aufträge"));
    case TviewerExportTemplateType::vttSalesOrder:
        return Translate(QStringLiteral("Kundenaufträge"));
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can point out a type that was added without a name.
    return {};
}

bool TviewerExportScheme::Edit(bool /*isTemplate*/) {
    return ExportSchemeEditor && ExportSchemeEditor(*this);
}

QStringList TviewerExportScheme::SettingsLines() const {
    QStringList lines;
    lines << QStringLiteral("templateType=%1").arg(static_cast<int>(templateType))
          << QStringLiteral("useFilter=") + FilterFlagText(useFilter)
          << QStringLiteral("filterParams=") + Filter.ParamsToString();
    AppendRuleLines(lines, Filter.filterElemsOrder);
    // For the other types the resource and operation rules are not written, so a scheme saved with
    // such a type has lost them when it is loaded again.
    if (templateType == TviewerExportTemplateType::vttWP) {
        AppendRuleLines(lines, Filter.filterElemsResource);
        AppendRuleLines(lines, Filter.filterElemsAG);
    }
    lines << QStringLiteral("filterAddActiveResGrp=") + FilterFlagText(FilterAddActiveResGrp)
          << QStringLiteral("fileName=") + FileExport.filename
          << QStringLiteral("fileExtension=") + FileExport.fileExtension
          << QStringLiteral("fileHeadline=") + FileHeadline
          << QStringLiteral("columnSeperator=") + FileExport.columnSeparator
          << QStringLiteral("sortAGs=%1").arg(sortExport)
          << QStringLiteral("useSeqNo=") + FilterFlagText(useSeqNo)
          << QStringLiteral("runProgram=") + FilterFlagText(runProgram)
          << QStringLiteral("programCall=") + programCall
          << QStringLiteral("programParam=") + programParam;
    // The sequence of these lines is the sequence of the columns, because reading appends them one
    // by one.
    for (int i = 0; i < FileExport.Count(); ++i)
        lines << QStringLiteral("fileCol=") + FileExport.WriteToString(i);
    return lines;
}

void TviewerExportScheme::ReadSetting(const QString& key, const QString& value) {
    // An unknown key matches no branch and is ignored. The keys "filterElem" and "fileCol" add to
    // what is there, while the others set a value, so the scheme should be a fresh one when its
    // lines are read.
    if (key == u"templateType") {
        // An ordinal of no type keeps the type.
        const int ordinal = value.toInt();
        // vttSalesOrder serves as the upper limit, so a type added after it must become the new
        // limit or it will not be read. A text that is no number counts as 0.
        if (ordinal >= 0 && ordinal <= static_cast<int>(TviewerExportTemplateType::vttSalesOrder))
            templateType = static_cast<TviewerExportTemplateType>(ordinal);
    } else if (key == u"useFilter")
        useFilter = FilterFlagFromText(value);
    else if (key == u"filterAddActiveResGrp")
        FilterAddActiveResGrp = FilterFlagFromText(value);
    else if (key == u"useSeqNo")
        useSeqNo = FilterFlagFromText(value);
    else if (key == u"runProgram")
        runProgram = FilterFlagFromText(value);
    else if (key == u"filterParams")
        Filter.StringToParams(value);
    else if (key == u"filterElem") {
        auto rule = std::make_unique<TviewerFilterElem>();
        // The rule has to be filled first, since the next line gives it away and leaves this
        // pointer null.
        rule->ReadFromString(value);
        Filter.AddFilterElem(std::move(rule));
    } else if (key == u"fileName")
        FileExport.filename = value;
    else if (key == u"fileExtension")
        FileExport.fileExtension = value;
    else if (key == u"fileHeadline")
        FileHeadline = value;
    else if (key == u"columnSeperator")
        FileExport.columnSeparator = value;
    else if (key == u"sortAGs")
        sortExport = value.toInt();
    else if (key == u"programCall")
        programCall = value;
    else if (key == u"programParam")
        programParam = value;
    else if (key == u"fileCol")
        FileExport.AddFromString(value);
}

QString TviewerExportScheme::ExportFileName(const TviewerData& exportData) const {
    QString base = FileExport.filename;
    // "%ts" is filled in before the folder is added, so a folder name holding the same characters
    // is left alone.
    base = InCurrentFolder(base.replace(QStringLiteral("%ts"), exportData.dataTimestamp));
    const QString extension = QStringLiteral(".") + FileExport.fileExtension;
    if (!useSeqNo)
        return base + extension;
    // Takes the lowest free number: for "plan" with the extension "csv", if plan.1.csv and
    // plan.3.csv exist, the result is plan.2.csv. A number freed by deleting a file is used again.
    for (int seqNo = 1;; ++seqNo) {
        const QString name = QStringLiteral("%1.%2%3").arg(base).arg(seqNo).arg(extension);
        if (!FileNameTaken(name))
            return name;
    }
}

QStringList TviewerExportScheme::OperationLines(TviewerData& exportData,
                                                const TConfigValues& run) const {
    const TviewerPropertyFormat propertyFormat = RunFormat(run);
    // Operations are reached through their orders, so one that belongs to no order of the list is
    // not exported.
    QList<TviewerDataAG*> operations;
    for (const TviewerDataAuftrag* order : *exportData.Auftraege)
        for (TviewerDataAG* operation : order->AGs())
            if (!useFilter || Filter.FilterAG(*operation, run))
                operations << operation;
    // The numbers mean something else here than in SortOrders: 0 sorts by internal ID, not by
    // original ID. Other values keep the order of collection.
    if (sortExport == 0)
        SortByCompare(operations, CompareIDs);
    else if (sortExport == 1)
        SortByCompare(operations, ThenByID<CompareAGByResourceCount>);
    else if (sortExport == 2)
        SortByCompare(operations, ThenByID<CompareAGByOrderAndStart>);

    TviewerProgressSteps progress(operations.size(), operationProgressThreshold,
                                  operationProgressStep);
    QStringList lines;
    for (const TviewerDataAG* operation : operations) {
        lines << LineOf(FileExport, [&](const TviewerExportColGeneric& column) {
            // Order and resource columns are answered by the operation's order and main resource.
            // Where either is missing, an empty text keeps the following columns in place.
            switch (column.PropType()) {
            case TviewerPropType::ptOrder:
                return operation->Auftrag()
                           ? operation->Auftrag()->ExportProperty(column, propertyFormat)
                           : QString();
            case TviewerPropType::ptResource:
                return operation->MainResource()
                           ? operation->MainResource()->ExportProperty(column, propertyFormat)
                           : QString();
            default:
                return operation->ExportProperty(column, propertyFormat);
            }
        });
        progress.Advance(1);
    }
    return lines;
}

QStringList TviewerExportScheme::EntityLines(TviewerData& exportData,
                                             const TConfigValues& run) const {
    switch (templateType) {
    case TviewerExportTemplateType::vttWP:
        return OperationLines(exportData, run);
    case TviewerExportTemplateType::vttOrder:
        return OrderLikeLines<TviewerDataAuftrag>(*this, *exportData.Auftraege,
                                                  CompareOrderByEndTime, run);
    case TviewerExportTemplateType::vttSalesOrder:
        return OrderLikeLines<TviewerDataKundenAuftrag>(*this, *exportData.Kundenauftraege,
                                                        CompareCustomerOrderByActualStop, run);
    }
    // A type without a case gives no entity lines, and the file then holds its head lines at most.
    return {};
}

QStringList TviewerExportScheme::HeadLines(const TviewerData& exportData) const {
    QStringList lines;
    // An empty headline adds no line at all, so the file does not begin with a blank one.
    if (!FileHeadline.isEmpty()) {
        QString headline = FileHeadline;
        headline.replace(QStringLiteral("%ts"), exportData.dataTimestamp);
        headline.replace(QStringLiteral("%mt"),
                         FormatDateTime(QStringLiteral("c"), exportData.minAGStart));
        lines << headline;
    }
    bool anyColumnHeadline = false;
    // One column with a headline is enough for the whole line. Headlines "A", none and "C" with
    // the separator ";" give "A;;C;", which keeps each above its column.
    for (int i = 0; i < FileExport.Count(); ++i)
        anyColumnHeadline = anyColumnHeadline || !FileExport.Items(i).headLine.isEmpty();
    if (anyColumnHeadline)
        lines << LineOf(FileExport,
                        [](const TviewerExportColGeneric& column) { return column.headLine; });
    return lines;
}

// A file that cannot be written is reported, and the run goes on; false then.
bool TviewerExportScheme::SaveLines(const TStringListNoBOM& lines, const QString& fileName) {
    // Only file errors are handled here; another exception leaves RunExport. The result tells the
    // caller whether there is a file to go on with.
    try {
        lines.SaveToFile(fileName, TTextEncoding::UTF8);
        return true;
    } catch (const EFileError& error) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Beim Export der Daten ist ein Fehler aufgetreten.")) +
                QStringLiteral("\n\r\n\r") + Translate(QStringLiteral("Fehlermeldung: ")) +
                error.Message(),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return false;
    }
}

void TviewerExportScheme::RunExport(TviewerData& exportData, const QString& activeResGrpID,
                                    TviewerProcessStarter& processes,
                                    const TConfigValues& settings) {
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Warteschlangen werden neu berechnet...")));
    // Has to come before the entity lines are built, since it changes the data from which they
    // read their values.
    exportData.CreateQueuedAGs(settings);

    // Settled once and then used for the log, for saving and for the program. A second call after
    // saving could return the next sequence number.
    const QString fileName = ExportFileName(exportData);
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Daten-Export nach Schema %1 in Datei %2..."))
            .arg(name, fileName));

    TStringListNoBOM lines(HeadLines(exportData));
    {
        // Only operations are filtered by their resources: a customer-order or order scheme
        // never takes the group rule.
        std::optional<TemporaryGroupRule> groupRule;
        // Without useFilter the filter is not consulted and the rule would have no effect; an
        // empty group ID would match no real group.
        if (useFilter && FilterAddActiveResGrp && !activeResGrpID.isEmpty() &&
            templateType == TviewerExportTemplateType::vttWP)
            groupRule.emplace(Filter, activeResGrpID);
        // Must stay inside this block: the group rule is in the filter only until the block ends,
        // and an exception removes it as well.
        lines << EntityLines(exportData, settings);
    }
    // The program would be started on a file that is not there.
    if (SaveLines(lines, fileName) && runProgram)
        StartProgram(exportData, fileName, processes);
}

void TviewerExportScheme::StartProgram(const TviewerData& exportData, const QString& exportFileName,
                                       TviewerProcessStarter& processes) const {
    // Read once, so that the program's working folder and the "%wd" in its arguments are the same.
    const QString workingFolder = QDir::currentPath();
    const QString program = InCurrentFolder(programCall);
    // Split before the values go in: a file or folder name with blanks stays one argument.
    const QStringList arguments = SubstitutedArguments(programParam, [&](QString argument) {
        return argument.replace(QStringLiteral("%ts"), exportData.dataTimestamp)
            .replace(QStringLiteral("%fn"), exportFileName)
            .replace(QStringLiteral("%wd"), workingFolder)
            .replace(QStringLiteral("%ld"), exportData.LeitstandDBdir);
    });
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Aufruf eines externen Programms: %1 %2"))
                                   .arg(program, arguments.join(u' ')));
    // The program is not waited for; a program that does not start is only logged.
    if (const TviewerStartOutcome outcome =
            processes.StartDetached(program, arguments, workingFolder);
        !outcome)
        viewerLog().AddMessageWarn(StartFailureText(program, outcome), TviewerLogComponent::vlcAll);
}

void TviewerExportSchemeList::LoadFromFile(const QString& fileName) {
    // Noted even when the file is missing or cannot be read, so the list still knows which file it
    // belongs to.
    listFilename = fileName;
    // A missing file is no error: no message appears, and the list stays as it is.
    if (!QFile::exists(LocalPath(fileName)))
        return;
    QStringList lines;
    try {
        LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    } catch (const EFileError&) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Die Export-Schema-Datei %1 kann nicht gelesen werden."))
                .arg(fileName),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }

    // Cleared only after the file has been read, so a read error leaves the present schemes
    // untouched.
    Clear();
    // Null until the first line with "*"; settings that stand before it belong to no scheme and
    // are skipped.
    TviewerExportScheme* scheme = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(u'*')) {
            auto next = std::make_unique<TviewerExportScheme>();
            next->name = line.mid(1);
            // The list now owns the scheme, and the pointer is kept for the setting lines that
            // follow. The cast is valid because the object added was created as this type just
            // above.
            scheme = static_cast<TviewerExportScheme*>(Add(std::move(next)));
            continue;
        }
        // The value is everything after the first "=", as written: a program parameter may
        // hold "=" itself, and a column separator may be a blank or a tab.
        const qsizetype equals = line.indexOf(u'=');
        // Only the key is trimmed. For "columnSeperator= " the value is one blank, which trimming
        // would lose.
        if (scheme && equals >= 0)
            scheme->ReadSetting(line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

void TviewerExportSchemeList::SaveToFile(const QString& fileName) {
    listFilename = fileName;
    TStringListNoBOM lines;
    for (int i = 0; i < Count(); ++i)
        lines << QStringLiteral("*") + Schemes(i)->name << Schemes(i)->SettingsLines();
    // Closes the file. The line has no "=" and no leading "*", so LoadFromFile passes over it.
    lines << QStringLiteral("+");
    try {
        // An error is reported and not passed on: the caller does not learn of it, and the schemes
        // in memory remain.
        lines.SaveToFile(fileName, TTextEncoding::UTF8);
    } catch (const EFileError&) {
        DialogService().MessageDlg(
            Translate(QStringLiteral("Beim Versuch, die Liste der Export-Schemas in der Datei %1 "
                                     "zu speichern, ist ein Fehler aufgetreten."))
                .arg(fileName),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    }
}
