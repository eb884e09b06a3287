// The master-data files: resources with their capacity kind, work centres, volume offers, and
// the shift plans with their validity, written so that another installation can import them.
#include "data/order/dataMaster.h"
#include "exchange/export/exportFixture.h"
#include "exchange/export/records/masterDataExport.h"
#include "foundation/exceptions.h"
#include "foundation/text/codepage1252.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

QString Stamp(int day, int hour = 0) {
    return DateTimeToTimestamp(DateTimeAt(2025, 3, day, hour, 0));
}

class MasterDataExport : public ::testing::Test, protected ExportFixture {
protected:
    QString File(const char* name) const { return folder.FilePath(QString::fromLatin1(name)); }
    // The lines of a file in the code page.
    QStringList AnsiLines(const char* name) const {
        QString text = DecodeCp1252(folder.ReadFile(QString::fromLatin1(name)));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // A shift plan of the resource, valid through March.
    TviewerDataPeriode& Plan(const QString& key, TviewerDataRessource& resource) {
        return plan.build.ShiftPlan(key, DateTimeAt(2025, 3, 3, 0, 0),
                                    DateTimeAt(2025, 3, 31, 0, 0), &resource);
    }

    // An interval of the plan: work, or a break (vptMiddle) between two work intervals.
    TTimeIntervall& Interval(TviewerDataPeriode& shiftPlan, const char* name, double from,
                             double till, bool active = true) {
        TTimeIntervall& interval = plan.build.Shift(shiftPlan, from, till);
        interval.name = QString::fromUtf8(name);
        interval.aktiv = active;
        return interval;
    }
    TTimeIntervall& Break(TviewerDataPeriode& shiftPlan, double from, double till) {
        TTimeIntervall& interval = Interval(shiftPlan, "Pause", from, till, false);
        interval.PauseType = TviewerPauseType::vptMiddle;
        return interval;
    }

    void ExportPeriods() {
        ::ExportPeriods(*plan.data.Ressourcen, File("RZPGUELT"), File("ZPDATEN"));
    }

    WarningCapture warnings;
};

constexpr double hour = 1.0 / 24;

// One shared plan with a shift of two breaks, an inactive shift whose break and work are
// skipped with it, and a shift whose interval list ends with a break: each active shift is one
// record with its break pairs; the plan's shifts are written once for the three resources that
// hold it, its validity three times.
TEST_F(MasterDataExport, ShiftPlansOnceAndTheirValidityPerResource) {
    TviewerDataRessource& r1 = plan.build.Resource(QStringLiteral("R1"));
    TviewerDataRessource& r2 = plan.build.Resource(QStringLiteral("R2"));
    TviewerDataRessource& r3 = plan.build.Resource(QStringLiteral("R3"));
    r2.Anzahl = 2;
    r3.Leistungsgrad = 85;
    for (TviewerDataRessource* resource : {&r1, &r2, &r3}) {
        TviewerDataPeriode& shared = Plan(QStringLiteral("ZP2"), *resource);
        shared.offsetDays = 2;
        Interval(shared, "Früh", 6 * hour, 9 * hour).leistungsgrad = 90;
        Break(shared, 9 * hour, 9.25 * hour);
        Interval(shared, "Früh", 9.25 * hour, 12 * hour);
        Break(shared, 12 * hour, 12.5 * hour);
        Interval(shared, "Früh", 12.5 * hour, 14 * hour);
        Interval(shared, "Frei", 1 + 6 * hour, 1 + 9 * hour, false);
        Break(shared, 1 + 9 * hour, 1 + 10 * hour);
        Interval(shared, "Frei", 1 + 10 * hour, 1 + 12 * hour);
        Interval(shared, "Spät", 2 + 12 * hour, 2 + 18 * hour);
        Break(shared, 2 + 18 * hour, 2 + 18.75 * hour);
    }
    Plan(QStringLiteral("LEER"), r3);

    ExportPeriods();

    EXPECT_EQ(Joined(AnsiLines("ZPDATEN")),
              Joined({QStringLiteral("ZP2#Früh#3#060000#140000#090000#091500#120000#123000#"),
                      QStringLiteral("ZP2#Spät#5#120000#184500#180000#184500#")}));
    const QString validity = QStringLiteral("#20250303000000#20250331000000#");
    EXPECT_EQ(Joined(Lines(QStringLiteral("RZPGUELT"))),
              Joined({QStringLiteral("R1#ZP2") + validity + QStringLiteral("90.00#1#"),
                      QStringLiteral("R2#ZP2") + validity + QStringLiteral("90.00#2#"),
                      QStringLiteral("R3#ZP2") + validity + QStringLiteral("90.00#1#"),
                      QStringLiteral("R3#LEER") + validity + QStringLiteral("85.00#1#")}));
}

// The resource file mixes encodings in one line: short name and name in UTF-8, the
// department's key in the code page. Only limited capacity writes "1" in field 10; the
// supplement holds the capacity kind's ordinal.
TEST_F(MasterDataExport, ResourceRecordsAndCapacityKinds) {
    auto department = std::make_unique<TviewerDataDepartment>(plan.data.Abteilungen.get());
    department->originalID = QStringLiteral("Büro");
    TviewerDataRessource& saw = plan.build.Resource(QStringLiteral("M1"));
    saw.kurzname = QStringLiteral("SÄG");
    saw.name = QStringLiteral("Säge");
    saw.Department = plan.data.Abteilungen->AppendUnsorted(std::move(department));
    saw.Anzahl = 2;
    saw.Leistungsgrad = 97.5;
    saw.SchichtAnzahl = 1;
    saw.DisplayLine = 4;
    TviewerDataRessource& fixture = plan.build.Resource(QStringLiteral("T1"));
    fixture.ResType = TviewerResourceType::vrtTool;
    fixture.capaType = TRessourceCapacityType::rctUnlimitedCapacity;
    TviewerDataRessource& bath = plan.build.Resource(QStringLiteral("W1"));
    bath.ResType = TviewerResourceType::vrtWorkCenter;
    bath.capaType = TRessourceCapacityType::rctVolumeBased;

    ExportRessourcen(*plan.data.Ressourcen, File("RS"), File("RS.C"));

    EXPECT_EQ(folder.ReadFile(QStringLiteral("RS")).toStdString(),
              std::string("M1#MGR##S\xC3\x84G#S\xC3\xA4ge#B\xFCro#2#97.50#1##1#4#\r\n"
                          "T1#FM###T1##1#100.00#3##0#2#\r\n"
                          "W1#WCE###W1##1#100.00#3##0#3#\r\n"));
    EXPECT_EQ(Joined(Lines(QStringLiteral("RS.C"))),
              Joined({QStringLiteral("ID#Verplanungsart#"), QStringLiteral("M1#1#"),
                      QStringLiteral("T1#0#"), QStringLiteral("W1#2#")}));
}

// A "#" in a name would shift every later field: it is replaced, with one warning.
TEST_F(MasterDataExport, SeparatorInANameIsReplacedWithAWarning) {
    plan.build.Resource(QStringLiteral("M1")).name = QStringLiteral("Presse #2");

    ExportRessourcen(*plan.data.Ressourcen, File("RS"), File("RS.C"));

    EXPECT_EQ(Lines(QStringLiteral("RS")).value(0).toStdString(),
              "M1#MGR###Presse  2##1#100.00#3##1#1#");
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {QStringLiteral("M1")}));
}

