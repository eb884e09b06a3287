// Operation records, named columns: what each column sets, the re-timing and the fixes after
// the columns, user-defined columns in both modes, and records that do not match the head line.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/records/operationColumns.h"
#include "support/entityKeys.h"
#include "support/fixedClock.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <span>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Operation AG1 of order A1 on M1, whose planning group is the work centre G1: ten pieces all
// open, one hour of processing without setup, laid from Monday 06:00. M2 is another machine.
struct ColumnPlan : OperationPlan {
    // The expected values below are reckoned from these numbers. The operation runs from 06:00 to
    // 07:00, so its 3600 seconds spread over ten pieces make 360 seconds a piece.
    ColumnPlan() {
        operation.upperResource = &group;
        operation.menge = operation.offeneMenge = 10;
        operation.t_e = Hours(1);
        Lay(operation, At(0, 6));
    }

    // Reads the record under the head line, both written as in an exchange file.
    void Read(const QString& head, const QString& line,
              TviewerNamedColumnRead how = {.firstRead = true},
              TviewerOperationColumnOptions options = {}) {
        // A new reader is built for each call, with the head line and settings of that moment.
        // Tests can therefore change a setting or the columns between two reads of the same
        // operation.
        const TviewerOperationColumnReader reader(plan.data, plan.settings.config, FieldsOf(head),
                                                  options);
        const QStringList fields = FieldsOf(line);
        reader.ReadInfosFromCArray(operation, TviewerRecordFields(fields, dataFormatSettings(), 1),
                                   how);
    }

    TviewerDataRessource& group = plan.build.Resource(QStringLiteral("G1"));
    TviewerDataRessource& other = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAG& operation = plan.build.Operation(QStringLiteral("AG1"), order, {&machine});
};

// Turns a duration in days into seconds, rounded to thousandths so that floating-point noise does
// not reach the text: 1/24 day gives "3600". QString::number writes six significant digits by
// default, so expected values must not need more.
QString SecondsText(double days) {
    return QString::number(std::nearbyint(days * SecsPerDay * 1000) / 1000);
}

// A negative duration stands for none.
QString DurationText(double days) {
    // Keeps "no duration" apart from a duration of zero, which SecondsText would write as "0".
    return days < 0 ? QStringLiteral("none") : SecondsText(days);
}

// Gives hour and minute only, so the expected clock times say nothing about the day or the
// seconds.
QString ClockText(TDateTime instant) {
    return FormatDateTime(QStringLiteral("hh:nn"), instant);
}

using Field = QString (*)(const TviewerDataAG&);

// One row of the table: the column and its text, the function that reads the result back, and the
// text it must give. Field is a plain function pointer, so the lambdas below cannot capture
// anything.
struct ColumnCase {
    const char* column;
    const char* text;
    Field field;
    const char* expected;
};

