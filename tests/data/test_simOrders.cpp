// Simulated orders: stock consumption, the explosion of master routings into simulated orders,
// operations and purchases, circles of routings, and taking an explosion back.
#include "support/calendarWeek.h"
#include "support/fixedClock.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Items with routings on a machine that works around the clock, and customer-order lines that
// demand them.
struct SimOrderFixture : PlanFixture {
    // Gives the machine working time without a gap: seven shifts, each running from one midnight
    // to the next. Working hours therefore equal elapsed hours, and the tests can work out a start
    // by plain subtraction, such as four hours before At(10, 0) being At(9, 20). The plan runs
    // from day -70 to day 70, so dates used in a test must stay inside it.
    SimOrderFixture() {
        TviewerDataPeriode& plan =
            build.ShiftPlan(QStringLiteral("24h"), At(-70, 0), At(70, 0), &machine);
        for (int day = 0; day < 7; ++day)
            build.Shift(plan, day, day + 1);
    }

    TviewerDataArtikel& Item(const QString& key, double stock = 0,
                             TviewerItemSupplyType supply = TviewerItemSupplyType::vstOwn) {
        TviewerDataArtikel& item = build.Item(key);
        // The number differs from the key so that a text showing both, such as the circle report
        // with P0-Nr and P0, reveals a mix-up of the two.
        item.Nummer = key + QStringLiteral("-Nr");
        item.lagerbestand = stock;
        item.Beschaffungstyp = supply;
        return item;
    }

    // An operation of the routing on the machine taking hoursPerPiece per piece.
    TviewerDataStammFLelem& Operation(TviewerDataArtikel& item, int sequence,
                                      double hoursPerPiece) {
        TviewerDataStammFLelem& step = Step(item, sequence, TviewerFLelemTyp::vftOperation);
        step.t_e = Hours(hoursPerPiece);
        step.Resource = &machine;
        return step;
    }
    // A component of the routing, or with vftSubcontract the item a supplier works on.
    TviewerDataStammFLelem& Uses(TviewerDataArtikel& item, int sequence,
                                 TviewerDataArtikel& component, double quantity,
                                 TviewerFLelemTyp kind = TviewerFLelemTyp::vftItem) {
        TviewerDataStammFLelem& step = Step(item, sequence, kind);
        step.vorlixObject = &component;
        step.Menge = quantity;
        return step;
    }

    // Sets the delivery date and the start to the same moment, so a test sees one demand date
    // whichever of the two the explosion reads.
    TviewerDataKundenAuftrag& Line(const QString& key, TviewerDataArtikel& item, double quantity,
                                   TDateTime delivery) {
        TviewerDataKundenAuftrag& line = build.CustomerOrder(key);
        line.Artikel = &item;
        line.menge = quantity;
        line.Liefertermin = delivery;
        line.StartIst = delivery;
        return line;
    }

    // Picks out the simulated orders of one item by flag and by identity of the item, so imported
    // orders never count. The result is empty if there are none, hence the size assertions before
    // an element is used.
    std::vector<TviewerDataAuftrag*> SimOrdersOf(const TviewerDataArtikel& item) const {
        std::vector<TviewerDataAuftrag*> found;
        for (TviewerDataAuftrag* order : *data.Auftraege)
            if (order->Simulationsprozess && order->Artikel == &item)
                found.push_back(order);
        return found;
    }
    // The quantities of the simulated purchases of the item, in list order.
    std::vector<double> PurchasedOf(const TviewerDataArtikel& item) const {
        std::vector<double> quantities;
        for (const TviewerDataBestellung* purchase : *data.Bestellungen)
            if (purchase->Simulationsprozess && purchase->Artikel == &item)
                quantities.push_back(purchase->menge);
        return quantities;
    }

