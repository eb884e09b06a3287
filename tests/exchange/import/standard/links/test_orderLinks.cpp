// The links of sub orders and purchases to their consumers: which process consumes, what the
// link covers, links read twice, and keys that name nothing.
#include "data/data.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/links/orderLinks.h"
#include "foundation/text/peerText.h"
#include "support/exchange/memoryImportReader.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using enum TviewerImportQuery;

// Checks how link records attach a supplying process (sub order, purchase, relocation) to the
// process that consumes it. Each helper puts lines into the reader's table for one kind of record
// and runs the matching import on the plan; the tests then read the link from the consumer's sub
// processes and from the supplier's list of covered needs. The orders are chosen for the fallback
// from a named operation to the order's first operation and on to the order itself. The second
// fixture adds relocations and an item for the links of customer orders and relocations. Entities
// must be built before the import runs, since records only look up keys.
class OrderLinksTest : public ::testing::Test {
protected:
    // Replaces the reader's table but not the plan's links: several calls in one test add up their
    // links while each reads only its own lines.
    void LinkOrders(std::initializer_list<const char*> lines) {
        reader.SetTable(viqOrderAssignments, RowsOf(lines));
        ImportStdOrderDependencies(plan.data, reader, viqOrderAssignments, dataFormatSettings());
    }
    void LinkPurchases(std::initializer_list<const char*> lines) {
        reader.SetTable(viqPurchaseOrderAssignments, RowsOf(lines));
        ImportStdPurchaseorderDependencies(plan.data, reader, viqPurchaseOrderAssignments,
                                           dataFormatSettings());
    }
    TviewerDataAuftrag& Order(const char* key) { return plan.build.Order(QString::fromUtf8(key)); }
    TviewerDataBestellung& Purchase(const char* key, TviewerDataArtikel& item) {
        TviewerDataBestellung& purchase = plan.build.Purchase(QString::fromUtf8(key));
        // The item is needed for the link: the covered need made by the import is expected to
        // carry it.
        purchase.Artikel = &item;
        return purchase;
    }

    // Declared before the reader and the entities because their initialisers use it.
    PlanFixture plan;
    MemoryImportReader reader{plan.settings.config};
    // U has two operations, O one; E has none.
    TviewerDataAuftrag& upper = Order("U");
    TviewerDataAG& u10 = plan.build.Operation(QStringLiteral("U-10"), upper, {});
    TviewerDataAG& u20 = plan.build.Operation(QStringLiteral("U-20"), upper, {});
    TviewerDataAuftrag& other = Order("O");
    TviewerDataAG& o10 = plan.build.Operation(QStringLiteral("O-10"), other, {});
    TviewerDataAuftrag& empty = Order("E");
};