const Field waiting = [](const TviewerDataAG& ag) {
    return SecondsText(ag.TimingExtras().Wartezeit);
};
const Field setup = [](const TviewerDataAG& ag) { return SecondsText(ag.t_r); };
const Field processing = [](const TviewerDataAG& ag) { return SecondsText(ag.t_e); };
// The end follows the processing time: 7200 seconds from 06:00 give 08:00, and half of the
// original hour gives 06:30.
const Field end = [](const TviewerDataAG& ag) { return ClockText(ag.resultEndTime); };
const Field targetEnd = [](const TviewerDataAG& ag) { return ClockText(ag.StopSoll); };
const Field start = [](const TviewerDataAG& ag) { return ClockText(ag.StartIst); };
// The time per piece is recalculated from an overriding total: 7200 seconds over ten pieces are
// 720.
const Field timePerPiece = [](const TviewerDataAG& ag) { return SecondsText(ag.Einzelzeit); };
// A transfer quantity becomes a duration: 2 pieces at 360 seconds give 720. A negative quantity
// means no overlap.
const Field overlap = [](const TviewerDataAG& ag) {
    return DurationText(ag.TimingExtras().Ueberlappung);
};
// A text that is no number gives -1 in this column and does not raise, unlike the columns tested
// at the end.
const Field buffer = [](const TviewerDataAG& ag) {
    return QString::number(ag.Seldom().PurchaseBufferTime);
};
// The keys are joined in list order, so "M1 M2" also checks that a second resource is placed
// behind the first.
const Field resources = [](const TviewerDataAG& ag) {
    return JoinedOriginalIDs(ag.RessourceMaschine());
};
// Dereferences the upper resource, which ColumnPlan sets to G1. An unknown key in the record
// leaves it at G1.
const Field upper = [](const TviewerDataAG& ag) { return ag.upperResource->originalID; };
const Field further = [](const TviewerDataAG& ag) {
    return JoinedOriginalIDs(ag.FurtherUpperResources());
};
const Field rule = [](const TviewerDataAG& ag) {
    return QString::number(static_cast<int>(ag.allowChangeResource));
};
const Field doDelete = [](const TviewerDataAG& ag) { return QString::number(ag.doDelete); };
const Field writeBack = [](const TviewerDataAG& ag) { return QString::number(ag.allowWriteBack); };
const Field successor = [](const TviewerDataAG& ag) { return ag.Seldom().succAGoverwrite; };
const Field coupling = [](const TviewerDataAG& ag) { return ag.Seldom().Kupplungsnr; };
// A plain group number is prefixed with the machine's key, so 7 becomes "M1_7". A value that
// already holds an underscore, such as "A_1", is kept, and 0 means no group.
const Field group = [](const TviewerDataAG& ag) { return ag.LinkKeys().groupID; };
// Written in hexadecimal. Red is the lowest byte, so "0 0 255" gives ff0000. A colour with too few
// parts gives 1fffffff here instead of raising.
const Field colour = [](const TviewerDataAG& ag) {
    return QString::number(ag.Seldom().SetColor, 16);
};
const Field latest = [](const TviewerDataAG& ag) {
    return DurationText(ag.Seldom().NachfolgerSpaetestens);
};
// The order's milestone list can be null, so it is tested before the lookup. The result is "1" or
// "0".
const Field milestone = [](const TviewerDataAG& ag) {
    return QString::number(ag.Auftrag()->milestoneAGs && ag.Auftrag()->milestoneAGs->contains(&ag));
};
// Shows both package references and the member count. It dereferences the two pointers unchecked,
// so it suits only rows that put the operation into a package.
const Field packages = [](const TviewerDataAG& ag) {
    return ag.Paket()->originalID + u' ' + ag.dataPaket()->originalID + u' ' +
           QString::number(ag.Paket()->members().size());
};
const Field confirmedOrder = [](const TviewerDataAG& ag) {
    return QString::number(ag.Auftrag()->istAngestempelt);
};
// Two columns, OASIS_Rang and ResReihenfolge, write to this one member.
const Field prioPosition = [](const TviewerDataAG& ag) {
    return QString::number(ag.TimingExtras().RessourceOrderPrio);
};

TEST(OperationColumns, EachColumnSetsItsField) {
    // Some columns appear several times, because one value changes several members or because an
    // edge value is ignored. KorridorEnde at 10:00 stretches the hour from 06:00 to 14400 seconds,
    // whereas 06:30 would leave only 1800 and so the 3600 stay. Nutzen 2 halves the hour; 0 and 1
    // leave it alone.
    const ColumnCase cases[] = {
        {"wartezeit", "90", waiting, "90"},
        {"t_r_optimiert", "90.5", setup, "90"}, // halves to even
        {"BearbeitungszeitUeberschreibend", "7200.5", processing, "7200.5"},
        {"BearbeitungszeitUeberschreibend", "7200", end, "08:00"},
        {"BearbeitungszeitUeberschreibend", "7200", timePerPiece, "720"},
        {"Nutzen", "2", processing, "1800"},
        {"Nutzen", "2", end, "06:30"},
        {"Nutzen", "1", processing, "3600"},
        {"Nutzen", "0", processing, "3600"},
        {"ZeitErststueckkontrolle", "60", setup, "0"}, // no setup: no inspection
        {"KorridorEnde", "20240108100000", processing, "14400"},
        {"KorridorEnde", "20240108100000", targetEnd, "10:00"},
        {"KorridorEnde", "20240108063000", processing, "3600"}, // never shorter
        {"angestempelt", "20240108080000", start, "08:00"},
        {"angestempelt", "20240108080000", end, "09:00"},
        {"angestempelt", "20240108080000", confirmedOrder, "1"},
        {"angestempeltRessource", "M2", resources, "M2"},
        {"angestempeltZweiteRessource", "M2", resources, "M1 M2"},
        {"angestempeltRessource", "M9", resources, "M1"},
        {"ZweiteRessource", "M2", resources, "M1 M2"},
        {"ZweiteRessource", "G1", resources, "M1"}, // the planning group
        {"ZweiteRessource", "M1", resources, "M1"}, // listed already
        {"ZweiteRessource", "(0,0,0)", resources, "M1"},
        {"PlanMgr", "M2", upper, "M2"},
        {"PlanMgr", "M9", upper, "G1"},
        {"PlanMgr2", "M2", further, "M2"},
        {"PlanMgr2", "(0,0,0)", further, ""},
        {"keinMaschinenwechsel", "2", rule, "2"},
        {"OASIS_Rang", "1.5", prioPosition, "1.5"},
        {"ResReihenfolge", "2.5", prioPosition, "2.5"},
        {"Planungsrelevant", "0", doDelete, "1"},
        {"Planungsrelevant", "", doDelete, "0"},
        {"einplanen", "0", writeBack, "0"},
        {"NachfolgerUeberschreibend", "(0,0,0)", successor, ""},
        {"NachfolgerUeberschreibend", "AG7", successor, "AG7"},
        {"Kopplungsnr", "0", coupling, ""},
        {"NachfolgerSpaetestens", "-1", latest, "none"},
        {"NachfolgerSpaetestens", "3600", latest, "3600"},
        {"groupID", "7", group, "M1_7"},
        {"groupID", "A_1", group, "A_1"},
        {"groupID", "0", group, ""},
        {"Farbe", "255 0", colour, "1fffffff"},
        {"Farbe", "0 0 255", colour, "ff0000"},
        {"PufferzeitStattBestellung", "3", buffer, "3"},
        {"PufferzeitStattBestellung", "x", buffer, "-1"},
        {"Uebergabemenge", "2", overlap, "720"},
        {"Uebergabemenge", "-2", overlap, "none"},
        {"istMeilenstein", "1", milestone, "1"},
        {"paketID", "P1", packages, "P1 P1 1"},
        {"", "1", doDelete, "0"}, // a column without name is not read
    };
    // Each row gets its own plan, since a column can change times, resources and the order, which
    // would shift the results of later rows.
    for (const ColumnCase& c : cases) {
        ColumnPlan p;
        p.Read(QStringLiteral("ID#") + c.column + u'#', QStringLiteral("AG1#") + c.text + u'#');

        EXPECT_EQ(c.field(p.operation).toStdString(), c.expected) << c.column << " " << c.text;
    }
}

