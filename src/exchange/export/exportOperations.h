#pragma once
// The writers that carry the scheduled operations back to the ERP: the operation file with its
// setup sub-operations and, on request, the material requirements; the material lines of the
// processes without operations; the file of divided operations; the order/operation/material
// file.

#include "foundation/dateTime.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <optional>
#include <vector>

class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataBedarf;
class TviewerDataProzess;
class TviewerExportColFile;
class TviewerExportLines;
class TviewerFileExport;
struct TviewerExportContext;

// The days that decide the first-time records of work orders: today, and the first day that
// lies the configured number of working days ahead, from which a mark is cleared again.
struct TviewerFirstTimeDays {
    TDateTime today;
    TDateTime deleteFrom;
};

// A column of the operation file with its operation property, looked up once per export: the
// columns are asked for every operation.
struct TviewerOperationColumn {
    const TviewerExportColFile* column;
    std::optional<TviewerExportPropertyAG> property; // nullopt for an order or resource column
};

// The operation file (`ExportAgOut`) and the lines of one operation (`ExportInfosToStrList`)
// with the columns of a column list.
class TviewerOperationExport {
public:
    // includeItems: the material requirements follow their consumers in the operation file.
    TviewerOperationExport(TviewerExportContext& context, const TviewerFileExport& columns,
                           bool includeItems);

    // Every production order that passes the export test with the operations that pass
    // theirs, then (with material and not selectionOnly) the material of the processes without
    // operations. Raises EFileError when the file cannot be written.
    void ExportAgOut(const QString& fileName);
    // The line or records of the operation, of its setup sub-operations and, with material,
    // of its requirements.
    void ExportInfosToStrList(const TviewerDataAG& operation, TviewerExportLines& lines);

private:
    // The free text of the operation, or the empty free-text column of the interface.
    void WriteFreeText(const TviewerDataAG& operation, TviewerExportLines& lines);
    // The setup sub-operations, the last first, laid one after another from the operation's
    // start.
    void WriteSetupSubOperations(const TviewerDataAG& operation, TviewerExportLines& lines);

    TviewerExportContext& context_;
    const TviewerFileExport& columns_;
    const std::vector<TviewerOperationColumn> operationColumns_; // of columns_
    bool includeItems_;
    TviewerFirstTimeDays firstTimeDays_;
};

// The export line of one material requirement consumed by consumer, with the columns (table line or
// batch records of the requirement's key).
void ExportFileLine(const TviewerDataBedarf& requirement, const TviewerFileExport& columns,
                    const TviewerDataProzess& consumer, TviewerExportLines& lines);
// The material line in a block of its own, by the requirement's key, in batch form.
void ExportRequirementBlock(const TviewerDataBedarf& requirement, const TviewerFileExport& columns,
                            const TviewerDataProzess& consumer, TviewerExportLines& lines);
// `ExportMatOutNonAG`: the material lines of the processes that are not operations (production
// orders without operations among them), each in a block of its own in batch form.
void ExportMatOutNonAG(TviewerExportContext& context, const TviewerFileExport& columns,
                       TviewerExportLines& lines);

// The operations that stand for an operation of the order in the files: for a coupled
// operation its members of this order, after they took its times (SetStartStopKuppelList);
// else the operation itself. Asked for every operation of the files: one needs no allocation.
QVarLengthArray<TviewerDataAG*, 1> OperationsWrittenFor(TviewerDataAG& operation,
                                                        const TviewerDataAuftrag& order);

// `ExportAGSplits`: one line per part of a divided operation that may be written back; the
// file only when there is a line.
void ExportAGSplits(TviewerExportContext& context, const QString& fileName);
// `ExportAFLout`: every production order with its operations and their requirements.
void ExportAFLout(TviewerExportContext& context, const QString& fileName);
