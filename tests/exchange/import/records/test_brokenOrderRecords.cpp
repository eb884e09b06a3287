// Broken records of every order, purchase and link kind: a record cut after any field, and one
// whose fields hold bytes that were not UTF-8, is read or ends the import with the program's
// error; it never reads past its fields (the sanitizers watch).
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/links/orderLinks.h"
#include "exchange/import/standard/mappers/orderMappers.h"
#include "exchange/import/standard/mappers/purchaseMappers.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

using enum TviewerImportQuery;

using TRun = std::function<void(TviewerData&, TviewerImportAbas&, TviewerImportQuery)>;

struct TKind {
    TviewerImportQuery kind;
    const char* head;
    const char* record;
    TRun run;
};

void ImportOrdersOfKind(TviewerData& data, TviewerImportAbas& reader, TviewerImportQuery kind) {
    ImportStdOrders(data, reader, kind, dataFormatSettings());
}

// The record cut after each field, then with an undecodable byte in every field.
QList<QStringList> BrokenVariants(const QStringList& record) {
    QList<QStringList> variants;
    for (int count = 0; count < record.size(); ++count)
        variants.append(record.mid(0, count));
    QStringList undecoded = record;
    for (QString& field : undecoded)
        field.append(QChar::ReplacementCharacter);
    variants.append(undecoded);
    return variants;
}

TEST(BrokenOrderRecords, AreReadOrEndTheImportWithTheProgramsError) {
    const auto withSettings = [](auto mapper) {
        return [mapper](TviewerData& data, TviewerImportAbas& reader, TviewerImportQuery kind) {
            mapper(data, reader, kind, dataFormatSettings());
        };
    };
    const TKind kinds[] = {
        {viqQuotations, "", "Q1#K1#4711#I1#3#",
         [](TviewerData& data, TviewerImportAbas& reader, TviewerImportQuery) {
             ImportQuotations(data, reader, dataFormatSettings());
         }},
        {viqOrders, "#################Kommentar#AuftragLoeschen#",
         "A1#BA##100#20240415120000#20240414000000#20240413000000#20240410080000#K1##P1#L1#I1#10#"
         "8#2.5#Disponent=MEIER$fixiert=1#Notiz#1#",
         ImportOrdersOfKind},
        {viqOrdersAKTUELL, "", "A2#BA##100#20240415120000######P1#L1#I1#10#8#", ImportOrdersOfKind},
        {viqSalesOrders, "###############KopfID#softFix#",
         "L1#4711#I1#K1#20240415000000#5#20240420000000#4#x#x#1#0#3.5#1#20240401080000#H1#1#",
         withSettings(ImportStdCustomerorders)},
        {viqPurchase, "#################MeilensteinTermin#Bestellnr#",
         "B1#1#(66)#20240401000000#20240410000000#20240415120000#20240414000000#20240416000000#2#"
         "I1#80001#Stahl#10#8##alt#neu#20240413000000#4711#",
         withSettings(ImportStdPurchase)},
        {viqPurchaseOrders, "",
         "P1#1#20240401000000#80001#Stahl#I1#20#10#20240414000000#20240416000000#CH1#2#",
         withSettings(ImportStdPurchseOrders)},
        {viqRelocation, "", "U1##20240415120000#20240412120000#I1#alt#neu#5#20240413000000#",
         [](TviewerData& data, TviewerImportAbas& reader, TviewerImportQuery) {
             ImportPurchases(data, reader, dataFormatSettings());
         }},
        {viqOrderAssignments, "", "U#A1#U-10#3#", withSettings(ImportStdOrderDependencies)},
        {viqPurchaseOrderAssignments, "", "U#B1#U-10#",
         withSettings(ImportStdPurchaseorderDependencies)},
    };

    PlanFixture plan;
    TviewerDataAuftrag& upper = plan.build.Order(QStringLiteral("U"));
    plan.build.Operation(QStringLiteral("U-10"), upper, {});
    plan.build.Item(QStringLiteral("I1"));
    plan.build.Customer(QStringLiteral("K1"));
    plan.data.dataTimestamp = QStringLiteral("20240409000000");
    // The failure lines and warnings of the broken records are not looked at.
    const LogLineCapture log;
    const WarningCapture warnings;
    for (const TKind& kind : kinds) {
        const QStringList head = FieldsOf(QString::fromUtf8(kind.head));
        for (const QStringList& record : BrokenVariants(FieldsOf(QString::fromUtf8(kind.record)))) {
            MemoryImportReader reader(plan.settings.config);
            reader.SetTable(kind.kind, {record}, kind.head[0] ? head : QStringList());
            // The program's errors end here; any other exception fails the test.
            RaisedMessage([&] { kind.run(plan.data, reader, kind.kind); });
        }
    }
}

} // namespace
