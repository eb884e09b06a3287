// Operating-data messages applied to a small plan, and the message file.
#include "session/shopfloor/bdeMessages.h"

#include "data/operation/dataOperation.h"
#include "data/process/dataProcess.h"
#include "data/resource/dataResource.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/codepage1252.h"
#include "support/planBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A TDateTime counts in days, so an hour is 1/24: six in the morning is day + 0.25.
const TDateTime day = 46000; // a Monday in 2025

// One order of three chained operations on M1, a second resource M2, and a requirement of the
// first operation covered by a purchase.
class BDEApply : public testing::Test {
protected:
    BDEApply() {
        // Ten open pieces at 0.01 each make up the 0.1 of t_e, so a booked quantity can be
        // followed through the times: 4 pieces booked leave 6 * 0.01 = 0.06.
        for (TviewerDataAG* operation : {&ag10, &ag20, &ag30}) {
            operation->t_e = 0.1;
            operation->t_r = 0.05;
            operation->Einzelzeit = 0.01;
            operation->offeneMenge = 10;
            Lay(*operation, day);
        }
        // ag10 has no predecessor while ag20 has a neighbour on both sides. The removal tests need
        // both positions: one to see a link end, the other to see it closed.
        plan.build.Chain(ag10, ag20);
        plan.build.Chain(ag20, ag30);
        plan.build.Supply(ag10, purchase);
    }

    // A message as a source delivers it; hours counts from the day's start.
    void Book(const QString& operation, const QString& flags, double hours,
              const QString& person = "P1", const QString& resource = "M1", double yield = 0) {
        // The booking just waits in the list until Apply() runs, so a test can have several worked
        // through together or look at the plan between two of them.
        auto message = std::make_unique<TviewerBDEmessage>();
        message->AGoriginalID = operation;
        message->ResourceOriginalID = resource;
        message->BookingDate = day + hours / 24;
        message->persNr = person;
        message->persName = "Name " + person;
        message->Yield = yield;
        message->Flags = BDEflagsFromText(flags);
        list.Add(std::move(message));
    }

    // Empties the list, skipped bookings included. What a later call must know, such as who is
    // still at work, therefore has to be kept at the operation.
    void Apply() { list.ProcessBDEmessages(plan.settings.config); }

    // The order of the members matters: the references below are bound to objects made by
    // plan.build, and the list takes the address of the plan's data, so plan must be built first
    // and destroyed last.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1});
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {&m1});
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    // Filled by the list's callback. An operation that leaves the plan is freed afterwards, so its
    // pointer may be counted here but not followed.
    QList<TviewerDataAG*> removedFromAllocation;
    // The tests that expect this callback set isInMBL on the operation first. Applying messages
    // must pass false for refresh.
    TviewerBDEmessageList list{&plan.data, [this](TviewerDataAG& operation, bool refresh) {
                                   EXPECT_FALSE(refresh);
                                   removedFromAllocation.append(&operation);
                               }};
};

// The list goes by booking date; bookings of one moment by their ID, as text, and two that are
// alike in both keep the order they came in.
TEST(BDEmessageOrder, ByDateThenByBookingIDAsText) {
    // Needs no plan and no callback, because adding, comparing and sorting look at the messages
    // alone.
    TviewerBDEmessageList list{nullptr, {}};
    const auto add = [&list](double hours, const char* id, const char* operation) {
        auto message = std::make_unique<TviewerBDEmessage>();
        message->BookingDate = day + hours / 24;
        message->BookingID = QString::fromLatin1(id);
        message->AGoriginalID = QString::fromLatin1(operation);
        list.Add(std::move(message));
    };
    // At nine o'clock the ID "10" comes before "2", since text compares '1' with '2' first. The
    // eight o'clock booking leads in spite of its higher ID, which gives b, c, a, d.
    add(9, "2", "a");
    add(8, "9", "b");
    add(9, "10", "c");
    add(9, "2", "d");
    // The later index compares as the earlier booking, which also shows that Add() appends and
    // leaves the sorting to SortByDate().
    EXPECT_LT(CompareBDEmessageByDate(list[1], list[0]), 0);
    EXPECT_EQ(CompareBDEmessageByDate(list[0], list[3]), 0);
    list.SortByDate();
    QStringList order;
    for (int i = 0; i < list.Count(); ++i)
        order << list[i]->AGoriginalID;
    EXPECT_EQ(order, QStringList({"b", "c", "a", "d"}));
}

