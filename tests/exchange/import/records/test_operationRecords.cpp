// Operation records, fixed columns: order and resource, setup and processing time, transport
// time and overlap in both layouts, start, earliest start, position number, the free list,
// the post-processing, and records that cannot be read.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/records/operationRecords.h"
#include "support/fixedClock.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>
#include <initializer_list>
#include <utility>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using enum TviewerOperationRecordShape;

// The same as a production-list row: the row kind in column 1, the columns from the master key
// to the position number one further right, the successor key in column 17, the free list in
// 18; columns as in the row.
QStringList ProductionListRow(TColumns columns = {}) {
    // The order of the edits matters. Inserting the row kind first moves the standard columns from
    // 1 on one to the right, so index 15 then holds the standard column 14. Once that is removed,
    // the standard columns from 15 on are back at their own index, and the field appended at the
    // end makes the row one longer than a standard record.
    QStringList fields = StandardRecord();
    fields.insert(1, QStringLiteral("(2)"));
    fields.removeAt(15); // the standard record's column 14, which the row does not have
    fields.append(QString());
    // Applied after the reshaping, so the given numbers count columns of the row: the position
    // number is 14 here but 13 in a standard record.
    for (const auto& [column, text] : columns)
        fields[column] = text;
    return fields;
}

// Fixture for reading one record against a small plan. Tests change the settings, the order or the
// machine first and then call Read, because the reader looks at them while it reads. What a test
// changes stays in force for its later reads.
class FixedColumnTest : public ::testing::Test, protected OperationPlan {
protected:
    // The operation read from the record (with named columns when a head line is given),
    // created for the operation list as the mapper creates it and kept in the list.
    TviewerDataAG& Read(const QStringList& fields, TviewerOperationRecordShape shape = standard,
                        const QStringList& headlines = {}) {
        // Built anew for each call, so that one test can read with different head lines, record
        // shapes and settings in turn.
        const TviewerOperationRecordReader reader(plan.data, plan.settings.config, headlines, shape,
                                                  dataFormatSettings(), readStarts);
        // The unique_ptr owns the operation until the list takes it over. If reading raises, the
        // operation is freed here and never reaches the list; otherwise the returned reference
        // points to the object that the list holds.
        auto operation = std::make_unique<TviewerDataAG>(plan.data.Arbeitsgaenge.get());
        reader.Read(*operation, TviewerRecordFields(fields, dataFormatSettings(), 1), true);
        return *plan.data.Arbeitsgaenge->AppendUnsorted(std::move(operation));
    }
};

TEST_F(FixedColumnTest, ARecordJoinsItsOrderAndResourceAndIsLaidFromItsStart) {
    // Column 4 is the setup time and column 7 the total time, both in seconds. The other columns
    // keep the defaults: operation AG1, master key S1, a quantity of 10 and a start at 6:00 on day
    // 0.
    const TviewerDataAG& operation = Read(StandardRecord({{4, "600"}, {7, "4200"}, {15, "J7"}}));

    EXPECT_EQ(operation.originalID, u"AG1");
    EXPECT_EQ(operation.name, u"S1") << "without master operation the key names it";
    EXPECT_EQ(operation.Auftrag(), &order);
    EXPECT_EQ(operation.AuftragID, order.ID);
    EXPECT_THAT(order.AGs(), ::testing::ElementsAre(&operation));
    EXPECT_EQ(operation.MainResource(), &machine);
    EXPECT_EQ(operation.upperResource, &machine);
    EXPECT_THAT(machine.AGs(), ::testing::ElementsAre(&operation));
    EXPECT_DOUBLE_EQ(operation.StartIst, At(0, 6));
    // The end is the start plus the whole time column, setup included: 6:00 plus 4200 s is 7:10.
    EXPECT_NEAR(operation.StopSoll, At(0, 6) + Seconds(4200), OneMillisecond);
    // Time per piece without setup: (4200 - 600) / 10 pieces = 360 s.
    EXPECT_NEAR(operation.Einzelzeit, Seconds(360), OneMillisecond);
    EXPECT_EQ(operation.Arbeitsscheinnr, u"J7");
    EXPECT_EQ(operation.importedResource, &machine);
    EXPECT_DOUBLE_EQ(operation.importedStartTime, operation.StartIst);
}

