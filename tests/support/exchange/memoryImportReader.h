#pragma once
// A reader of the standard interface that delivers tables set up by the test: records per query
// kind with their head lines, failures of chosen kinds, and a cancel after a number of records.
// It meets the reader contract as the file and ERP readers do, progress hooks included, so
// that import tests need neither files nor an ERP. In debug mode it writes the debug copy of
// every query it closes, as the ERP readers do.

#include "exchange/import/importAbas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class MemoryImportReader : public TviewerImportAbas {
public:
    explicit MemoryImportReader(TConfig& config);

    // The kind delivers the records, in this order. Without head line the names are empty, as
    // many as the first record has fields.
    void SetTable(TviewerImportQuery kind, QList<QStringList> records, QStringList headlines = {});
    // OpenImport of the kind gives false with the message as LastError.
    void SetFailure(TviewerImportQuery kind, const QString& message);
    // InitImport gives false with the message as LastError.
    void SetInitFailure(const QString& message) { initFailure_ = message; }
    // The reader cancels itself, as a press of the cancel button would, once it has delivered
    // this many records over all kinds.
    void CancelAfter(int recordCount) { cancelAfter_ = recordCount; }

    // The kinds opened so far, in order.
    const QList<TviewerImportQuery>& OpenedKinds() const { return openedKinds_; }
    bool Finished() const { return finished_; }

    bool InitImport(bool aDebugMode, const QString& aWorkingDir,
                    const QString& aTimestamp) override;
    bool OpenImport(TviewerImportQuery aImportQuery) override;
    bool GetNextLine() override;
    void CloseImport() override;
    void FinishImport() override { finished_ = true; }
    bool WantImport(TviewerImportQuery aImportQuery) override;

private:
    struct TTable {
        QList<QStringList> records;
        QStringList headlines;
    };

    std::map<TviewerImportQuery, TTable> tables_;
    std::map<TviewerImportQuery, QString> failures_;
    std::optional<QString> initFailure_;
    std::optional<int> cancelAfter_;
    const TTable* open_ = nullptr;
    int next_ = 0;
    int delivered_ = 0;
    QList<TviewerImportQuery> openedKinds_;
    bool finished_ = false;
};