TEST(BDEflags, LettersAndLabelsInTheirOrder) {
    // The result follows the flags' own order, not that of the text, and the letters x and q in
    // lower case are passed over without an error.
    EXPECT_EQ(BDEflagsToText(BDEflagsFromText(u"XMBxq")), "BMX");
    EXPECT_EQ(BDEflagsToText(BDEflagsFromText(u"b")), "");
    EXPECT_EQ(BDEflagLabels(BDEflagsFromText(u"MB")), "Bearbeiten, Menge");
    EXPECT_EQ(BDEflagLabels(BDEflagsFromText(u"RFSAX")),
              "Rüsten, Fertig, Unterbrochen, Abbruch, Alle unterbrochen");
}

TEST_F(BDEApply, SetupThenProcessKeepsTheStampDropsTheSetupAndListsThePersonOnce) {
    // The setup at six stamps the operation, and the processing at seven must not move that stamp.
    // Once processing begins no setup is left to plan, so t_r drops from 0.05 to 0.
    Book("A1-10", "R", 6);
    Book("A1-10", "B", 7);
    Apply();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_DOUBLE_EQ(ag10.TimingExtras().Angestempelt, day + 6.0 / 24);
    EXPECT_DOUBLE_EQ(ag10.StartIst, day + 6.0 / 24);
    EXPECT_EQ(ag10.t_r, 0);
    EXPECT_EQ(ag10.Seldom().angestempeltAktivList, QStringList{"P1"});
    EXPECT_EQ(ag10.Seldom().angestempeltPersnr, "P1");
    // The list has let go of both bookings by now; the operation keeps them as its own record.
    EXPECT_EQ(ag10.Seldom().BDEmeldungen.Count(), 2);
}

TEST_F(BDEApply, TheOperationRunsUntilTheLastPersonInterrupts) {
    Book("A1-10", "B", 6, "P1");
    Book("A1-10", "B", 6.5, "P2");
    Book("A1-10", "S", 8, "P1");
    Apply();
    // P1 has stopped but P2 is still at work, so the operation does not count as interrupted yet.
    EXPECT_EQ(ag10.Seldom().AngestempeltUnterbrochen, 0);
    EXPECT_EQ(ag10.Seldom().angestempeltAktivList, QStringList{"P2"});
    Book("A1-10", "S", 9, "P2");
    Apply();
    // The interruption takes the time of the last person's booking, day + 0.375, not that of P1 at
    // eight.
    EXPECT_DOUBLE_EQ(ag10.Seldom().AngestempeltUnterbrochen, day + 9.0 / 24);
    // A cancel clears the stamp and who made it.
    Book("A1-10", "A", 10, "P2");
    Apply();
    EXPECT_EQ(ag10.TimingExtras().Angestempelt, 0);
    EXPECT_EQ(ag10.Seldom().angestempeltPersnr, "");
}

