// Alternative-resource records: combinations with and without owner operation, and the
// alternatives per item operation of the STAMMFLALT file.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/altResRecords.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each test passes one '#'-separated line through FieldsOf into the record reader and compares the
// alternative's resources by address with the references held here. Derived fixtures reuse the
// same plan for whole files.
class AltResRecordTest : public ::testing::Test {
protected:
    // Reads one record into a fresh alternative. The main resource is passed in as m2 and not
    // looked up from the line, so the lines given here must name M2 in their second field. A null
    // owner stands for a list that belongs to no operation.
    TviewerDataAltRes Read(const QString& line, const TviewerDataAG* owner) {
        const QStringList fields = FieldsOf(line);
        TviewerDataAltRes altRes;
        ReadFromStdArray(altRes, TviewerRecordFields(fields, dataFormatSettings(), 1), &m2,
                         *plan.data.Ressourcen, owner, plan.settings.config);
        return altRes;
    }

    // Must stay declared before the four references: members are initialised in declaration order,
    // and each reference is bound to a resource built through plan.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataRessource& t1 = plan.build.Resource(QStringLiteral("T1"));
    TviewerDataRessource& t2 = plan.build.Resource(QStringLiteral("T2"));
};

TEST_F(AltResRecordTest, WithoutOwnerTheTimesNotGivenKeepTheOperationsOwn) {
    // After the list and resource keys come priority, setup, processing, manual flag, Nutzen and a
    // further resource. The times are written in seconds, so 60 becomes 60 * OneSecond.
    const TviewerDataAltRes given = Read(QStringLiteral("L1#M2#1.5#60#120#1#2#T1#"), nullptr);
    EXPECT_THAT(given.Resources, ElementsAre(&m2, &t1));
    EXPECT_DOUBLE_EQ(given.prioDiff, 1.5);
    EXPECT_DOUBLE_EQ(given.t_r, 60 * OneSecond);
    EXPECT_DOUBLE_EQ(given.t_e, 120 * OneSecond);
    EXPECT_TRUE(given.manualOnly);
    EXPECT_DOUBLE_EQ(given.Nutzen, 2);

    const TviewerDataAltRes bare = Read(QStringLiteral("L1#M2#"), nullptr);
    EXPECT_THAT(bare.Resources, ElementsAre(&m2));
    // -1 marks a time the record does not give, which keeps it apart from a real time of 0.
    EXPECT_DOUBLE_EQ(bare.t_r, -1);
    EXPECT_DOUBLE_EQ(bare.t_e, -1);
    EXPECT_FALSE(bare.manualOnly);
    EXPECT_DOUBLE_EQ(bare.Nutzen, 1);
    // An unknown further resource is dropped and leaves no null entry in the list.
    EXPECT_THAT(Read(QStringLiteral("L1#M2######unbekannt#"), nullptr).Resources, ElementsAre(&m2));
}

TEST_F(AltResRecordTest, WithOwnerItsFurtherResourcesFollowAndItsTimesStandIn) {
    // The record's M2 replaces the owner's first resource, M1, while T1 and T2 keep their places
    // behind it.
    TviewerDataAG& owner = plan.build.Operation(
        QStringLiteral("AG1"), plan.build.Order(QStringLiteral("A1")), {&m1, &t1, &t2});
    owner.t_r = 0.1;
    owner.t_e = -0.2;

    const TviewerDataAltRes one = Read(QStringLiteral("AG1#M2#"), &owner);
    EXPECT_THAT(one.Resources, ElementsAre(&m2, &t1, &t2));
    EXPECT_DOUBLE_EQ(one.t_r, 0.1);
    EXPECT_DOUBLE_EQ(one.t_e, 0) << "a negative processing time becomes 0";
    // T1 is also the owner's second resource, so the result has to match the one above: T1 is not
    // listed twice and T2 is not lost.
    EXPECT_THAT(Read(QStringLiteral("AG1#M2######T1#"), &owner).Resources,
                ElementsAre(&m2, &t1, &t2))
        << "the record's second resource takes the place of the owner's second";
}

TEST_F(AltResRecordTest, AnAlternativeWithoutTimesGetsAMinuteOfSetupWhenTheSettingsSaySo) {
    TviewerDataAG& owner =
        plan.build.Operation(QStringLiteral("AG1"), plan.build.Order(QStringLiteral("A1")), {&m1});
    // Both times are given as 0 here, not left out, so the owner's times do not stand in.
    EXPECT_DOUBLE_EQ(Read(QStringLiteral("AG1#M2##0#0#"), &owner).t_r, 0);
    // Read passes the settings on with each call, so the change applies from the next record on.
    plan.settings.config.Std30AGDeleteType = TviewerAGDeleteType::vadSetMinute;
    EXPECT_DOUBLE_EQ(Read(QStringLiteral("AG1#M2##0#0#"), &owner).t_r, 60 * OneSecond);
    EXPECT_DOUBLE_EQ(Read(QStringLiteral("L1#M2##0#0#"), nullptr).t_r, 0) << "only with owner";
}