TEST(OperationColumns, TheSharedAlternativeResourcesAreReferredTo) {
    ColumnPlan p;
    // An empty shared list is enough, as the test is about the reference and not the alternatives
    // in it.
    TviewerDataAltResListStandAlone& shared = p.plan.build.SharedAltRes(QStringLiteral("L1"), {});

    p.Read(QStringLiteral("AlternativeRessourcen#"), QStringLiteral("L1#"));

    // The address is compared: the operation points at the shared list itself. The list in turn
    // records the operation as its user, and the change rule switches to the list without a column
    // of its own.
    EXPECT_EQ(p.operation.alternativeRes(), &shared.AltResList);
    EXPECT_THAT(shared.AltResList.usedbyAGList(), ElementsAre(&p.operation));
    EXPECT_EQ(p.operation.allowChangeResource, TviewerChangeResource::vcrAltResList);
}

TEST(OperationColumns, AChangeRuleThatIsNoRuleIsRefusedWithAWarning) {
    ColumnPlan p;
    WarningCapture warnings;

    p.Read(QStringLiteral("keinMaschinenwechsel#"), QStringLiteral("6#"));

    // The value 6 does not reach the operation, and allowChangeSetByData stays false, so the rule
    // does not count as given by the data. The warning names operation, column and value.
    EXPECT_EQ(p.operation.allowChangeResource, TviewerChangeResource::vcrRelatedResources);
    EXPECT_FALSE(p.operation.allowChangeSetByData);
    EXPECT_TRUE(
        warnings.OneWarning(TviewerLogComponent::vlcImport, {"AG1", "keinMaschinenwechsel", "6"}));
}

TEST(OperationColumns, AnInterruptedConfirmationKeepsTheStartReadBefore) {
    // Set before the read, because "1" under abgestempelt is replaced by the current time, here
    // 09:00.
    FixedClock clock(At(0, 9));
    ColumnPlan p;

    p.Read(QStringLiteral("angestempelt#abgestempelt#"), QStringLiteral("20240108080000#1#"));

    // Confirmed alone, the operation would start at 08:00, as the table above shows. With the
    // interruption it keeps 06:00 to 07:00, and the confirmation is kept only as an instant of its
    // own.
    EXPECT_DOUBLE_EQ(p.operation.StartIst, At(0, 6));
    EXPECT_NEAR(p.operation.resultEndTime, At(0, 7), OneMillisecond);
    EXPECT_DOUBLE_EQ(p.operation.TimingExtras().Angestempelt, At(0, 8));
    EXPECT_DOUBLE_EQ(p.operation.Seldom().AngestempeltUnterbrochen, At(0, 9))
        << "\"1\": interrupted now";
}