TEST_F(FixedColumnTest, SetupAndProcessingTimeFromTheTimeColumn) {
    struct Case {
        const char* name;
        const char* open;
        const char* setup;
        const char* time;
        double t_r;
        double t_e;
        bool warned;
    };
    // The processing time is what the time column leaves after the setup: 4200 - 600 = 3600. With
    // 4 of 10 pieces open the setup counts as done, so all 4200 s are processing. A setup of 600
    // in a time of 500 would leave -100; the processing time then becomes 0, the setup stays and a
    // warning is logged.
    const Case cases[] = {
        {"the time holds setup plus processing", "10", "600", "4200", 600, 3600, false},
        {"partly done: the setup is done", "4", "600", "4200", 0, 4200, false},
        {"no time: no setup either", "10", "600", "0", 0, 0, false},
        {"setup longer than the time", "10", "600", "500", 600, 0, true},
        {"decimal seconds", "10", "0.5", "90.5", 0.5, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count below covers this one read and also shows
        // that the other cases log nothing.
        WarningCapture warnings;
        const TviewerDataAG& operation =
            Read(StandardRecord({{4, c.setup}, {6, c.open}, {7, c.time}}));

        EXPECT_NEAR(operation.t_r, Seconds(c.t_r), OneMillisecond);
        EXPECT_NEAR(operation.t_r_original, Seconds(c.t_r), OneMillisecond);
        EXPECT_NEAR(operation.t_e, Seconds(c.t_e), OneMillisecond);
        EXPECT_EQ(warnings.list.Count(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                            {"AG1", "Position 00010", "negative Bearbeitungszeit"}))
                << "the warning names the position";
        }
    }
}

TEST_F(FixedColumnTest, ASetupOrderHasNoProcessingTime) {
    // Set before reading, since the reader finds the order by its key and looks at this flag when
    // it splits the time. The 3600 s left after the setup are dropped instead of becoming
    // processing time.
    order.istRuestauftrag = true;
    const TviewerDataAG& operation = Read(StandardRecord({{4, "600"}, {7, "4200"}}));

    EXPECT_NEAR(operation.t_r, Seconds(600), OneMillisecond);
    EXPECT_DOUBLE_EQ(operation.t_e, 0);
}

TEST_F(FixedColumnTest, PositionNumbersArePaddedToFiveDigits) {
    // Shorter numbers are filled with zeros on the left, longer ones are not cut, and an empty
    // column gives five zeros.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "00007"}, {"123456", "123456"}, {"", "00000"}};
    for (const auto& [given, padded] : cases)
        EXPECT_EQ(Read(StandardRecord({{13, given}})).Positionsnr, padded) << given;
}

TEST_F(FixedColumnTest, NameFromTheMasterOperationOrForSubcontractingFromTheItem) {
    // The master operation is found by its key, which must equal column 1 of the record, and has
    // to be in the plan before the record is read. It supplies both the name and the short name.
    auto master = std::make_unique<TviewerDataGenericKurzname>(plan.data.StammAGs.get());
    master->originalID = QStringLiteral("S1");
    master->name = QStringLiteral("Drehen");
    master->kurzname = QStringLiteral("DR");
    plan.data.StammAGs->AppendUnsorted(std::move(master));
    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
    item.name = QStringLiteral("Verzinken");
    // For a subcontracting operation the same column 1 holds the key of an item, so I1 leads to
    // the item's name and not to a master operation.
    const QStringList itemKey = StandardRecord({{1, "I1"}});
    const TviewerOperationRecordReader reader(plan.data, plan.settings.config, {}, standard,
                                              dataFormatSettings(), readStarts);
    TviewerDataAGLohnfertigung subcontract(plan.data.Arbeitsgaenge.get());

    reader.ReadInfosFromStdArray(subcontract, TviewerRecordFields(itemKey, dataFormatSettings()),
                                 false);
    const TviewerDataAG& fromMaster = Read(StandardRecord());

    EXPECT_EQ(fromMaster.name, u"Drehen");
    EXPECT_EQ(fromMaster.kurzname, u"DR");
    EXPECT_EQ(subcontract.name, u"Verzinken");
}