TEST_F(OrderLinksTest, ASubOrderSuppliesTheNamedOperationElseTheFirstElseTheOrder) {
    struct Case {
        const char* line;
        // A reference to the order that building the row creates, so all sub orders exist in the
        // plan before the first import runs.
        TviewerDataAuftrag& sub;
        TviewerDataProzess& consumer;
        double covered;
    };
    // The fields are upper order, sub order, operation and quantity. An unknown operation, one of
    // another order and an empty field all fall back to U-10, the first operation of U. E has no
    // operation to fall back to, so the order itself consumes. A record that ends after the two
    // orders still links, with quantity 0.
    const Case rows[] = {
        {"U#S1#U-20#3#", Order("S1"), u20, 3}, {"U#S2#unbekannt#1#", Order("S2"), u10, 1},
        {"U#S3#O-10#1#", Order("S3"), u10, 1}, // an operation of another order
        {"U#S4##1#", Order("S4"), u10, 1},     {"E#S5#E-10#2#", Order("S5"), empty, 2},
        {"E#S6", Order("S6"), empty, 0}, // without operation and quantity
    };
    WarningCapture warnings;
    for (const Case& row : rows)
        LinkOrders({row.line});

    // Checked in a second loop, after all imports, so this also shows that a later import leaves
    // earlier links in place.
    for (const Case& row : rows) {
        EXPECT_TRUE(row.consumer.IsSubProcess(&row.sub)) << row.line;
        EXPECT_THAT(row.sub.UpperProcesses(), ::testing::Contains(&row.consumer)) << row.line;
        // Stops the test here if there is no quantity, as first() must not be called on an empty
        // list.
        ASSERT_FALSE(row.sub.DecktBedarfMenge().isEmpty()) << row.line;
        EXPECT_DOUBLE_EQ(row.sub.DecktBedarfMenge().first(), row.covered) << row.line;
    }
    // The record of S3 names O-10 under order U; the order key decides, so O-10 gets nothing.
    EXPECT_FALSE(o10.HasSubProcs());
    // For sub orders the fallback to another consumer is silent, even for an operation key that
    // names nothing.
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(OrderLinksTest, ALinkReadAgainChangesNothing) {
    TviewerDataAuftrag& sub = Order("S");
    TviewerDataAuftrag& subOfEmpty = Order("S2");
    // Both links occur twice, one consumed by an operation and one by an order without operations,
    // so the repeat must be recognised for either kind of consumer.
    LinkOrders({"U#S#U-20#3#", "E#S2#", "U#S#U-20#3#", "E#S2#"});

    EXPECT_EQ(u20.CountSubProc(), 1);
    // Adding up the repeated record would give 6 instead of 3.
    EXPECT_THAT(sub.DecktBedarfMenge(), ::testing::Each(3.0)) << "the quantity is not added";
    EXPECT_EQ(empty.CountSubProc(), 1);
    EXPECT_EQ(subOfEmpty.DecktBedarfList().size(), 1);
}

TEST_F(OrderLinksTest, AnOrderLinkWithAnUnknownOrderLinksNothing) {
    // Exists so that the second record fails on its upper order alone. That record names U-10, a
    // real operation, but an operation key does not make up for an unknown order.
    Order("S");
    WarningCapture warnings;
    LinkOrders({"U#unbekannt#", "unbekannt#S#U-10#1#"});

    EXPECT_FALSE(upper.HasSubProcs());
    // The check must stop the test on a wrong count because the first warning is read next.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              u"Warnung: Für die Auftragsbeziehung von U und unbekannt können die Aufträge nicht "
              u"vollständig gefunden werden.");
}

TEST_F(OrderLinksTest, APurchaseSuppliesItsItemToAnOperationAnOrderOrACustomerOrderLine) {
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    // The first column may hold the key of an order or of a customer order line; L1 is found only
    // as the latter.
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("L1"));
    struct Case {
        const char* line;
        TviewerDataBestellung& purchase;
        TviewerDataProzess& consumer;
    };
    // Here the fields are consumer, purchase and operation, without a quantity. B1 goes to the
    // named operation, B2 to the first one of U and B3 to E itself. For B4 the consumer is a
    // customer order line, so U-20 in the last field is not looked at.
    const Case rows[] = {
        {"U#B1#U-20#", Purchase("B1", item), u20},
        {"U#B2#", Purchase("B2", item), u10},
        {"E#B3#", Purchase("B3", item), empty},
        {"L1#B4#U-20#", Purchase("B4", item), line}, // column 2 names no line's operation
    };
    WarningCapture warnings;
    for (const Case& row : rows)
        LinkPurchases({row.line});

    for (const Case& row : rows) {
        EXPECT_TRUE(row.consumer.IsSubProcess(&row.purchase)) << row.line;
        ASSERT_FALSE(row.purchase.DecktBedarfList().isEmpty()) << row.line;
        EXPECT_EQ(row.purchase.DecktBedarfList().first()->Artikel, &item);
        // The record has no quantity, so the need is entered with 0.
        EXPECT_DOUBLE_EQ(row.purchase.DecktBedarfMenge().first(), 0);
    }
    // The one sub process is B1 from the first row.
    EXPECT_EQ(u20.CountSubProc(), 1) << "the line's link leaves U-20 alone";
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(OrderLinksTest, APurchaseLinkWithUnknownKeysOrDeletedSuppliesLinksNothing) {
    TviewerDataArtikel& deleted = plan.build.Item(QStringLiteral("I9"));
    // The mark sits on the item, not on the purchase, and keeps the purchase from being linked.
    deleted.deleteSupplies = true;
    Purchase("B1", deleted);
    WarningCapture warnings;
    // The first line lacks the consumer and the second the purchase, each with its own warning.
    // All keys of the third line are found, so only the mark on the item stops that link, and
    // without a warning.
    LinkPurchases({"unbekannt#B1#", "U#unbekannt#", "U#B1#U-10#"});

    EXPECT_FALSE(u10.HasSubProcs());
    EXPECT_THAT(
        (QStringList{warnings.list[0].logMessage, warnings.list[1].logMessage}),
        ElementsAre(u"Bei der Verknüpfung vom Auftrag unbekannt mit der Bestellung B1 konnte der "
                    u"Auftrag oder Kundenauftrag nicht gefunden werden.",
                    u"Bei der Verknüpfung vom Auftrag U mit der Bestellung unbekannt konnte die "
                    u"Bestellung nicht gefunden werden."));
    EXPECT_EQ(warnings.list.Count(), 2) << "deleted supplies are no news";
}

