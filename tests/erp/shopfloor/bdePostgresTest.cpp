// The IVS source polled against a real database: the test program's PostgreSQL server, reached
// through ODBC as the program reaches SQL Server, while the test books on the shop floor.
#include "erp/postgresOdbc.h"
#include "erp/shopfloor/bdeThreads.h"
#include "erp/sql/odbcConnection.h"
#include "exchange/import/abassql/scratchServer.h"
#include "support/fixedClock.h"
#include "threadReports.h"

#include <gtest/gtest.h>

namespace {

// Connects to the scratch server whatever login the thread was configured with.
class ScratchConnector final : public TSqlConnector {
public:
    // Opens a new connection at each call, so the test's bookings and the thread's polls do not
    // share one.
    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        return std::make_unique<TOdbcConnection>(
            PostgresConnectionString(ScratchServer()->Login()),
            TOdbcTimeouts{.loginSeconds = 5, .querySeconds = 10});
    }
};

// Days with the time as fraction: .5 is noon, and 1.0 / 24 is one hour.
const TDateTime pollStart = 46000.5;

TEST(BDEpostgres, BookingsInsertedBetweenPollsArriveOnceAndALaggingTerminalIsNotMissed) {
    // Stops here without a server, before its login is asked for.
    ASSERT_TRUE(ScratchServer());
    ScratchConnector connector;
    auto setup = connector.Connect({});
    // The source reads by position and the poll selects *, so the order of these twelve columns
    // matters; the spare ones keep the others in place. The serial id records the order of
    // insertion.
    setup->Execute("CREATE TABLE bde_bookings (id serial PRIMARY KEY, op text, spare text, "
                   "res text, persnr text, persname text, booked timestamp, yield numeric(10,3), "
                   "scrap numeric(10,3), spare2 text, kind text, bookingid text)",
                   {});
    auto book = [&](const QString& id, const QString& person, const QString& kind,
                    TDateTime booked) {
        setup->Execute("INSERT INTO bde_bookings (op, res, persnr, persname, booked, yield, "
                       "scrap, kind, bookingid) VALUES (:op, 'M1', :persnr, 'Jörg Groß', "
                       ":booked, 1.5, 0, :kind, :id)",
                       {{"op", TSqlValue::Text("A1-10")},
                        {"persnr", TSqlValue::Text(person)},
                        {"booked", TSqlValue::DateTime(booked)},
                        {"kind", TSqlValue::Text(kind)},
                        {"id", TSqlValue::Text(id)}});
    };
    book("1", "P1", "R", pollStart - 1);
    book("2", "P1", "B", pollStart - 0.5);
    // Eleven days back, while maxPrevDays lets the first window reach ten.
    book("old", "P9", "B", pollStart - 11); // before the first window

    FixedClock clock(pollStart);
    ThreadReports reports;
    TviewerBDEmessageList messages(nullptr, nullptr);
    TviewerThreadBDE thread({.login = TOdbcLogin{},
                             .loginError = {},
                             .SQLstatement = "SELECT * FROM bde_bookings WHERE booked >= "
                                             "'%date' ORDER BY id",
                             .maxPrevDays = 10,
                             .intervalSeconds = 60,
                             .connector = &connector,
                             .clock = &clock},
                            0, false, messages, reports.Callback(), false);
    thread.start();
    // The first report comes before any poll, the second after the first poll.
    const TviewerThreadState first = reports.WaitFor(2);
    ASSERT_EQ(first.DBstate, TviewerDBConnectState::vdbConnected) << first.ErrorText.toStdString();
    EXPECT_EQ(first.ResultCount, 2);

    clock.Advance(1.0 / 24);
    book("3", "P1", "M", pollStart + 0.5 / 24);
    // The second window starts an hour before the last poll, so this stamp half an hour before it
    // is inside. A window starting at the last poll would leave it out.
    book("4", "P2", "B", pollStart - 0.5 / 24); // stamped before the last poll by a slow clock
    thread.PollNow();
    // Counts the whole list: the two bookings of the first poll and the two new ones.
    EXPECT_EQ(reports.WaitFor(3).ResultCount, 4);
    thread.Terminate();
    thread.wait();

    TviewerMessageGuard guard(messages.Lock());
    QStringList ids;
    for (const TviewerBDEmessage* message : messages)
        ids.append(message->BookingID);
    // The order is that of arrival: "4" follows "3" although its stamp is an hour earlier.
    EXPECT_EQ(ids, (QStringList{"1", "2", "3", "4"}));
    // The umlauts went out in the SQL text and came back through the driver, so a wrong encoding
    // either way shows here.
    EXPECT_EQ(messages[0]->persName, "Jörg Groß");
    EXPECT_EQ(messages[0]->Yield, 1.5);
    EXPECT_EQ(BDEflagsToText(messages[0]->Flags), "R");
    // The date has passed through a database timestamp, so just under a millisecond of difference
    // is allowed.
    EXPECT_NEAR(messages[1]->BookingDate, pollStart - 0.5, 1e-8);
}

} // namespace