    // Day 0 at 8 o'clock. The demands in the tests lie on days 10 to 12, well after this moment.
    FixedClock clock{At(0, 8)};
    // Initialised before the constructor body runs, which hands this resource to the shift plan.
    // The builder belongs to the base class and so exists by then.
    TviewerDataRessource& machine = build.Resource(QStringLiteral("M1"));

private:
    // Shared by Operation and Uses. The item's routing list takes over the new step, and the
    // reference returned points into that list, so callers can go on filling in the fields that
    // depend on the kind of step.
    static TviewerDataStammFLelem& Step(TviewerDataArtikel& item, int sequence,
                                        TviewerFLelemTyp kind) {
        auto step = std::make_unique<TviewerDataStammFLelem>(&item);
        step->Reihenfolge = sequence;
        step->Typ = kind;
        return *item.StammFL.Add(std::move(step));
    }
};

} // namespace

// The item is of the own-production type but has no routing, so each shortfall shows up as a
// purchase. Stock that is zero or more is charged with the whole demand and may turn negative, the
// missing part being purchased. Stock already below zero is left alone and the demand is purchased
// in full. With stock 10 and demands 15 and 3, the first leaves -5 and buys 5, the second buys 3
// and the stock stays at -5.
TEST(SimOrders, StockIsConsumedFirstByTheEarliestDelivery) {
    struct Case {
        const char* name;
        double stock;
        std::vector<double> demands; // one line each, delivered a day apart
        double stockAfter;
        std::vector<double> purchased;
    };
    // The last case marks the boundary: a demand of 10 brings the stock to exactly 0 and buys
    // nothing, and the next demand of 1 still books against that zero, giving -1 and a purchase of
    // 1.
    const Case cases[] = {
        {"stock covers", 10, {4}, 6, {}},
        {"shortfall supplied", 10, {15}, -5, {5}},
        {"short stock stays", 10, {15, 3}, -5, {5, 3}},
        {"short from the start", -2, {3}, -2, {3}},
        {"used up exactly", 10, {10, 1}, -1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, as stock and purchases would otherwise carry over into
        // the next one.
        SimOrderFixture f;
        TviewerDataArtikel& bought = f.Item(QStringLiteral("B"), c.stock);
        QList<TviewerDataKundenAuftrag*> lines;
        // Prepending puts the latest delivery at the front, so the explosion has to find the order
        // of delivery itself. Taken in list order, the demands 15 and 3 on a stock of 10 would
        // leave -8 and one purchase of 8 instead of -5 with purchases of 5 and 3.
        for (std::size_t index = 0; index < c.demands.size(); ++index)
            lines.prepend(&f.Line(QStringLiteral("L%1").arg(index), bought, c.demands[index],
                                  At(10 + int(index), 0)));
        // Keeps the order as passed in, to show below that sorting by delivery does not rearrange
        // the caller's list.
        const QList<TviewerDataKundenAuftrag*> given = lines; // latest delivery first

        f.data.CreateProdProcsForSimOrders(lines, *Config);

        EXPECT_EQ(bought.lagerbestand, c.stockAfter);
        EXPECT_EQ(f.PurchasedOf(bought), c.purchased);
        EXPECT_EQ(lines, given);
    }
}

// Follows one demand of 4 pieces through a routing of five steps. Steps 10, 30 and 40 become
// operations, scheduled from the last to the first. Step 20 is a component that goes to the next
// operation after it, the subcontract at 30. Step 50 has no operation after it.
TEST(SimOrders, RoutingIsLaidBackwardFromTheDemandWithItsComponentsAndSubcontracts) {
    SimOrderFixture f;
    TviewerDataArtikel& product = f.Item(QStringLiteral("P"));
    // A bought item is purchased although it has a routing of its own.
    TviewerDataArtikel& bought = f.Item(QStringLiteral("B"), 0, TviewerItemSupplyType::vstPurchase);
    f.Operation(bought, 10, 1);
    TviewerDataArtikel& painted = f.Item(QStringLiteral("S"));
    // In days. This becomes the duration of the subcontract operation and of its purchase.
    painted.Wiederbeschaffungszeit = 3;
    TviewerDataArtikel& packaging = f.Item(QStringLiteral("C"));

    auto master = std::make_unique<TviewerDataGenericKurzname>(f.data.StammAGs.get());
    master->kurzname = QStringLiteral("DRE");
    master->name = QStringLiteral("Drehen");
    // The master operation goes into its list, which hands back the pointer that the routing step
    // refers to. The simulated operation takes its name from there.
    f.Operation(product, 10, 2).vorlixObject = f.data.StammAGs->AppendUnsorted(std::move(master));
    f.Uses(product, 20, bought, 2);
    f.Uses(product, 30, painted, 1, TviewerFLelemTyp::vftSubcontract);
    f.Operation(product, 40, 1);
    f.Uses(product, 50, packaging, 1); // after the last operation: consumed by none
    TviewerDataKundenAuftrag& line = f.Line(QStringLiteral("L1"), product, 4, At(10, 0));
    line.Kunde = &f.build.Customer(QStringLiteral("K1"));

    f.data.CreateProdProcsForSimOrders({&line}, *Config);

    ASSERT_THAT(f.SimOrdersOf(product), SizeIs(1));
    TviewerDataAuftrag& order = *f.SimOrdersOf(product)[0];
    EXPECT_EQ(order.menge, 4);
    EXPECT_EQ(order.StopSoll, At(10, 0));
    EXPECT_TRUE(order.customerOrdersUnconfirmed);
    EXPECT_THAT(line.SubProcesses(), ElementsAre(&order));
    EXPECT_TRUE(order.isPrimaryOrder && order.hasCustomerOrder);
    EXPECT_EQ(order.Kunde, line.Kunde);
    EXPECT_EQ(order.Liefertermin, line.Liefertermin);
    // Only operations and the subcontract count here; the component steps 20 and 50 yield no
    // operation of their own.
    ASSERT_THAT(order.AGs(), SizeIs(3));
    TviewerDataAG& turning = *order.AGs()[0];
    TviewerDataAG& subcontract = *order.AGs()[1];
    TviewerDataAG& last = *order.AGs()[2];
    EXPECT_EQ(turning.Positionsnr, QStringLiteral("10"));
    EXPECT_EQ(turning.name, QStringLiteral("Drehen"));
    EXPECT_DOUBLE_EQ(turning.t_e, Hours(8)); // 2 hours a piece for 4 pieces
    EXPECT_DOUBLE_EQ(turning.Einzelzeit, Hours(2));
    EXPECT_THAT(turning.RessourceMaschine(), ElementsAre(&f.machine));
    EXPECT_TRUE(f.machine.AGs().contains(&turning));

    // Back to back from the demand: each operation ends where the next one starts.
    EXPECT_NEAR(last.resultEndTime, At(10, 0), 1e-9);
    // One hour a piece for 4 pieces takes 4 hours, so the operation starts at 20 o'clock on day 9.
    // The tolerance is there because dates are floating-point days and hours are fractions of
    // them.
    EXPECT_NEAR(last.StartIst, At(9, 20), 1e-9);
    // Must hold before the operation is used as a subcontract operation further down, so the test
    // stops here otherwise.
    ASSERT_TRUE(subcontract.IsSubcontractOperation());
    // The supplier's time is for the whole lot: 3 days, not 3 times 4 pieces.
    EXPECT_EQ(subcontract.t_e, 3);
    EXPECT_NEAR(subcontract.resultEndTime, last.StartIst, 1e-9);
    EXPECT_NEAR(turning.resultEndTime, subcontract.StartIst, 1e-9);
    EXPECT_THAT(turning.succAGList(), ElementsAre(&subcontract));
    EXPECT_THAT(subcontract.succAGList(), ElementsAre(&last));
    EXPECT_THAT(order.firstAGs(), ElementsAre(&turning));
    EXPECT_THAT(order.lastAGs(), ElementsAre(&last));
    EXPECT_EQ(order.StartIst, turning.StartIst);
    EXPECT_EQ(order.resultEndTime, last.resultEndTimeTL);

    // The subcontract's purchase ends with it.
    ASSERT_THAT(subcontract.AsSubcontractOperation()->BestellungList, SizeIs(1));
    const TviewerDataBestellung& subcontracting =
        *subcontract.AsSubcontractOperation()->BestellungList[0];
    // Subcontracting purchases are kept in a list of their own, apart from the ordinary purchases
    // that PurchasedOf searches.
    EXPECT_TRUE(f.data.Lohnfertigung->IndexOf(&subcontracting) >= 0);
    EXPECT_TRUE(subcontracting.istLohnfertigung && subcontracting.Simulationsprozess);
    EXPECT_EQ(subcontracting.StopSoll, subcontract.resultEndTime);
    EXPECT_EQ(subcontracting.StartIst, subcontract.resultEndTime - 3);
    EXPECT_EQ(subcontracting.menge, 4);

    // The component before the subcontract supplies it with the routing's quantity as it
    // stands, ending when it starts; the trailing item is not exploded.
    EXPECT_THAT(f.SimOrdersOf(bought), IsEmpty());
    // The purchase is for 2 pieces although the order is for 4; multiplied by the order quantity
    // it would be 8. The stock follows the same figure, from 0 to -2.
    ASSERT_THAT(f.PurchasedOf(bought), ElementsAre(2));
    EXPECT_THAT(subcontract.SubProcesses(), SizeIs(1));
    EXPECT_EQ(subcontract.SubProcesses()[0]->StopSoll, subcontract.StartIst);
    EXPECT_EQ(bought.lagerbestand, -2);
    EXPECT_EQ(packaging.lagerbestand, 0);
    EXPECT_THAT(f.PurchasedOf(packaging), IsEmpty());
}

// Each item uses the next one and the last uses P0 again, so the circle always closes at P0
// however long it is. The explosion must end there, keep the orders made so far and warn once for
// each place where P0 turns up beneath itself.
TEST(SimOrders, CircleOfRoutingsIsCutWhereItClosesWithOneReportPerOccurrence) {
    struct Case {
        const char* name;
        int items;          // P0 uses P1, ..., the last uses P0 again
        int selfReferences; // further uses of P0 in P0's own routing
    };
    const Case cases[] = {
        {"self-reference", 1, 1},
        {"two items", 2, 0},
        {"three items", 3, 0},
        {"twelve items", 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOrderFixture f;
        std::vector<TviewerDataArtikel*> items;
        for (int index = 0; index < c.items; ++index)
            items.push_back(&f.Item(QStringLiteral("P%1").arg(index)));
        for (int index = 0; index < c.items; ++index) {
            // The modulo leads the last item back to P0. With a single item, (0 + 1) % 1 is 0, so
            // P0 uses itself.
            f.Uses(*items[index], 10, *items[(index + 1) % c.items], 1);
            // Adds further uses to P0 only, at sequences from 11 on, which keeps them ahead of the
            // operation at 20.
            for (int extra = 0; index == 0 && extra < c.selfReferences; ++extra)
                f.Uses(*items[0], 11 + extra, *items[0], 1);
            // The operation has to come after the components: items trailing the last operation
            // are not exploded, and the circle would never be reached.
            f.Operation(*items[index], 20, 1);
        }
        TviewerDataKundenAuftrag& line = f.Line(QStringLiteral("L1"), *items[0], 1, At(10, 0));
        // A lone item closes the circle at each of its own uses: one from the ring plus the extra
        // one makes 2 reports. Longer rings have a single closing step and so a single report.
        const int reports = c.items == 1 ? 1 + c.selfReferences : 1;
        ScriptedDialogs dialogs;
        // One answer for each expected box has to be queued before the explosion runs, as a box
        // without a scripted answer fails the test.
        for (int report = 0; report < reports; ++report)
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
        LogLineCapture log;

        f.data.CreateProdProcsForSimOrders({&line}, *Config);

        // One order per item: the circle is cut where it closes.
        EXPECT_EQ(f.data.Auftraege->Count(), c.items);
        for (const TviewerDataArtikel* item : items)
            EXPECT_THAT(f.SimOrdersOf(*item), SizeIs(1));
        ASSERT_THAT(dialogs.Questions(), SizeIs(reports));
        const ScriptedDialogs::Question& box = dialogs.Questions()[0];
        EXPECT_EQ(box.type, TMsgDlgType::mtWarning);
        EXPECT_EQ(box.buttons, TMsgDlgButtons(TMsgDlgBtn::mbOK));
        // Compared character by character, including the double blank after the second word and
        // the unusual order of the line break characters.
        EXPECT_EQ(box.text,
                  "Bei der Auflösung  der Artikelfertigungsliste für den Artikel P0-Nr "
                  "(Original-ID: P0) wurde eine Kreisbildung festgestellt, d.h., dass Artikel in "
                  "ihren Fertigungslisten gegenseitig aufeinander verweisen.\n\r\n\rDie weitere "
                  "Auflösung der Fertigungsliste für den Artikel wird hier abgebrochen. "
                  "Korrigieren Sie bitte die Daten im ERP-System.");
        // The log receives the finding with the item, while the second paragraph about the
        // abandoned explosion appears in the box alone.
        EXPECT_TRUE(log.HasLine({QStringLiteral("(Original-ID: P0) wurde eine Kreisbildung")}));
        EXPECT_FALSE(log.HasLine({QStringLiteral("Die weitere Auflösung")}));
    }
}

// A uses B and C, and both use D. Meeting D a second time is no circle, because D does not lie
// beneath itself; only the path from the top down to an item matters, not whether the item has
// been seen before.
TEST(SimOrders, SharedComponentOfTwoBranchesIsNoCircle) {
    SimOrderFixture f;
    TviewerDataArtikel& top = f.Item(QStringLiteral("A"));
    TviewerDataArtikel& left = f.Item(QStringLiteral("B"));
    TviewerDataArtikel& right = f.Item(QStringLiteral("C"));
    TviewerDataArtikel& shared = f.Item(QStringLiteral("D"));
    f.Uses(top, 10, left, 1);
    f.Uses(top, 11, right, 1);
    f.Uses(left, 10, shared, 1);
    f.Uses(right, 10, shared, 1);
    for (TviewerDataArtikel* item : {&top, &left, &right, &shared})
        f.Operation(*item, 20, 1);
    TviewerDataKundenAuftrag& line = f.Line(QStringLiteral("L1"), top, 1, At(10, 0));
    ScriptedDialogs dialogs; // fails the test on any box

    f.data.CreateProdProcsForSimOrders({&line}, *Config);

    // One order each for A, B and C and two for D, since each branch places its own demand on it.
    EXPECT_EQ(f.data.Auftraege->Count(), 5);
    ASSERT_THAT(f.SimOrdersOf(shared), SizeIs(2));
    TviewerDataAuftrag* primary = f.SimOrdersOf(top)[0];
    for (const TviewerDataAuftrag* below : f.SimOrdersOf(shared)) {
        // Orders below the top are not primary themselves, but refer to the order of A directly
        // rather than to the one of B or C that needs them.
        EXPECT_FALSE(below->isPrimaryOrder);
        EXPECT_THAT(below->primaryOrders, ElementsAre(primary));
    }
}

// Compares the whole plan before a run, after it, after a repeat and after an empty run. Imported
// objects and a line left out of the call are there to show that only simulated results are
// removed.
TEST(SimOrders, ExplodingAgainReplacesTheLastResultAndUndoingRestoresThePlan) {
    SimOrderFixture f;
    TviewerDataArtikel& product = f.Item(QStringLiteral("P"), 1);
    TviewerDataArtikel& bought = f.Item(QStringLiteral("B"), 3);
    TviewerDataArtikel& painted = f.Item(QStringLiteral("S"));
    f.Operation(product, 10, 1);
    f.Uses(product, 20, bought, 5);
    f.Uses(product, 30, painted, 1, TviewerFLelemTyp::vftSubcontract);
    f.Operation(product, 40, 1);
    TviewerDataKundenAuftrag& confirmedLine = f.Line(QStringLiteral("L1"), product, 4, At(10, 0));
    TviewerDataKundenAuftrag& offer = f.Line(QStringLiteral("L2"), bought, 2, At(12, 0));
    // Unconfirmed from the outset, so that undoing must bring back each line's former state;
    // setting every line to confirmed would be noticed here.
    offer.confirmed = false;
    // Never passed to the explosion. Its demand of 9 must leave no trace in the stock or the
    // orders.
    TviewerDataKundenAuftrag& untouched = f.Line(QStringLiteral("L3"), product, 9, At(11, 0));
    TviewerDataAuftrag& imported = f.build.Order(QStringLiteral("A1"));
    f.build.Operation(QStringLiteral("A1-10"), imported, {&f.machine});
    TviewerDataBestellung& importedPurchase = f.build.Purchase(QStringLiteral("B1"));

    struct Counts {
        int orders, operations, purchases, subcontracting, onMachine;
        double productStock, boughtStock;
        bool operator==(const Counts&) const = default;
    };
    // Captures by reference, so each call reads the state of that moment. The values follow the
    // order of the members of Counts.
    const auto counts = [&f, &product, &bought] {
        return Counts{f.data.Auftraege->Count(),    f.data.Arbeitsgaenge->Count(),
                      f.data.Bestellungen->Count(), f.data.Lohnfertigung->Count(),
                      int(f.machine.AGs().size()),  product.lagerbestand,
                      bought.lagerbestand};
    };
    const Counts before = counts();
    const QList<TviewerDataKundenAuftrag*> lines{&confirmedLine, &offer};

    f.data.CreateProdProcsForSimOrders(lines, *Config);
    const Counts once = counts();
    // The product's stock goes from 1 to -3, giving one order with two machine operations and a
    // subcontract. Its component B goes from 3 to -2 and 2 are purchased; the offer then finds B
    // short and buys its own 2. With the imported objects that makes 2 orders, 4 operations, 3
    // purchases, 1 subcontracting purchase and 3 operations on the machine.
    EXPECT_EQ(once, (Counts{2, 4, 3, 1, 3, -3, -2}));
    EXPECT_FALSE(confirmedLine.confirmed || offer.confirmed);
    EXPECT_TRUE(confirmedLine.simulationsprozessAktiv && offer.simulationsprozessAktiv);

    // The earlier result has to be taken back, stock included, before exploding anew. Otherwise
    // the orders would pile up and the demands would meet stock that is already negative.
    f.data.CreateProdProcsForSimOrders(lines, *Config);
    EXPECT_EQ(counts(), once);

    // An empty list creates nothing, so what remains is the undoing of the last run.
    f.data.CreateProdProcsForSimOrders({}, *Config);
    EXPECT_EQ(counts(), before);
    EXPECT_THAT(confirmedLine.SubProcesses(), IsEmpty());
    EXPECT_FALSE(confirmedLine.simulationsprozessAktiv || offer.simulationsprozessAktiv);
    EXPECT_TRUE(confirmedLine.confirmed);
    EXPECT_FALSE(offer.confirmed); // its own state, not "confirmed"
    EXPECT_TRUE(untouched.confirmed && !untouched.simulationsprozessAktiv);
    // Checks identity and position too, as equal counts alone would not show that the imported
    // objects are the ones that survived.
    EXPECT_EQ(f.data.Auftraege->IndexOf(&imported), 0);
    EXPECT_EQ(f.data.Bestellungen->IndexOf(&importedPurchase), 0);
}