TEST_F(FixedColumnTest, WithoutOrderTheRecordIsNotReadFurther) {
    WarningCapture warnings;
    // No order A9 exists. The x in the quantity column would raise if it were converted, so a read
    // that returns shows that reading stopped before it. The resource is left out too, although
    // column 3 still names one that exists.
    const TviewerDataAG& operation = Read(StandardRecord({{2, "A9"}, {5, "x"}}));

    EXPECT_EQ(operation.Auftrag(), nullptr);
    EXPECT_EQ(operation.AuftragID, -1);
    EXPECT_THAT(operation.RessourceMaschine(), IsEmpty());
    EXPECT_TRUE(
        warnings.OneWarning(TviewerLogComponent::vlcImport, {"AG1", "kein Auftrag gefunden"}))
        << "nor does the bad quantity raise";
}

TEST_F(FixedColumnTest, AResourceThatIsNotFoundIsKeptAsKey) {
    // One capture spans both reads: M9 is warned about and kept as text, while the empty reference
    // (0,0,0) passes silently.
    WarningCapture warnings;
    const TviewerDataAG& unknown = Read(StandardRecord({{3, "M9"}}));
    const TviewerDataAG& none = Read(StandardRecord({{3, "(0,0,0)"}}));

    EXPECT_THAT(unknown.RessourceMaschine(), IsEmpty());
    EXPECT_EQ(unknown.Seldom().originalMaschineID, u"M9");
    EXPECT_THAT(none.RessourceMaschine(), IsEmpty());
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"AG1", "M9"}))
        << "the empty reference names no resource";
}

