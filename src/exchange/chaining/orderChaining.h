#pragma once
// Automatic order chaining from stock: when the ERP does not say which order supplies which,
// every production order, customer order and purchase becomes a receipt or an issue in the
// stock ledger of its item, the issues are covered by the stock and the receipts, and each
// covering becomes a requirement link between the orders. Inputs, in the data folder with the
// data time stamp: the master bills of materials, the bills of single orders and the batch
// stocks; with WriteLager the stock log and the result file are written beside them.
//
// Links proposed for removal (a further production order covering a small remainder) are
// removed all with Std30RemoveOrdersAutomatic, else as the bound TviewerRemovalChooser says.
// Without a chooser, and in a batch run, nothing is removed and the log lists the proposals.

#include "foundation/files/folderListing.h"

#include <QString>
#include <optional>

class TConfig;
class TviewerData;

class TviewerOrderChaining {
public:
    // The inputs are looked up in the listing of the data folder, where the results go too.
    TviewerOrderChaining(TviewerData& data, const TConfig& config, TFolderListing dataFolder)
        : data_(data), config_(config), dataFolder_(std::move(dataFolder)) {}

    // Chains the orders from the inputs of the time stamp. Raises EViewerError
    // "unallowed cycle found." when the master bills form a cycle, EFileError when an input
    // cannot be read and EConvertError for a number that does not convert. Whatever happens, the
    // run's ledgers and bills are freed and the items and orders forget them.
    void ConnectOrdersFromStl(const QString& timeStamp);

private:
    struct TRun;

    void ReadMasterBills(TRun& run);
    void CheckCycles(TRun& run);
    void ReadOrderBills(TRun& run);
    void MatchPass(TRun& run);
    // The ledgers of all items, with their batch stocks.
    void CreateAll(TRun& run);
    void ReadBatchStocks(TRun& run, const QString& fileName);
    void PrepareSecondPass(TRun& run);
    void WriteResults(TRun& run);
    void RemoveProposedLinks(TRun& run);
    void SetCoveredQuantities(TRun& run);

    // The file of the name and the run's time stamp in the data folder.
    QString FilePath(const QString& name, const QString& suffix = QString()) const;
    // The existing bill file of the base name (letter case aside), announced by the info
    // reading; none, with the warning missing, when there is no such file.
    std::optional<QString> BillFile(const QString& baseName, const QString& reading,
                                    const QString& missing) const;

    TviewerData& data_;
    const TConfig& config_;
    TFolderListing dataFolder_;
    QString timeStamp_;
};