TEST_F(BDEApply, AQuantityLeavingNothingOpenRemovesTheOperationAndHandsOnItsLinks) {
    // Makes the removal below report the operation to the callback.
    ag10.isInMBL = true;
    Book("A1-10", "M", 6, "P1", "M1", 4);
    Apply();
    EXPECT_DOUBLE_EQ(ag10.offeneMenge, 6);
    EXPECT_DOUBLE_EQ(ag10.t_e, 0.06);
    // A quantity stamps an operation that nobody had started, with the time of the quantity's
    // booking.
    EXPECT_DOUBLE_EQ(ag10.TimingExtras().Angestempelt, day + 6.0 / 24);

    // The remaining 6 pieces bring the open quantity to 0, which finishes the operation without an
    // F flag.
    Book("A1-10", "M", 7, "P1", "M1", 6);
    Book("A1-10", "B", 8); // the operation is gone by then: skipped
    Apply();
    EXPECT_EQ(plan.data.Arbeitsgaenge->GetItemByOrigID("A1-10"), nullptr);
    EXPECT_EQ(removedFromAllocation.size(), 1); // ag10, freed since
    // The requirement covered by the purchase moves to the successor; otherwise the plan would
    // lose it together with ag10.
    ASSERT_EQ(ag20.BedarfList.Count(), 1);
    EXPECT_EQ(ag20.predAGList().size(), 0);
    EXPECT_EQ(order.AGs().size(), 2);
    EXPECT_EQ(m1.AGs(), (QList<TviewerDataAG*>{&ag20, &ag30}));
    // Neither the last quantity nor the skipped booking may stamp the successor in place of the
    // operation that is gone.
    EXPECT_EQ(ag20.TimingExtras().Angestempelt, 0);
}

