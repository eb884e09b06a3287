#pragma once
// The matching of one stock ledger in order chaining: its issues (the needs of upper orders)
// are covered by its opening stock and its receipts (the supplies of lower orders), first per
// batch, then for the item as a whole; exact quantities first when configured, then in the
// order of the movements. Each covering becomes a connection and a requirement link between
// the orders; a further production order covering only a small remainder is proposed for
// removal.

#include <QStringList>

struct TviewerImportSettings;
class TviewerDataConnectionList;
class TviewerDataEntfAuftragList;
class TviewerDataLager;

// Matches the ledger by the chaining settings given. With doWriteLog the ledger's movements and
// every link go to the stock log LogList.
void ConnectOrders(TviewerDataLager& ledger, QStringList& LogList, bool doWriteLog,
                   TviewerDataEntfAuftragList& entfAuftragList,
                   TviewerDataConnectionList& connectList, const TviewerImportSettings& settings);

// Appends the ledger's part of the stock log: item, opening stock, the batches with their
// movements, then the movements without batch.
void WriteLagerToStringList(const TviewerDataLager& ledger, QStringList& LogList);
