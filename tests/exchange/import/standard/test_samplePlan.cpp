// The sample plan of the repository (samples/), loaded through the import driver as a planner
// opens it: how many entities of each kind it gives, and a few of their fields.
#include "data/data.h"
#include "foundation/dateTime.h"
#include "support/exchange/samplePlanImport.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

class SamplePlanImport : public ::testing::Test {
protected:
    SamplePlanImport() { ImportSamplePlan(plan, folder); }

    TviewerDataRessource& Resource(const char* key) {
        TviewerDataRessource* resource =
            plan.data.Ressourcen->GetItemByOrigID(QString::fromLatin1(key));
        EXPECT_NE(resource, nullptr) << key;
        return *resource;
    }

    // The amendments of a resource, as "day from-till +" (active) or "-" (inactive).
    static std::string Amendments(const TviewerDataRessource& resource) {
        QStringList texts;
        for (const TviewerDataZuAbschlag* amendment : resource.ZuAbSchlaege)
            texts << QStringLiteral("%1 %2-%3 %4")
                         .arg(FormatDateTime(QStringLiteral("dd.mm."), amendment->from),
                              FormatDateTime(QStringLiteral("hh:nn"), amendment->from),
                              FormatDateTime(QStringLiteral("hh:nn"), amendment->till),
                              amendment->aktiv ? QStringLiteral("+") : QStringLiteral("-"));
        return texts.join(QStringLiteral(" / ")).toStdString();
    }

    TempFolder folder;
    PlanFixture plan;
    WarningCapture warnings;
};

TEST_F(SamplePlanImport, MasterDataCountsPerKind) {
    const TviewerData& data = plan.data;
    EXPECT_EQ(data.Kunden->Count(), 6);
    EXPECT_EQ(data.Artikel->Count(), 18);
    EXPECT_EQ(data.StammAGs->Count(), 10);
    EXPECT_EQ(data.Ressourcen->Count(), 16) << "13 machines, their group and 2 tools";
    EXPECT_EQ(data.Betriebskalender->Count(), 6);
    EXPECT_EQ(data.dataTimestamp, sampleTimestamp);
}

TEST_F(SamplePlanImport, MasterDataFields) {
    const TviewerDataKunde* huber = plan.data.Kunden->GetItemByOrigID(QStringLiteral("(1,0,1)"));
    ASSERT_NE(huber, nullptr);
    EXPECT_EQ(huber->name, u"Maschinenbau Huber GmbH");
    const TviewerDataArtikel* shaft = plan.data.Artikel->GetItemByOrigID(QStringLiteral("(1,2,1)"));
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(shaft->Nummer, u"100100");
    EXPECT_EQ(shaft->name, u"Welle D40 x 250");

    // The turning shop is a group of three lathes, named by their "Pmgr" column.
    TviewerDataRessource& turning = Resource("(1,24,1)");
    EXPECT_EQ(turning.name, u"Dreherei");
    ASSERT_EQ(turning.lowerResList().size(), 3);
    EXPECT_EQ(turning.lowerResList()[0]->name, u"CNC-Drehmaschine DMG 1");
    EXPECT_EQ(Resource("(2,24,1)").upperRes(), &turning);
    EXPECT_EQ(Resource("(10,24,1)").name, u"Schweißplätze MAG");
    EXPECT_EQ(Resource("(10,24,1)").Anzahl, 2) << "two welding places";
    EXPECT_EQ(Resource("(1,25,1)").ResType, TviewerResourceType::vrtTool);
    // The Hermle's work may stay on it or go to the DMU.
    const TviewerDataRessource& hermle = Resource("(5,24,1)");
    ASSERT_EQ(hermle.AltResList.Count(), 2);
    EXPECT_EQ(hermle.AltResList[0]->Resource, &hermle);
    EXPECT_EQ(hermle.AltResList[1]->Resource->name, u"CNC-Fräsmaschine DMU 50");
    EXPECT_FALSE(hermle.AltResList[1]->manualOnly);

    const TviewerDataZuAbschlag* goodFriday = (*plan.data.Betriebskalender)[0];
    EXPECT_EQ(goodFriday->from, EncodeDate(2025, 4, 18));
    EXPECT_EQ(goodFriday->till, EncodeDate(2025, 4, 19));
}

TEST_F(SamplePlanImport, ShiftModelsAndCapacityAmendments) {
    // Lathes and milling machines work two shifts, the others one; the tools follow the
    // machines.
    for (const char* key : {"(2,24,1)", "(5,24,1)", "(7,24,1)", "(1,25,1)"})
        EXPECT_EQ(Resource(key).Perioden.Count(), 1) << key;
    EXPECT_EQ(Resource("(1,24,1)").Perioden.Count(), 0) << "the group works through its lathes";

    // Saturday shifts of the first lathe; the last eight working hours of a day on the
    // milling machine for maintenance, pauses included.
    EXPECT_EQ(Amendments(Resource("(2,24,1)")),
              "08.03. 06:00-14:00 + / 15.03. 06:00-14:00 + / 22.03. 06:00-14:00 +");
    EXPECT_EQ(Amendments(Resource("(5,24,1)")), "12.03. 13:15-22:00 -");
    EXPECT_EQ(Resource("(10,24,1)").ZuAbSchlaege.Count(), 10) << "two weeks of overtime";
}

