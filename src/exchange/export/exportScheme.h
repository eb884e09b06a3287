#pragma once
// Export schemes: user-defined file exports of operations, production orders or customer-order
// lines. A scheme names its entities (optionally only those passing a filter of its own), its
// columns and their order, the file's name and head line, and a program to start afterwards.
// All schemes of the program live in one scheme file of "key=value" lines.

#include "filter/filter.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/processStarter.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/templates.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TConfigValues;
struct TviewerPropertyFormat;
class TviewerData;

// The scheme file stores the type by ordinal: the declaration order is the file format.
enum class TviewerExportTemplateType { vttWP, vttOrder, vttSalesOrder };

// The caption of a scheme type, translated.
QString ExportTemplateTypeName(TviewerExportTemplateType type);

class TviewerExportScheme : public TviewerTemplate {
public:
    // The scheme window (ExportSchemeEditor); false when it was cancelled or none is bound.
    bool Edit(bool isTemplate) override;

    // Writes the scheme's file from the data set and starts its program when asked to.
    // activeResGrpID: the resource group chosen on the allocation tab, empty for none.
    // processes starts the scheme's program. The queues are rebuilt as settings say.
    void RunExport(TviewerData& exportData, const QString& activeResGrpID,
                   TviewerProcessStarter& processes, const TConfigValues& settings);

    // The scheme's lines of the scheme file, without the "*" + name line.
    QStringList SettingsLines() const;
    // Takes over the value of one "key=value" line of the scheme file; unknown keys are
    // ignored. Raises EConvertError for a rule or column text that cannot be read.
    void ReadSetting(const QString& key, const QString& value);

    TviewerExportTemplateType templateType = TviewerExportTemplateType::vttWP;
    bool useFilter = false;
    bool FilterAddActiveResGrp = false;
    TviewerFilter Filter;
    TviewerFileExport FileExport;
    QString FileHeadline; // may hold "%ts" and "%mt"; empty: no head line
    // Line order. Operations: 0 ID, 1 resources, 2 orders; orders and customer-order lines:
    // 0 key, 1 order of reading, 2 actual end.
    int sortExport = 0;
    bool useSeqNo = false;
    bool runProgram = false;
    QString programCall;
    QString programParam; // may hold "%ts", "%fn", "%wd" and "%ld"

private:
    // The file name of a run: "%ts" replaced, in the current folder when relative, with the
    // first free sequence number when useSeqNo is set.
    QString ExportFileName(const TviewerData& exportData) const;
    // The file's head line and the columns' head line, each when there is one.
    QStringList HeadLines(const TviewerData& exportData) const;
    // The data lines of the run, in the scheme's order; the filter follows the run's settings.
    QStringList EntityLines(TviewerData& exportData, const TConfigValues& run) const;
    QStringList OperationLines(TviewerData& exportData, const TConfigValues& run) const;
    static bool SaveLines(const TStringListNoBOM& lines, const QString& fileName);
    void StartProgram(const TviewerData& exportData, const QString& exportFileName,
                      TviewerProcessStarter& processes) const;
};

class TviewerExportSchemeList : public TviewerTemplateList {
public:
    // Replaces the list by the schemes of an existing file; a missing file leaves the list as
    // it is, a file that cannot be opened too (after an error box). Raises EConvertError for a
    // scheme line that cannot be read.
    void LoadFromFile(const QString& fileName) override;
    // Writes every scheme; an error box when the file cannot be written.
    void SaveToFile(const QString& fileName) override;

    TviewerExportScheme* Schemes(int index) const {
        return static_cast<TviewerExportScheme*>(Items(index));
    }
};

// The scheme window (the views layer binds it); unset, Edit answers false as if the window had
// been cancelled.
using TviewerExportSchemeEditor = std::function<bool(TviewerExportScheme& scheme)>;
extern TviewerExportSchemeEditor ExportSchemeEditor;

// The process-wide scheme list, created and loaded by the main window at start.
extern TviewerExportSchemeList* viewerExportSchemeList;
