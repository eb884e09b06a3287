// The sample plan of the repository (samples/), loaded through the import driver as a planner
// opens it: how many entities of each kind it gives, and a few of their fields.
//
// Not checked yet, since the driver does not read them yet: production orders, their
// operations and tool allocations, customer orders, purchases, and the links between them
// (steps 13 to 23 and 28); the resource alternatives (RSALT, step 24). Without orders the
// driver drops every operation, so the plan holds none.
#include "data/data.h"
#include "exchange/import/importStandard.h"
#include "foundation/dateTime.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString sampleTimestamp = QStringLiteral("20250303060000");

class SamplePlanImport : public ::testing::Test {
protected:
    // The sample's files are copied, so that nothing the import writes lands in the repository.
    SamplePlanImport() {
        const QDir samples(QStringLiteral(VIEWER_SAMPLES_FOLDER));
        for (const QString& name : samples.entryList(QDir::Files))
            QFile::copy(samples.filePath(name), folder.FilePath(name));
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile,
                            folder.FilePath(QStringLiteral("AGDATEN.") + sampleTimestamp),
                            /*keepStammAGs=*/true, false);
    }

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

TEST_F(SamplePlanImport, OperationsWaitForTheOrders) {
    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 0);
}

} // namespace