// Work centres with their members; volumes of the volume-based resources only.
TEST_F(MasterDataExport, WorkCentresAndVolumes) {
    TviewerDataRessource& lathe1 = plan.build.Resource(QStringLiteral("D1"));
    TviewerDataRessource& lathe2 = plan.build.Resource(QStringLiteral("D2"));
    TviewerDataRessource& turning = plan.build.Resource(QStringLiteral("DREH"));
    turning.ResType = TviewerResourceType::vrtWorkCenter;
    turning.name = QStringLiteral("Dreherei");
    plan.data.Ressourcen->LinkUpperResources({{&lathe1, &turning}, {&lathe2, &turning}});
    lathe1.capaType = TRessourceCapacityType::rctVolumeBased;
    lathe1.VolumenEinheit = QStringLiteral("kg");
    auto volume = std::make_unique<TviewerDataVolume>(&lathe1.Volumen);
    volume->start = DateTimeAt(2025, 3, 3, 0, 0);
    volume->stop = DateTimeAt(2025, 3, 4, 6, 0);
    volume->volume = 12.345;
    volume->leistungsgrad = 80;
    volume->manualEdit = true;
    lathe1.Volumen.Add(std::move(volume));
    auto ignored = std::make_unique<TviewerDataVolume>(&lathe2.Volumen);
    lathe2.Volumen.Add(std::move(ignored));

    ExportResourceGroups(*plan.data.Ressourcen, File("RSGRUPPEN"));
    ExportVolume(*plan.data.Ressourcen, File("RSVOLUMEN"));

    EXPECT_EQ(Joined(Lines(QStringLiteral("RSGRUPPEN"))),
              Joined({QStringLiteral("DREH#Dreherei#D1#D2#")}));
    EXPECT_EQ(Joined(Lines(QStringLiteral("RSVOLUMEN"))),
              Joined({QStringLiteral("D1#") + Stamp(3) + u'#' + Stamp(4, 6) +
                      QStringLiteral("#12.35#kg#80.00#1#")}));
}