// --- Customer orders and relocations -----------------------------------------------------

class RelationLinksTest : public OrderLinksTest {
protected:
    // The import function is not told the kind, so the caller must pass the kind which that
    // function reads.
    void Link(TviewerImportQuery kind, std::initializer_list<const char*> lines,
              void (*import)(TviewerData&, TviewerImportAbas&, const TFormatSettings&)) {
        reader.SetTable(kind, RowsOf(lines));
        import(plan.data, reader, dataFormatSettings());
    }
    TviewerDataUmlagerung& Relocation(const char* key, TviewerDataArtikel& item) {
        auto relocation = std::make_unique<TviewerDataUmlagerung>(plan.data.Umlagerungen.get());
        relocation->originalID = QString::fromUtf8(key);
        relocation->Artikel = &item;
        // The list takes over ownership, and the reference returned is to the object now held
        // there.
        return *plan.data.Umlagerungen->AppendUnsorted(std::move(relocation));
    }
    // The warnings logged, in order.
    static QStringList Texts(const WarningCapture& warnings) {
        QStringList texts;
        for (const TviewerMemLog& entry : warnings.list)
            texts.append(entry.logMessage);
        return texts;
    }

    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
};

TEST_F(RelationLinksTest, ACustomerOrderTakesTheOrdersItNames) {
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
    // The customer order's item is what the need of each linked order carries, so it has to be set
    // before the import.
    line.Artikel = &item;
    TviewerDataKundenAuftrag& deleted = plan.build.CustomerOrder(QStringLiteral("K2"));
    deleted.deleteOrder = true;
    WarningCapture warnings;

    // One record names any number of orders after the customer order. In the first, U and O are
    // linked, (0,0,0) and the empty field are skipped without a warning, and X is reported as
    // unknown without stopping the rest.
    Link(viqSalesOrderAssignments, {"K1#U#(0,0,0)##O#X#", "K2#E#", "KX#U#"},
         ImportStdSalesOrderDependencies);

    EXPECT_TRUE(line.IsSubProcess(&upper));
    EXPECT_TRUE(line.IsSubProcess(&other));
    EXPECT_EQ(line.CountSubProc(), 2);
    EXPECT_EQ(upper.DecktBedarfList().first()->Artikel, &item) << "the customer order's item";
    // Its record names the existing order E, so only deleteOrder prevents the link; no warning is
    // logged for it.
    EXPECT_FALSE(deleted.HasSubProcs()) << "a customer order to be deleted takes none";
    EXPECT_THAT(Texts(warnings),
                ElementsAre(u"Bei der Verknüpfung vom Kundenauftrag K1 mit dem Auftrag X konnte "
                            u"der Auftrag nicht gefunden werden.",
                            u"Bei der Verknüpfung vom Kundenauftrag KX mit dem Auftrag U konnte "
                            u"der Kundenauftrag nicht gefunden werden."));
}

// A file that is no link file (one endless line, or thousands of lines of something else) names
// no customer order: its warnings quote each key only cut short, and after the first hundred of
// the kind only their count is written, naming the source.
TEST_F(RelationLinksTest, WarningsOfLinesThatAreNoRecordsQuoteKeysCutAndStopAtTheirCap) {
    const QString endless(100000, u'x');
    QList<QStringList> rows{{endless}};
    const int perKind = TviewerWarningCap::warningsPerKind;
    // With the endless line this makes perKind + 50 records that each warn. At a cap of 100 that
    // is 150 warnings: 100 are written in full and 50 are only counted.
    for (int number = 0; number < perKind + 49; ++number)
        rows.append({QStringLiteral("Zeile%1=geheim").arg(number)});
    reader.SetTable(viqSalesOrderAssignments, rows);
    WarningCapture warnings;
    ImportStdSalesOrderDependencies(plan.data, reader, dataFormatSettings());

    const QStringList texts = Texts(warnings);
    // The warnings written in full plus one closing line with the count.
    ASSERT_EQ(texts.size(), perKind + 1);
    // One character more than the limit must not appear, while the full length of 100000 is still
    // told in the note.
    EXPECT_FALSE(texts[0].contains(endless.left(maxShownPeerChars + 1)));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("[gekürzt, 100000 Zeichen]")))
        << texts[0].toStdString();
    // The closing line comes last and repeats the first warning, already cut short, as the example
    // of its kind.
    EXPECT_EQ(texts[perKind],
              QStringLiteral("Verkaufsauftrag-Auftrag-Beziehungen: 50 weitere Warnungen dieser "
                             "Art wurden ausgelassen; die erste lautete: ") +
                  texts[0]);
}