TEST_F(BDEApply, AFinishedBookingLinksThePredecessorToTheSuccessor) {
    // One booking finishes the operation; the next names an operation that has just left the plan,
    // and the third one that was never in it. Both are dropped without an error.
    Book("A1-20", "F", 6);
    Book("A1-20", "B", 7);
    Book("XX-99", "B", 7);
    Apply();
    EXPECT_EQ(plan.data.Arbeitsgaenge->GetItemByOrigID("A1-20"), nullptr);
    // With ag20 gone the chain closes from both ends: ag10 points forward to ag30 and ag30 back to
    // ag10.
    EXPECT_EQ(ag10.succAGList(), QList<TviewerDataAG*>{&ag30});
    EXPECT_EQ(ag30.predAGList(), QList<TviewerDataAG*>{&ag10});
    EXPECT_EQ(m1.AGs().size(), 2);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(BDEApply, ProcessingOnAnotherResourceMovesTheOperation) {
    ag20.isInMBL = true;
    Book("A1-20", "B", 6, "P1", "M2");
    Apply();
    EXPECT_EQ(ag20.MainResource(), &m2);
    EXPECT_TRUE(m2.AGs().contains(&ag20));
    EXPECT_FALSE(m1.AGs().contains(&ag20));
    // The move reports the operation too, although it stays in the plan, so this pointer is still
    // good.
    EXPECT_EQ(removedFromAllocation, QList<TviewerDataAG*>{&ag20});
    EXPECT_DOUBLE_EQ(ag20.TimingExtras().Angestempelt, day + 0.25);
    // Exported with the manual changes, so that the ERP learns where the work is done.
    EXPECT_TRUE(ag20.manualEdit);
    EXPECT_TRUE(ag20.Auftrag()->manualEdit);
    // A later booking naming no resource leaves it there and keeps the stamp.
    Book("A1-20", "B", 7, "P2", "");
    Apply();
    EXPECT_EQ(ag20.MainResource(), &m2);
    EXPECT_DOUBLE_EQ(ag20.TimingExtras().Angestempelt, day + 0.25);
}

// --- The message file ---------------------------------------------------------------------

class BDEFile : public testing::Test {
protected:
    // Binary mode keeps the bytes and line ends as given. Each call overwrites the one file in the
    // folder, and the file is closed on return, so that the reader finds it complete.
    QString Write(const QByteArray& bytes) {
        QFile file(dir.filePath("BDEmessages.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    TviewerBDEmessageList list{nullptr, nullptr};
};

TEST_F(BDEFile, ReadsDatedLinesWithAnOptionalBookingID) {
    // The fields are operation, resource, time, person, name, yield, scrap, flags and perhaps a
    // booking ID. The second line's time is all zeros and the third's is blank, so both are left
    // out and k3 becomes the second message.
    const QString name = Write("A1-10#M1#20250101063000#7#Jörg#4.5#0.5#BM\r\n"
                               "A1-20##00000000000000#7#Jörg#1#0#B#k1\r\n"
                               "A1-30##   #7#Jörg#1#0#B#k2\r\n"
                               "A1-40##20250101070000#8#Ute#0#0#F#k3\r\n");
    // The first switch chooses UTF-8 over code page 1252, the second whether unreadable text
    // raises an error.
    list.ReadFromFile(name, true, true);
    ASSERT_EQ(list.Count(), 2);
    const TviewerBDEmessage& first = *list[0];
    EXPECT_EQ(first.AGoriginalID, "A1-10");
    EXPECT_EQ(first.ResourceOriginalID, "M1");
    EXPECT_EQ(first.BookingDate, TimestampToDateTime("20250101063000"));
    EXPECT_EQ(first.persName, "Jörg");
    EXPECT_EQ(first.Yield, 4.5);
    EXPECT_EQ(first.Scrap, 0.5);
    EXPECT_EQ(BDEflagsToText(first.Flags), "BM");
    EXPECT_EQ(first.BookingID, "");
    EXPECT_EQ(list[1]->BookingID, "k3");
}

TEST_F(BDEFile, ALineThatCannotBeReadNamesItselfAndLeavesTheListAsItWas) {
    list.ReadFromFile(Write("A1-10##20250101063000#7#x#1#0#B\r\n"), true, true);
    ASSERT_EQ(list.Count(), 1);
    // A decimal comma, a line that ends after the name, and a month 13.
    for (const QByteArray& bad : {QByteArray("A1-10##20250101063000#7#x#1,5#0#B\r\n"),
                                  QByteArray("A1-10##20250101063000#7#x\r\n"),
                                  QByteArray("A1-10##20251301063000#7#x#1#0#B\r\n")}) {
        // The good first line must not reach the list either: a file is taken whole or not at all.
        const QString name = Write("A1-20##20250101063000#7#x#1#0#B\r\n" + bad);
        try {
            list.ReadFromFile(name, true, true);
            ADD_FAILURE() << bad.constData();
        } catch (const EConvertError& error) {
            // The text 2025130 occurs just in the line with month 13, so the check for the line
            // number covers the other two.
            if (!bad.contains("2025130")) {
                EXPECT_TRUE(error.Message().contains("Zeile 2")) << error.Message().toStdString();
            }
        }
        EXPECT_EQ(list[0]->AGoriginalID, "A1-10");
    }
}

TEST_F(BDEFile, TheCodePageDecidesHowNamesRead) {
    // In code page 1252 the ü is the single byte FC, which cannot occur in UTF-8.
    const QByteArray line = "A1##20250101063000#7#" + EncodeCp1252("Jürgen Groß") + "#1#0#B\r\n";
    const QString name = Write(line);
    list.ReadFromFile(name, false, true);
    EXPECT_EQ(list[0]->persName, "Jürgen Groß");
    // Read as UTF-8 the same bytes are no valid text: raised when asked, else no file.
    EXPECT_THROW(list.ReadFromFile(name, true, true), EViewerError);
    // Emptied first, so that the count of 0 shows that this read added nothing.
    list.Clear();
    list.ReadFromFile(name, true, false);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(BDEFile, SavedMessagesReadBackTheSame) {
    list.ReadFromFile(Write("A1-10#M1#20250101063000#7#Jörg#4.5#0.25#BM#id 1\r\n"), true, true);
    const QString saved = dir.filePath("BDEmessages.qmf");
    list.SaveToFile(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read as UTF-8 but saved in code page 1252: the ö comes out as the one byte F6. Numbers keep
    // the decimal point.
    EXPECT_EQ(file.readAll(), "A1-10#M1#20250101063000#7#J\xf6rg#4.5#0.25#BM#id 1\r\n");
}

} // namespace
