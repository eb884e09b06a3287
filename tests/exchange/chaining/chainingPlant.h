#pragma once
// A small plant for the tests of order chaining: the material PART, the products PROD (made
// of one PART each) and PRODC (one PART of batch C1 each), production orders making or
// consuming PART, customer-order lines and purchases. Days count from 1 January 2024. The
// movements of a ledger come in the time order: the status and progress keys are off.

#include "data/data.h"
#include "exchange/chaining/removalProposals.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

inline TDateTime PlantDay(int day) {
    return EncodeDate(2024, 1, 1) + day - 1;
}

class ChainingPlant {
public:
    ChainingPlant() {
        plan.settings.config.Std30OrderStockStatus = false;
        plan.settings.config.Std30SortStockProgress = false;
    }

    // A production order that receives quantity of the item on the day.
    TviewerDataAuftrag& Making(const QString& key, TviewerDataArtikel& item, double quantity,
                               int day) {
        TviewerDataAuftrag& order = plan.build.Order(key);
        order.Nummer = key;
        order.Artikel = &item;
        order.menge = order.offeneMenge = quantity;
        order.StopSoll = order.Liefertermin = PlantDay(day);
        return order;
    }
    // A production order of PROD (PRODC with the batch) that needs quantity of PART when it is
    // due on the day.
    TviewerDataAuftrag& Consuming(const QString& key, double quantity, int day,
                                  bool ofBatch = false) {
        return Making(key, ofBatch ? batchProduct : product, quantity, day);
    }
    // A customer-order line that needs quantity of PART on the day.
    TviewerDataKundenAuftrag& Ordering(const QString& key, double quantity, int day) {
        TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(key);
        line.Artikel = &part;
        line.menge = line.offeneMenge = quantity;
        line.Liefertermin = PlantDay(day);
        return line;
    }
    // A purchase that receives quantity of PART on the day.
    TviewerDataBestellung& Purchasing(const QString& key, double quantity, int day) {
        TviewerDataBestellung& purchase = plan.build.Purchase(key);
        purchase.Artikel = &part;
        purchase.menge = purchase.offeneMenge = quantity;
        purchase.Liefertermin = PlantDay(day);
        return purchase;
    }

    PlanFixture plan;
    TviewerDataArtikel& part = plan.build.Item("PART");
    TviewerDataArtikel& product = plan.build.Item("PROD");
    TviewerDataArtikel& batchProduct = plan.build.Item("PRODC");
};

// The coverings as "upper<-lower:quantity", "stock" for the opening stock, "@batch" in batch
// matching.
inline std::vector<std::string> Coverings(const TviewerDataConnectionList& connections) {
    std::vector<std::string> coverings;
    for (const TviewerDataConnection* connection : connections) {
        QString text = connection->OberProzess->originalID + QStringLiteral("<-") +
                       (connection->UnterProzess ? connection->UnterProzess->originalID
                                                 : QStringLiteral("stock")) +
                       u':' + QString::number(connection->Deckungsmenge);
        if (!connection->chargenID.isEmpty())
            text += u'@' + connection->chargenID;
        coverings.push_back(text.toStdString());
    }
    return coverings;
}

// The proposals as "upper<-lower:rest/total".
inline std::vector<std::string> Proposals(const TviewerDataEntfAuftragList& proposals) {
    std::vector<std::string> texts;
    for (const TviewerDataEntfAuftrag* proposal : proposals)
        texts.push_back((proposal->OberAuftrag->originalID + QStringLiteral("<-") +
                         proposal->UnterAuftrag->originalID + u':' +
                         QString::number(proposal->Restmenge) + u'/' +
                         QString::number(proposal->Gesamtmenge))
                            .toStdString());
    return texts;
}

// The log's warnings, with a search for one that holds every piece.
class ChainingWarnings : public WarningCapture {
public:
    bool Has(const QStringList& pieces) const {
        for (const TviewerMemLog& warning : list) {
            if (std::all_of(pieces.begin(), pieces.end(), [&](const QString& piece) {
                    return warning.logMessage.contains(piece);
                }))
                return true;
        }
        return false;
    }
};