// Adds what the lines of the file refer to: two operation masters and two items. The resources
// come from the base fixture.
class ItemOperationAltResTest : public AltResRecordTest {
protected:
    ItemOperationAltResTest() {
        for (const char* key : {"OP1", "OP2"}) {
            auto master = std::make_unique<TviewerDataGenericKurzname>(plan.data.StammAGs.get());
            // The key is set before the move, because master is null once the list has taken it
            // over.
            master->originalID = QString::fromUtf8(key);
            plan.data.StammAGs->AppendUnsorted(std::move(master));
        }
        plan.build.Item(QStringLiteral("I1"));
        plan.build.Item(QStringLiteral("I2"));
    }

    // Reads the lines as the STAMMFLALT file of the data folder under the name "STAMMFLALT.T".
    bool ReadFile(const QByteArray& lines,
                  const QString& askedName = QStringLiteral("STAMMFLALT.T")) {
        // The file is written under this one name whatever askedName says, and before the folder
        // is listed. That lets a test ask for a name that differs from the one on disk.
        folder.WriteFile(QStringLiteral("STAMMFLALT.T"), lines);
        return ReadFromFile(list, TFolderListing(folder.Path()), askedName, *plan.data.StammAGs,
                            *plan.data.Artikel, *plan.data.Ressourcen);
    }

    TempFolder folder;
    TviewerDataArtikelAGaltResList list;
};

TEST_F(ItemOperationAltResTest, LinesGiveOneAlternativePerResourceOfAnItemOperation) {
    // The fields are item, operation, resource, setup, processing and priority after a leading
    // one. The lines are out of order on purpose, and the blank one is passed over.
    EXPECT_TRUE(ReadFile("x#I2#OP1#M1#60#30#\n"
                         "x#I1#OP2#M2###2.5#\n"
                         "\n"
                         "x#I1#OP1#M1#60##\n"
                         "x#I1#OP1#M1#99#99#\n"
                         "x#I1#OP1#M2#1##\n"));

    ASSERT_EQ(list.Count(), 3);
    // OP1 with I1 comes first although its lines stand last. Of its two M1 lines the first wins,
    // so setup is 60 seconds and not 99.
    const TviewerDataArtikelAGaltRes& first = *list[0];
    EXPECT_EQ(first.AG->originalID, u"OP1");
    EXPECT_EQ(first.Artikel->originalID, u"I1");
    ASSERT_EQ(first.altResList.Count(), 2) << "M1 only once";
    EXPECT_THAT(first.altResList[0]->Resources, ElementsAre(&m1));
    EXPECT_DOUBLE_EQ(first.altResList[0]->t_r, 60 * OneSecond);
    // An empty time counts as 0 here, whereas a record without owner gives -1 for a time left out.
    EXPECT_DOUBLE_EQ(first.altResList[0]->t_e, 0);
    EXPECT_THAT(first.altResList[1]->Resources, ElementsAre(&m2));
    EXPECT_EQ(list.GetItemByArticleAGid(QStringLiteral("OP1"), QStringLiteral("I2")), list[1])
        << "in order of operation, then item";
    const TviewerDataAltRes& withPriority = *list[2]->altResList[0];
    EXPECT_DOUBLE_EQ(withPriority.prioDiff, 2.5);
}

TEST_F(ItemOperationAltResTest, LinesThatNameNothingAreSkipped) {
    WarningCapture warnings;
    // Each line fails at one key: empty, the null key (0,0,0), or unknown as resource, item or
    // operation. The last ends before its resource, yet is skipped because its operation key is
    // already null.
    EXPECT_TRUE(ReadFile("x#I1##M1#1#1#\n"
                         "x#I1#(0,0,0)#M1#1#1#\n"
                         "x#I1#OP1#unbekannt#1#1#\n"
                         "x#unbekannt#OP1#M1#1#1#\n"
                         "x#I1#unbekannt#M1#1#1#\n"
                         "x#I1#(0,0,0)#\n"));

    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(warnings.list.Count(), 0);
}

TEST_F(ItemOperationAltResTest, TheFileIsFoundInTheDataFolderWhateverTheLetterCase) {
    EXPECT_TRUE(ReadFile("x#I1#OP1#M1#1#1#\n", QStringLiteral("stammflalt.t")));
    EXPECT_EQ(list.Count(), 1);
    // The folder still holds only STAMMFLALT.T, so a name with another ending is not found and the
    // result is false.
    EXPECT_FALSE(ReadFile("", QStringLiteral("STAMMFLALT.U")));
}

TEST_F(ItemOperationAltResTest, BadLinesRaiseAndLinesNotInUtf8AreReadAfterAWarning) {
    WarningCapture warnings;
    // The byte E4 followed by '#' is not valid UTF-8. The line is still read, but its item key
    // matches neither I1 nor I2, so it adds nothing.
    EXPECT_TRUE(ReadFile("x#I\xE4#OP1#M1#1#1#\n"));
    EXPECT_EQ(list.Count(), 0) << "the key names no item";
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"STAMMFLALT.T: Zeile 1 enthält Zeichen, die kein UTF-8"}));

    EXPECT_FALSE(RaisedMessage([&] { ReadFile("x#I1#OP1#M1#eins#1#\n"); }).isEmpty());
    // All keys are known here, but the line ends before its times. That raises, unlike the short
    // line with a null operation key, which is skipped.
    EXPECT_FALSE(RaisedMessage([&] { ReadFile("x#I1#OP1#M1#\n"); }).isEmpty());
}

} // namespace
