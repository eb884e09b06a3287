#pragma once
// The plan from the SQL Server database of the IVS ERP system: customers, resources, orders and
// operations through the four statements of the IVS ERP set (and UpdateAG, which reads the
// export table back), each column taken by its position. A run may record every result into
// files, or replay them from there without any database.

#include "erp/sql/mssqlConnection.h"
#include "erp/sql/vorlixADOQuery.h"

#include <QString>
#include <memory>

class TConfig;
class TviewerData;
class TviewerDataAuftrag;
class TviewerDataRessource;

// Where record/replay files of a run lie: folder + record name + "." + time stamp + ".esd".
struct TviewerSqlDebug {
    TviewerSQLDebugMode mode = TviewerSQLDebugMode::vsdOff;
    QString folder;
    QString timestamp;
};

class TviewerIVSImport {
public:
    TviewerIVSImport(TviewerData& data, const TConfig& config, TSqlAccess access,
                     TviewerSqlDebug debug = {});

    // `ImportIVSSQL`: the data set holds the plan afterwards. Raises EViewerError with the
    // reason when the database cannot be reached or a statement fails; the caller empties the
    // data set then. False when the login asked for was cancelled: the data set is untouched.
    bool ImportIVSSQL();

private:
    void Begin();
    void Connect(const TOdbcLogin& login);
    std::unique_ptr<TSqlRows> Open(const TviewerIVSERPSQL& statement, int columnsRead);
    void ReadCustomers();
    void AddPseudoResource();
    void ReadResources();
    void ReadOrders();
    void ReadOperations();
    void ReadOperation(const TSqlRows& row, TviewerDataAuftrag& order);
    void UpdateOperations();
    void FinishOrders();
    void FinishResources();

    TviewerData& data_;
    const TConfig& config_;
    TSqlAccess access_;
    TviewerSqlDebug debug_;
    std::unique_ptr<TSqlConnection> connection_;
    std::unique_ptr<TvorlixADOQuery> query_;
};

// Record/replay of the central loader's IVS source by its mode (the ordinals of
// TviewerSQLDebugMode) and the file chosen: its folder (the program's folder when it names
// none) and the time stamp that is its name's second part (a recording without one takes the
// moment it starts).
TviewerSqlDebug IVSDebugFromFile(int mode, const QString& fileName);
