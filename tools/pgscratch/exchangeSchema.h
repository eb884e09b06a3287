#pragma once
// The records of a folder of exchange files put into a schema of an abas PostgreSQL database,
// with the statements that read them back: a plan that the SQL reader delivers as the file
// reader does, for tests and benchmarks.

#include <QString>

class TAbasSqlDatabase;
class TConfig;

// Creates the schema with one table per query kind that has an abas statement and a file in
// the folder (the records as the file reader delivers them, supplementary files joined), and
// sets the kind's statement in config.abasSQLconfig: its columns in order, named by the head
// line ("c<i>" where the head line has no name), its rows in file order, from the table in the
// schema named by "%man". The statements of the other kinds are disabled. Raises what the
// database raises.
void LoadExchangeFilesIntoSchema(TAbasSqlDatabase& database, const QString& schema,
                                 const QString& folder, const QString& timestamp, TConfig& config);