TEST_F(RelationLinksTest, ARelocationSuppliesTheNamedOperationElseTheOrdersFirstElseTheOrder) {
    struct Case {
        const char* line;
        TviewerDataUmlagerung& relocation;
        TviewerDataProzess& consumer;
        const char* warning; // nullptr: none
    };
    // UX names no operation, so R4 falls back to U-10 like an empty field does, but with a
    // warning; the same case for a sub order is silent.
    const Case cases[] = {
        {"U#R1#U-20#", Relocation("R1", item), u20, nullptr},
        {"U#R2##", Relocation("R2", item), u10, nullptr},
        {"E#R3#", Relocation("R3", item), empty, nullptr},
        {"U#R4#UX#", Relocation("R4", item), u10,
         "Für die Umlagerung-Auftrag-Beziehung konnte der Arbeitsgang UX nicht gefunden werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WarningCapture warnings;

        Link(viqRelocationOrderAssignment, {c.line}, ImportStdRelocationDependencies);

        EXPECT_TRUE(c.consumer.IsSubProcess(&c.relocation));
        EXPECT_EQ(c.relocation.DecktBedarfList().first()->Artikel, &item);
        // Compares the whole list, so a case without a warning fails if anything at all was
        // logged.
        EXPECT_THAT(Texts(warnings),
                    c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList{});
    }
}

TEST_F(RelationLinksTest, RelocationLinksWithUnknownKeysLinkNothing) {
    TviewerDataUmlagerung& relocation = Relocation("R1", item);
    WarningCapture warnings;

    // Each of the two imports gets one record with an unknown relocation and one with an unknown
    // order. The first import words the two cases differently, the second uses one text for both.
    Link(viqRelocationOrderAssignment, {"U#RX#", "UX#R1#"}, ImportStdRelocationDependencies);
    Link(viqOrderRelocationAssignment, {"O#RX#", "UX#R1#"}, ImportStdOrderRelocationDependencies);

    // Neither direction may leave a trace: nothing supplies the relocation and it supplies
    // nothing.
    EXPECT_FALSE(relocation.HasSubProcs());
    EXPECT_TRUE(relocation.DecktBedarfList().isEmpty());
    EXPECT_THAT(Texts(warnings),
                ElementsAre(u"Für die Umlagerung-Auftrag-Beziehung konnte die Umlagerung RX nicht "
                            u"gefunden werden.",
                            u"Für die Umlagerung-Auftrag-Beziehung konnte der Auftrag UX nicht "
                            u"gefunden werden.",
                            u"Für die Auftrag-Umlagerung-Beziehung zwischen O und RX konnte der "
                            u"Auftrag oder die Umlagerung nicht gefunden werden",
                            u"Für die Auftrag-Umlagerung-Beziehung zwischen UX und R1 konnte der "
                            u"Auftrag oder die Umlagerung nicht gefunden werden"));
}

TEST_F(RelationLinksTest, AnOrderSuppliesARelocation) {
    TviewerDataUmlagerung& relocation = Relocation("R1", item);

    Link(viqOrderRelocationAssignment, {"O#R1#"}, ImportStdOrderRelocationDependencies);

    // The order still comes first in the record, but the roles are reversed: the relocation
    // consumes and the order supplies. The order itself is linked, although it has the operation
    // O-10.
    EXPECT_TRUE(relocation.IsSubProcess(&other));
    EXPECT_EQ(other.DecktBedarfList().first()->Artikel, &item) << "the relocation's item";
}

} // namespace