// The capacity exceptions of every resource in the code page, or those edited by hand; another
// format writes an empty line per exception. A "#" in a key is replaced, with one warning.
TEST_F(MasterDataExport, CapacityExceptionsAsKept) {
    TviewerDataRessource& saw = plan.build.Resource(QStringLiteral("SÄGE"));
    plan.build.Exception(DateTimeAt(2025, 3, 8, 6, 0), DateTimeAt(2025, 3, 8, 14, 0), true, &saw)
        .manuelEdit = true;
    plan.build.Exception(DateTimeAt(2025, 3, 12, 0, 0), DateTimeAt(2025, 3, 13, 0, 0), false, &saw);
    TviewerDataRessource& press = plan.build.Resource(QStringLiteral("P#2"));
    plan.build.Exception(DateTimeAt(2025, 3, 10, 22, 0), DateTimeAt(2025, 3, 11, 6, 0), false,
                         &press);
    plan.build.Resource(QStringLiteral("OHNE"));
    TempFolder target;
    const auto write = [&](const char* name, int format, bool changedOnly) {
        ExportZuAschlaege(*plan.data.Ressourcen, target.FilePath(QString::fromLatin1(name)), format,
                          changedOnly);
    };

    write("ZUAB.ALLE", 1, false);
    write("ZUAB.GEAENDERT", 1, true);
    write("ZUAB.FORMAT2", 2, false);

    ExpectSameFiles(target.Path(),
                    QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/capacityExceptions"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/capacityExceptions"));
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {QStringLiteral("P#2")}));
}

// A link planted under the file's name is refused: the file it points to keeps its bytes.
TEST_F(MasterDataExport, CapacityExceptionsAreNeverWrittenThroughALink) {
    TviewerDataRessource& saw = plan.build.Resource(QStringLiteral("M1"));
    plan.build.Exception(DateTimeAt(2025, 3, 8, 6, 0), DateTimeAt(2025, 3, 8, 14, 0), true, &saw);
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    const QString link = folder.MakeLink(QStringLiteral("ZUAB"), victim);

    EXPECT_THROW(ExportZuAschlaege(*plan.data.Ressourcen, link, 1, false), EFileError);
    EXPECT_EQ(elsewhere.ReadFile(QStringLiteral("victim")), QByteArray("keep"));
}

// The sample plan's master data as kept in golden/masterData; the files carry the settings'
// names and the data time stamp.
TEST(MasterDataExportSamplePlan, FilesAsKept) {
    TempFolder source;
    PlanFixture sample;
    ImportSamplePlan(sample, source);
    TempFolder target;

    ExportStandard3x(sample.data, sample.settings.config, target.Path());

    ExpectSameFiles(target.Path(), QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/masterData"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/masterData"));
}

// A folder that cannot be written raises the file error, which the command reports.
TEST(MasterDataExportFailure, UnwritableFolderRaises) {
    PlanFixture plan;
    plan.build.Resource(QStringLiteral("M1"));
    TempFolder parent;
    const QString missing = parent.FilePath(QStringLiteral("missing/deeper"));
    EXPECT_THROW(ExportStandard3x(plan.data, plan.settings.config, missing), EFileError);
}

} // namespace
