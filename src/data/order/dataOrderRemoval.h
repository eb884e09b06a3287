#pragma once
// Removing many processes of a plan at once.

#include <QList>

class TviewerDataAuftrag;
class TviewerDataAuftragList;
class TviewerDataBestellung;

// Deletes the orders of the list as TviewerDataAuftragList::DoDeleteOneOrder does and the
// purchases (of the data set's purchases) with their links, in one pass over the plan however
// many go.
void DeleteOrdersAndPurchases(TviewerDataAuftragList& list, const QList<TviewerDataAuftrag*>& orders,
                              const QList<TviewerDataBestellung*>& purchases);