TEST_F(FixedColumnTest, TransportTimeAndOverlapOfAStandardRecord) {
    struct Case {
        const char* name;
        const char* kind;
        const char* amount;
        const char* mode;
        double transport; // seconds
        double overlap;   // seconds, -1: none
        TviewerCalcTimeMode timeMode;
    };
    // Kind E gives a transport time and U an overlap; with another kind or no amount both stay
    // unset. The overlap may not exceed setup plus processing, here 4200 s, so 4201 is dropped
    // altogether rather than cut to the limit. Mode A switches from calendar time to working days.
    const Case cases[] = {
        {"transport and lay time", "E", "7200", "", 7200, -1, TviewerCalcTimeMode::vctCalendar},
        {"in working time", "E", "7200", "A", 7200, -1, TviewerCalcTimeMode::vctWorkingDays},
        {"overlap", "U", "600", "", 0, 600, TviewerCalcTimeMode::vctCalendar},
        {"overlap beyond setup and processing", "U", "4201", "", 0, -1,
         TviewerCalcTimeMode::vctCalendar},
        {"no such time", "(0)", "600", "", 0, -1, TviewerCalcTimeMode::vctCalendar},
        {"no amount", "E", "", "", 0, -1, TviewerCalcTimeMode::vctCalendar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TviewerDataAG& operation = Read(
            StandardRecord({{4, "600"}, {7, "4200"}, {8, c.kind}, {9, c.amount}, {10, c.mode}}));

        EXPECT_NEAR(operation.TransportLiegezeit, Seconds(c.transport), OneMillisecond);
        // -1 is the mark for no overlap and not a duration, so it is compared as it stands and not
        // converted from seconds.
        EXPECT_NEAR(operation.TimingExtras().Ueberlappung, c.overlap < 0 ? -1 : Seconds(c.overlap),
                    OneMillisecond);
        EXPECT_EQ(operation.ZeitmodusLiegezeit, c.timeMode);
        EXPECT_EQ(operation.ZeitmodusTransportzeit, c.timeMode);
    }
}

TEST_F(FixedColumnTest, TransportTimeSettings) {
    const QStringList workingTime = StandardRecord({{8, "E"}, {9, "7200"}, {10, "A"}});

    // The three switches are added one after another and none is reset, which shows their
    // precedence. Shifts replace the working days of mode A, ignoring shifts wins over using them,
    // and ignoring the transport time leaves 0 whatever the record says.
    settings.Std30TLUseShiftsInsteadOfWorkingDays = true;
    EXPECT_EQ(Read(workingTime).ZeitmodusLiegezeit, TviewerCalcTimeMode::vctShift);
    settings.Std30TLalwaysIgnoreShifts = true;
    EXPECT_EQ(Read(workingTime).ZeitmodusLiegezeit, TviewerCalcTimeMode::vctCalendar);
    settings.Std30IgnoreTL = true;
    EXPECT_DOUBLE_EQ(Read(workingTime).TransportLiegezeit, 0);
}

TEST_F(FixedColumnTest, UnitsOfAProductionListRow) {
    struct Case {
        const char* unit;
        double transport;
        TviewerCalcTimeMode timeMode;
    };
    // The unit sets both the size of the amount and the time mode. Times are kept in days, so an
    // amount of 2 is Hours(2) for the units (1) and (3) but plain 2, two days, for (4) and (5).
    const Case cases[] = {
        {"(1)", Hours(2), TviewerCalcTimeMode::vctCalendar},
        {"(3)", Hours(2), TviewerCalcTimeMode::vctWorkingDays},
        {"(4)", 2, TviewerCalcTimeMode::vctWorkingDays},
        {"(5)", 2, TviewerCalcTimeMode::vctCalendar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const TviewerDataAG& operation =
            Read(ProductionListRow({{9, "(69)"}, {10, "2"}, {11, c.unit}}), productionListRow);

        EXPECT_NEAR(operation.TransportLiegezeit, c.transport, OneMillisecond);
        EXPECT_EQ(operation.ZeitmodusTransportzeit, c.timeMode);
    }
}

TEST_F(FixedColumnTest, AProductionListRowReadsItsShiftedColumns) {
    // The names up to Frei stand for columns 0 to 18, which are read by position; Art even occurs
    // twice among them. Kommentar is at index 19, the first column read by its name.
    const QStringList headlines =
        FieldsOf(QStringLiteral("ID#Art#Stamm#Auftrag#Res#tr#Menge#offen#Zeit#Art#Betrag#"
                                "Einheit#Start#Frueh#Pos#Schein#Prio#Nachfolger#Frei#"
                                "Kommentar#"));
    QStringList fields = ProductionListRow({{5, "600"},
                                            {8, "4200"},
                                            {9, "U"},
                                            {10, "1"},
                                            {11, "(1)"},
                                            {14, "20"},
                                            {16, "3"},
                                            {17, "AG2"}});
    // Inserted at the index of Kommentar in the head line, directly after the free list in column
    // 18.
    fields.insert(19, QStringLiteral("benannt"));

    const TviewerDataAG& operation = Read(fields, productionListRow, headlines);

    EXPECT_EQ(operation.Auftrag(), &order);
    EXPECT_EQ(operation.MainResource(), &machine);
    EXPECT_NEAR(operation.t_e, Seconds(3600), OneMillisecond);
    // One unit of (1) is an hour. It is kept because 3600 s lie within the 4200 s of setup and
    // processing.
    EXPECT_NEAR(operation.TimingExtras().Ueberlappung, Hours(1), OneMillisecond);
    EXPECT_EQ(operation.Positionsnr, u"00020");
    EXPECT_DOUBLE_EQ(operation.prioKennzahl, 3);
    EXPECT_EQ(operation.LinkKeys().nextPos, u"AG2");
    EXPECT_EQ(operation.Kommentar, u"benannt") << "the named columns begin at column 19";
}

TEST_F(FixedColumnTest, WhereTheEarliestStartIsTaken) {
    struct Case {
        bool ignoreAlways;
        bool ignore;
        TRessourceCapacityType capacity;
        bool taken;
    };
    // The first switch drops the earliest start whatever the resource, here even with limited
    // capacity. The second drops it for unlimited capacity and leaves it for limited and
    // volume-based resources.
    const Case cases[] = {
        {true, false, TRessourceCapacityType::rctLimitedCapacity, false},
        {false, false, TRessourceCapacityType::rctUnlimitedCapacity, true},
        {false, true, TRessourceCapacityType::rctLimitedCapacity, true},
        {false, true, TRessourceCapacityType::rctVolumeBased, true},
        {false, true, TRessourceCapacityType::rctUnlimitedCapacity, false},
    };
    for (const Case& c : cases) {
        // Both switches and the capacity are set in every round, as they would otherwise carry
        // over from the case before.
        settings.Std30IgnoreEarliestAGStartAlways = c.ignoreAlways;
        settings.Std30IgnoreEarliestAGStart = c.ignore;
        machine.capaType = c.capacity;
        // Midnight at the start of day 1, hence At(1, 0). When the column is not taken, the field
        // stays 0.
        const TviewerDataAG& operation = Read(StandardRecord({{12, "20240109000000"}}));

        EXPECT_DOUBLE_EQ(operation.TimingExtras().fruehesterStart, c.taken ? At(1, 0) : 0)
            << c.ignoreAlways << c.ignore << static_cast<int>(c.capacity);
    }
}

TEST_F(FixedColumnTest, APartlyDoneOperationEndsWhereTheWholeQuantityWould) {
    settings.Std30CalcBackwardOpenAmount = true;
    // 5 of 10 pieces are open and take 1800 s, so the whole quantity would take 3600 s. From the
    // start at 6:00 that gives an end at 7:00, and the open half is laid back from there to 6:30.
    // The start from the record is still found in readStarts.
    const TviewerDataAG& operation = Read(StandardRecord({{6, "5"}, {7, "1800"}}));

    EXPECT_NEAR(operation.StopSoll, At(0, 7), OneMillisecond);
    EXPECT_NEAR(operation.StartIst, At(0, 6, 30), OneMillisecond);
    EXPECT_NEAR(operation.t_e, Seconds(1800), OneMillisecond);
    EXPECT_NEAR(readStarts.Of(operation), At(0, 6), OneMillisecond) << "the start as read";
}

TEST_F(FixedColumnTest, AQuotationOperationStartsNowWithItsWholeQuantityOpen) {
    // Holds the current time at 9:00 on day 2, so that the start can be compared exactly. It has
    // to be in place before the record is read.
    FixedClock clock(At(2, 9));
    const TviewerOperationRecordReader reader(plan.data, plan.settings.config, {}, standard,
                                              dataFormatSettings(), readStarts);
    TviewerDataAG operation(plan.data.Arbeitsgaenge.get());

    // The x in the open quantity column would raise if it were converted. The open quantity comes
    // from the whole quantity of 10 instead, and the key is made from the order key A1 and the
    // operation's ID, not from AG1 in column 0.
    reader.ReadInfosFromStdArray(
        operation, TviewerRecordFields(StandardRecord({{6, "x"}}), dataFormatSettings()), true);

    EXPECT_DOUBLE_EQ(operation.offeneMenge, 10) << "the open quantity column is not read";
    EXPECT_DOUBLE_EQ(operation.StartIst, At(2, 9));
    EXPECT_EQ(operation.originalID, "A1_" + QString::number(operation.ID));
}

TEST_F(FixedColumnTest, TheFreeListIsReadAsNamedColumns) {
    // Switched on to show that an unknown name in the free list is dropped even with this setting.
    settings.Std30ProcessUnknownHeadlines = true;
    // Entries are separated by $ and split into name and value at the equals sign; a colour is
    // given as red, green and blue separated by blanks.
    const TviewerDataAG& operation = Read(
        StandardRecord({{17, "Kommentar=Achtung$Farbe=255 0 0$Unbekannt=1$groupID$fixiert=1"}}));

    EXPECT_EQ(operation.Kommentar, u"Achtung");
    EXPECT_EQ(operation.Seldom().SetColor, RGBToColor(255, 0, 0));
    EXPECT_TRUE(operation.Fixiert);
    EXPECT_THAT(operation.additionalProperty(), IsEmpty()) << "unknown names are ignored";
    EXPECT_TRUE(operation.LinkKeys().groupID.isEmpty()) << "an entry without \"=\" has no name";
}

TEST_F(FixedColumnTest, PostProcessing) {
    // Eighteen empty names cover the fixed columns 0 to 17, so that the named columns begin at
    // index 18.
    QStringList headlines(18);
    headlines << "Liegezeit"
              << "pufferzeit"
              << "Gesamtzeit"
              << "volumenbedarf"
              << "VolumenbedarfVerrechnen";
    const auto fields = [](const char* total, const char* divide) {
        QStringList record = StandardRecord({{4, "600"}, {7, "4200"}});
        // Each value goes in before the last field and so behind the one inserted before it, which
        // keeps the values in the order of the head line names above.
        for (const char* named : {"1200", "300", total, "2", divide})
            record.insert(record.size() - 1, QString::fromUtf8(named));
        return record;
    };

    const TviewerDataAG& plain = Read(fields("", ""), standard, headlines);
    EXPECT_DOUBLE_EQ(plain.t_e_total, plain.t_e) << "without total time, the processing time";
    EXPECT_NEAR(Read(fields("9000", ""), standard, headlines).t_e_total, Seconds(9000),
                OneMillisecond);
    // The processing time of 3600 s is divided by the volume of 2. The total time, which is not
    // given, follows the divided value.
    const TviewerDataAG& divided = Read(fields("", "1"), standard, headlines);
    EXPECT_NEAR(divided.t_e, Seconds(1800), OneMillisecond) << "per unit of volume";
    EXPECT_NEAR(divided.t_e_total, Seconds(1800), OneMillisecond);

    // Turned on last, because it would change the reads above. Setup and processing, 600 + 3600 s,
    // become the volume need in place of the 2 from the record. The operation then lasts 4200 s
    // plus lay time 1200 and buffer 300, with no setup of its own.
    settings.Std30CreateVolumeDemandFromAGtimes = true;
    const TviewerDataAG& volume = Read(fields("", ""), standard, headlines);
    EXPECT_NEAR(volume.TimingExtras().VolumeNeed, Seconds(4200), OneMillisecond);
    EXPECT_NEAR(volume.t_e, Seconds(4200 + 1200 + 300), OneMillisecond);
    EXPECT_DOUBLE_EQ(volume.t_r, 0);
}

TEST_F(FixedColumnTest, RecordsThatCannotBeReadRaise) {
    QStringList standardShort = StandardRecord();
    // Sixteen fields are the indexes 0 to 15. The message counts columns from 1, so the missing
    // index 16 is reported as Spalte 17; in the row cut to 17 fields it is likewise Spalte 18.
    standardShort = standardShort.mid(0, 16);
    QStringList rowShort = ProductionListRow();
    rowShort = rowShort.mid(0, 17);
    // The second character is the letter O, not a zero. The message must quote the text, so that
    // the faulty field can be found in the file.
    const QStringList badNumber = StandardRecord({{5, "1O"}});
    const QStringList badTimestamp = StandardRecord({{11, "2024-01-08"}});

    // Converted to std::string because HasSubstr works on standard strings, not on QString.
    const auto raised = [](auto read) { return RaisedMessage(read).toStdString(); };
    EXPECT_THAT(raised([&] { Read(standardShort); }), HasSubstr("Spalte 17"));
    EXPECT_THAT(raised([&] { Read(rowShort, productionListRow); }), HasSubstr("Spalte 18"));
    EXPECT_THAT(raised([&] { Read(badNumber); }), HasSubstr("1O"));
    EXPECT_THAT(raised([&] { Read(badTimestamp); }), Not(IsEmpty()));
}

} // namespace
