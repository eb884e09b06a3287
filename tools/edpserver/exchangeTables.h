#pragma once
// A plan's exchange files served as abas EDP answers: for every query kind that has an EDP
// query and a file, the records that the exchange-file reader delivers become the table
// "<kind's identifier name>:0" with the fields c0, c1, ..., and the kind's query definition in
// the settings asks for exactly those fields under the file's headlines. Read through the EDP
// reader, the plan gives the driver the records its files give; the other definitions are
// disabled.

#include <QString>

class TConfig;
class TEdpRecordTables;

void ServeExchangeFiles(const QString& aFolder, const QString& aTimestamp, TConfig& aConfig,
                        TEdpRecordTables& aTables);