TEST_F(SamplePlanImport, MovementDataCountsPerKind) {
    const TviewerData& data = plan.data;
    EXPECT_EQ(data.Auftraege->Count(), 43);
    EXPECT_EQ(data.Arbeitsgaenge->Count(), 193);
    EXPECT_EQ(data.Kundenauftraege->Count(), 24);
    EXPECT_EQ(data.Bestellungen->Count(), 16);
    EXPECT_EQ(data.Umlagerungen->Count(), 0);
    // The files are as the ERP writes them: nothing to warn about.
    for (const TviewerMemLog& warning : warnings.list)
        ADD_FAILURE() << warning.logMessage.toStdString();
}

TEST_F(SamplePlanImport, MovementDataFields) {
    constexpr double second = 1.0 / 86400;
    // The first gear unit for Huber: assembly, painting and a test run.
    const TviewerDataAuftrag* gearUnit =
        plan.data.Auftraege->GetItemByOrigID(QStringLiteral("(1,4,1)"));
    ASSERT_NE(gearUnit, nullptr);
    EXPECT_EQ(gearUnit->Nummer, u"250001");
    EXPECT_EQ(gearUnit->Artikel->name, u"Getriebe G80 komplett");
    EXPECT_EQ(gearUnit->Kunde->name, u"Maschinenbau Huber GmbH");
    EXPECT_EQ(gearUnit->menge, 5);
    EXPECT_EQ(gearUnit->AGs().size(), 3);
    // Painting: the time column holds setup and processing; the paint dries for four hours.
    const TviewerDataAG* painting =
        plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("(2,4,2)"));
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(painting->MainResource()->name, u"Lackierkabine");
    EXPECT_NEAR(painting->t_r, 1800 * second, 1e-9);
    EXPECT_NEAR(painting->t_e, 3000 * second, 1e-9);
    EXPECT_NEAR(painting->TransportLiegezeit, 4.0 / 24, 1e-9);
    // The housing is milled in its clamping fixture, a tool allocated to the operation.
    const TviewerDataAG* milling =
        plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("(4,4,2)"));
    ASSERT_NE(milling, nullptr);
    ASSERT_EQ(milling->RessourceMaschine().size(), 2);
    EXPECT_EQ(milling->RessourceMaschine()[1]->name, u"Spannvorrichtung Gehäuse G80");
    // The overdue pump housings are under way: half of the first operation is done.
    const TviewerDataAuftrag* overdue =
        plan.data.Auftraege->GetItemByOrigID(QStringLiteral("(22,4,1)"));
    ASSERT_NE(overdue, nullptr);
    EXPECT_TRUE(overdue->isAktuell);
    const TviewerDataAG* milled =
        plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("(96,4,2)"));
    ASSERT_NE(milled, nullptr);
    EXPECT_EQ(milled->Auftrag(), overdue);
    EXPECT_EQ(milled->offeneMenge, 10);
    EXPECT_EQ(milled->t_r, 0) << "the setup is done";

    const TviewerDataKundenAuftrag* line =
        plan.data.Kundenauftraege->GetItemByOrigID(QStringLiteral("(1,3,2)"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Nummer, u"130001");
    const TviewerDataBestellung* casting =
        plan.data.Bestellungen->GetItemByOrigID(QStringLiteral("(1,4,3)"));
    ASSERT_NE(casting, nullptr);
    EXPECT_EQ(casting->Artikel->name, u"Gussrohling GG25 G80");
    EXPECT_EQ(casting->Lieferantenname, u"Gießerei Hartmann GmbH");
}

// The sub-orders for the housing, shafts, gears and bearing covers and the purchases of
// bearings and seals supply the gear unit's assembly; the gear unit supplies Huber's line.
TEST_F(SamplePlanImport, SubOrdersAndPurchasesSupplyTheirConsumers) {
    const auto keysOf = [](const QList<TviewerDataProzess*>& processes) {
        QStringList keys;
        for (const TviewerDataProzess* process : processes)
            keys << process->originalID;
        keys.sort();
        return keys.join(u' ').toStdString();
    };
    const TviewerDataAG* assembly =
        plan.data.Arbeitsgaenge->GetItemByOrigID(QStringLiteral("(1,4,2)"));
    ASSERT_NE(assembly, nullptr);
    EXPECT_EQ(keysOf(assembly->SubProcesses()), "(2,4,1) (2,4,3) (3,4,1) (3,4,3) (4,4,1) (5,4,1)");
    const TviewerDataKundenAuftrag* line =
        plan.data.Kundenauftraege->GetItemByOrigID(QStringLiteral("(1,3,2)"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(keysOf(line->SubProcesses()), "(1,4,1)");
}

} // namespace
