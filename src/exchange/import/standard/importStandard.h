#pragma once
// The import of a whole plan from the standard interface 3.x into the data set: it empties the
// data set, reads the query kinds through one reader in a fixed order (master data, working
// time, then the orders and their operations), links what belongs together by ERP key and
// finishes the plan.
//
// Sources: the exchange files of a data folder, the abas EDP server through the query
// definitions of the settings, or the abas PostgreSQL database through their statements.
//
// How an import ends:
// - normally: the data set holds the plan;
// - cancelled by the planner: the data set is empty, the log says so, nothing is raised, and the
//   outcome tells the caller so (an empty plan would look like a plan without data);
// - failed: the data set is empty, the log holds the reason, and the failure is raised on to
//   the caller, who shows it. The exchange files are left as they were.
// Settings that the import sets from the plan (the sort options, the values of the INIT and
// simulation-administration files) hold for the loaded plan: the import never saves the
// settings file, they reach it only when the planner saves the settings.

#include "exchange/import/importAbas.h"
#include "foundation/settings/configTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConfig;
class TviewerData;
class TviewerStdImportContext;
class TviewerStdMasterData;
class TviewerStdRecordMappers;

// Raises EViewerError when the plan has shift plans and the start lies outside all of them
// (from the earliest start to the latest end of their validity, the resources' own included):
// a run from there plans where the plan has no calendar. The message is the message id's, its
// "%s" filled with the values, then the first and the last day of the shift plans.
void RequireStartWithinShiftPlans(const TviewerData& data, TDateTime start, const char* messageId,
                                  const QStringList& values);

// How an import that raised no failure ended.
enum class TviewerImportOutcome {
    imported,
    cancelled, // by the planner: the data set is empty, and not because the data were
};

class TviewerStdImport {
public:
    // Makes the reader of a run whatever its source.
    using TReaderFactory = std::function<std::unique_ptr<TviewerImportAbas>(const TConfig&)>;

    // The data set to fill and the settings to read; both must outlive the import. Without a
    // factory each run makes the reader of its source (tests give readers of their own).
    TviewerStdImport(TviewerData& data, const TConfig& config, TReaderFactory createReader = {});

    // `ImportStandard`: loads the plan of the data file AGDATENfile ("<name>.<time stamp>",
    // perhaps with a result or feedback suffix) of the source aImportType. keepStammAGs keeps
    // the master operations after the import; aDebugMode reads the debug copies of the files.
    // Raises EViewerError with the reason when the import fails (see above).
    TviewerImportOutcome ImportStandard(TviewerAbasImportFormat aImportType,
                                        const QString& AGDATENfile, bool keepStammAGs,
                                        bool aDebugMode);

private:
    TviewerImportOutcome Run(TviewerAbasImportFormat aImportType, const QString& AGDATENfile,
                             bool keepStammAGs, bool aDebugMode);
    std::unique_ptr<TviewerImportAbas> CreateReader(TviewerAbasImportFormat aImportType);
    // What the file name says about the data, logged.
    void ReadFileName(TviewerStdImportContext& context, const QString& AGDATENfile);
    // The data folder and time stamp of the files, the log files of the import and the
    // production-list mode; the reader is initialised for the folder.
    void PrepareFileSource(TviewerStdImportContext& context, const QString& AGDATENfile,
                           bool aDebugMode);
    // The same for abas EDP or a database: the folder for the import's side files, the time
    // stamp of the reader, the production-list mode from the query definitions or statements;
    // the reader connects, and a connection that fails ends the import.
    void PrepareDatabaseSource(TviewerStdImportContext& context,
                               TviewerAbasImportFormat aImportType, const QString& AGDATENfile,
                               bool aDebugMode);

    // The steps in their order.
    void ReadMasterData(TviewerStdImportContext& context);
    void ReadItems(TviewerStdImportContext& context, TviewerStdRecordMappers& mappers);
    void ReadResources(TviewerStdRecordMappers& mappers, TviewerStdMasterData& masterData);
    void ReadWorkingTime(TviewerStdImportContext& context);
    // A simulation start that the simulation-administration file sets outside every shift
    // plan of the plan ends the import naming the file and the start: the run would plan where
    // the plan has no calendar (from 31.12.9999, nothing at all, and the export would write the
    // old dates as planned ones). A plan without shift plans takes any start. The start a run
    // takes in place of one the file does not give is the loader's to check: it is the
    // simulation tab's.
    void RequireSimStartWithinShiftPlans() const;
    // The own table of alternative resources, operation packages, order states and the items'
    // production lists.
    void ReadPlanningData(TviewerStdImportContext& context);
    // Quotations, production orders, customer orders and purchases.
    void ReadOrders(TviewerStdImportContext& context);
    // The orders of the data, with their results in a result's data, then the current orders.
    void ReadProductionOrders(TviewerStdImportContext& context);
    // The operations of the orders with their tools, or the order production list.
    void ReadOperations(TviewerStdImportContext& context);
    // The results of a simulation or of a manual change, from the files of the data folder.
    void ReadOrderResults(TviewerStdImportContext& context);
    void ReadOperationResults(TviewerStdImportContext& context, const QString& AGDATENfile);
    // The alternative resources per operation, per resource and per item operation; none of
    // them when the own table gave the alternatives.
    void ReadAlternatives(TviewerStdImportContext& context);
    // The orders' operations sorted and cleaned, the orders dated; skipped when cancelled.
    void PostProcessOrders(TviewerStdImportContext& context);
    // The links of orders with customer orders, purchases and relocations.
    void ReadRelations(TviewerStdImportContext& context);
    TviewerImportOutcome Finish(TviewerStdImportContext& context);

    // Whether a kind the import cannot do without is present. When not, the failure line
    // dataMissing names its file, and the import ends with fileMissing unless it was
    // cancelled. Both are message ids.
    static bool HasRequiredData(TviewerStdImportContext& context, TviewerImportQuery kind,
                                bool present, const char* dataMissing, const char* fileMissing);

    TviewerData& data_;
    const TConfig& config_;
    TReaderFactory createReader_;
};