TEST(OperationColumns, ATransferQuantityOfZeroOverlapsOnlyWhenTheSettingsAllowIt) {
    // The same 0 is read under both settings. A negative overlap stands for none, so it is
    // expected exactly when the setting forbids the zero quantity.
    for (const bool allowed : {false, true}) {
        ColumnPlan p;
        p.settings.simAllowSendAheadQty0 = allowed;

        p.Read(QStringLiteral("Uebergabemenge#"), QStringLiteral("0#"));

        EXPECT_EQ(p.operation.TimingExtras().Ueberlappung < 0, !allowed) << allowed;
    }
}

TEST(OperationColumns, PackagesReadSeparatelyAreLookedUpAndNeverMade) {
    ColumnPlan p;
    // The only package in the plan. In the table above, where packages are not read separately,
    // the same column creates P1 by itself.
    const TviewerDataPaket& known = p.plan.build.Package(QStringLiteral("P1"), {});

    p.Read(QStringLiteral("paketID#"), QStringLiteral("P2#"), {.firstRead = true},
           {.PaketsReadSeparat = true});
    // P2 is unknown, so the operation stays without a package. The count at the end shows that
    // none was made for it.
    EXPECT_EQ(p.operation.Paket(), nullptr);
    p.Read(QStringLiteral("paketID#"), QStringLiteral("P1#"), {.firstRead = true},
           {.PaketsReadSeparat = true});

    EXPECT_EQ(p.operation.Paket(), &known);
    EXPECT_EQ(p.plan.data.Pakete->Count(), 1);
}

TEST(OperationColumns, UnknownColumnsBecomeUserDefinedPropertiesOverwrittenInUpdateMode) {
    // Kommentar is a column the reader knows, so its value "k" must not turn up among the
    // user-defined ones.
    const QString head = QStringLiteral("ID#Z1#Kommentar#Z2#");
    ColumnPlan p;
    p.Read(head, QStringLiteral("AG1#a#k#b#"));
    EXPECT_THAT(p.operation.additionalProperty(), IsEmpty()) << "not without the setting";

    // The same record is read again with the setting on, now declaring the names Z1 and Z2 and
    // storing their values in the same order.
    p.settings.Std30ProcessUnknownHeadlines = true;
    p.Read(head, QStringLiteral("AG1#a#k#b#"));
    EXPECT_THAT(p.plan.data.Arbeitsgaenge->additionalPropertyName, ElementsAre("Z1", "Z2"))
        << "the first read declares them; \"ID\" is the key";
    EXPECT_THAT(p.operation.additionalProperty(), ElementsAre("a", "b"));

    // Update mode replaces the values by position, so a and b become c and d and the number of
    // values stays at two.
    p.Read(head, QStringLiteral("AG1#c#k#d#"), {.updateMode = true});
    EXPECT_THAT(p.operation.additionalProperty(), ElementsAre("c", "d"));
    // With neither mode set, e and f are added behind c and d. The operation then holds four
    // values for two names.
    p.Read(head, QStringLiteral("AG1#e#k#f#"), {});
    EXPECT_THAT(p.operation.additionalProperty(), ElementsAre("c", "d", "e", "f"))
        << "outside update mode values are appended";
}

TEST(OperationColumns, OnlyTheColumnsOfBothHeadLineAndRecordAreRead) {
    ColumnPlan p;

    // One field under three column names: only the comment is read, and the missing einplanen is
    // not treated as an empty or zero value.
    p.Read(QStringLiteral("Kommentar#einplanen#fixiert#"), QStringLiteral("kurz"));
    EXPECT_EQ(p.operation.Kommentar, u"kurz");
    EXPECT_TRUE(p.operation.allowWriteBack) << "a column the record lacks is not read";

    // Now the record is longer than the head line. Unlike customer and item records, a length
    // mismatch does not discard the named columns; those present on both sides are still read.
    p.Read(QStringLiteral("Kommentar#"), QStringLiteral("lang#1#x#"));
    EXPECT_EQ(p.operation.Kommentar, u"lang");
    EXPECT_FALSE(p.operation.Fixiert) << "columns beyond the head line have no name";
}

TEST(OperationColumns, ANumberColumnThatDoesNotConvertRaises) {
    const std::pair<const char*, const char*> cases[] = {
        {"wartezeit", "1.5"}, // whole seconds
        {"volumenbedarf", "viel"},
        {"angestempelt", "2024010808h000"},
        {"Farbe", "rot gruen blau"},
    };
    // Each pair gets its own plan, so a read broken off halfway cannot affect the next.
    // RaisedMessage gives an empty text when nothing was raised, which is what fails the test.
    for (const auto& [column, text] : cases) {
        ColumnPlan p;
        const QString raised = RaisedMessage(
            [&] { p.Read(QString::fromUtf8(column) + u'#', QString::fromUtf8(text) + u'#'); });
        EXPECT_FALSE(raised.isEmpty()) << column;
    }
}

} // namespace
