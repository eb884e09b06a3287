#pragma once
// The run state of one import of the standard interface, kept in one object for the whole run:
// the reader with its progress and cancel bindings, the number format of the records, what the
// data file's name says about the data, and the flags that steps pass on to later steps.
//
// The context is also the import's scope guard: however the run ends (normally, cancelled or
// by an exception), its destruction hides a progress bar left shown, unbinds the cancel hook,
// hides the cancel button and releases the reader.

#include "exchange/import/importAbas.h"
#include "exchange/import/productionlist/productionListImport.h"
#include "exchange/import/records/readStarts.h"
#include "foundation/log/log.h"
#include "foundation/text/formatSettings.h"

#include <QString>
#include <QStringList>
#include <memory>

class TviewerData;

// What the data file's name says about the data it belongs to.
struct TviewerStdImportName {
    enum class TMode {
        plain,
        simulationResult, // "<name>.<time stamp>.SIM": results of a simulation
        manualResult,     // "<name>.<time stamp>.<suffix>.MAN": results changed by hand
    };

    // Cuts the name (without folder) at every "." into trimmed parts and reads the mode from
    // them; letter case does not matter.
    static TviewerStdImportName Parse(const QString& fileName);

    // The name's second part, the data time stamp of the files; empty when the name has fewer
    // than two parts.
    QString Timestamp() const { return parts.value(1); }
    // The file of order results that belongs to a result's data: "<exportName>.<time stamp>.SIM",
    // or "<exportName>.<time stamp>.<suffix>.MAN"; empty for plain data.
    QString OrderResultFileName(const QString& exportName) const;

    QStringList parts;
    TMode mode = TMode::plain;
    QString manualSuffix; // of a manual result: the name's third part
    // Feedback data: "<name>.<time stamp>.RM.<...>", at least four parts, not a result.
    bool isRMdata = false;
};

class TviewerStdImportContext {
public:
    // Takes the reader for the run, binds its progress hooks to the data set's progress
    // display, shows the cancel button and lets a press of it reach the reader.
    TviewerStdImportContext(TviewerData& data, std::unique_ptr<TviewerImportAbas> reader);
    ~TviewerStdImportContext();
    TviewerStdImportContext(const TviewerStdImportContext&) = delete;
    TviewerStdImportContext& operator=(const TviewerStdImportContext&) = delete;

    TviewerImportAbas& Reader() const { return *reader_; }
    // Binds the reader's progress hooks to the status window's EDP display instead: figures of
    // the current query and of the whole import, with those of the last import to compare.
    void BindEDPprogress();
    // The number format of the records: "." as decimal and "," as thousands separator, ":"
    // between hours and minutes, time stamps "yyyymmddhhnnss".
    const TFormatSettings& ConvertSettings() const { return convertSettings_; }
    // Whether the import was cancelled, by the reader or by the cancel button; a press of the
    // button not yet passed on reaches the reader now.
    bool Cancelled();

    TviewerStdImportName name;
    // The orders' operations come from the order production list instead of the operations
    // file.
    bool productionListMode = false;
    // Master operations stay in the data set after the import; without it they serve the
    // import only. The items' production lists refer to them and so keep them as well.
    bool keepMasterOperations = false;
    // The alternative resources came from the own table; the other sources of alternatives are
    // then left out.
    bool ownAlternatives = false;
    // The orders may carry marks for deletion; the marked orders go at the end of the import.
    bool deleteMarks = false;
    // No relation records linked the orders; the end of the import may build the links from
    // the parts lists.
    bool relationsMissing = false;
    // What the order production list asks of the later steps, in production-list mode.
    TviewerProductionListResult productionList;
    // The starts the operation records gave, before laying: the routings are put in order by
    // them.
    TviewerReadStarts readStarts;

private:
    // Passes a press of the cancel button on to the reader, which then delivers no more
    // records. Called from the progress hooks, so that a press reaches the reader between
    // two records.
    void ForwardCancel();

    TviewerData& data_;
    TFormatSettings convertSettings_;
    std::unique_ptr<TviewerImportAbas> reader_;
    TviewerCancelToken cancel_;
    // Declared last: unbound before the reader goes.
    TviewerCancelBinding cancelBinding_;
};
