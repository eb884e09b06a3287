// The shop-floor lights and message windows offscreen; they leave pictures of themselves.
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "ui/shopfloor/messageWindows.h"
#include "ui/shopfloor/shopFloorLights.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Creates the output folder if needed, since save() creates no directories and returns false when
// it can't write. That failure is reported by EXPECT_TRUE, so the caller still runs its later
// checks. The picture is only written, not compared with a stored one.
void Picture(QWidget& widget, const QString& name) {
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(widget.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/") + name));
}

// Builds a message the caller owns. BookingID is derived from the operation, so two messages for
// "A1-10" both carry "b-A1-10" and can't be told apart by it. The flag letters go through
// BDEflagsFromText; "BM", for instance, is later expected as "Bearbeiten, Menge".
std::unique_ptr<TviewerBDEmessage> Message(const QString& operation, const QString& flags,
                                           const QString& resource = QString()) {
    auto message = std::make_unique<TviewerBDEmessage>();
    message->AGoriginalID = operation;
    message->ResourceOriginalID = resource;
    message->BookingDate = 46000.25;
    message->BookingID = "b-" + operation;
    message->persNr = "7";
    message->persName = "Jörg";
    message->Yield = 12.5;
    message->Flags = BDEflagsFromText(flags);
    return message;
}

// Reads column 0 only, as a sample for the row. A row whose foreground was never set yields the
// default brush's black, so comparing it with red still works.
QColor RowColor(QTreeWidget& list, int row) {
    return list.topLevelItem(row)->foreground(0).color();
}

class ShopFloorWindows : public testing::Test {
protected:
    // The members below are already initialised when this body runs, so the operation and the
    // resource exist before the messages that name them are added.
    ShopFloorWindows() {
        ag10.name = "Drehen";
        m1.Nummer = "100";
        m1.name = "Drehmaschine";
        messages.Add(Message("A1-10", "BM", "M1"));
        // The fixture builds no operation "XX-99". This is the message whose row is expected in
        // red and which remains alone off the list once the box is ticked.
        messages.Add(Message("XX-99", "S"));
        messages.Add(Message("A1-10", "F"));
    }

    // Must stay the first member: the references below point to objects made through plan.build,
    // and messages takes the address of plan.data. Destruction runs in reverse, so messages goes
    // before the plan.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerBDEmessageList messages{&plan.data, nullptr};
};

TEST_F(ShopFloorWindows, TheCollectedMessagesShowAllOrOnlyThoseFound) {
    Tviewer_listBDEmessages window;
    window.SetMessages(messages, 2);
    window.show();
    QTreeWidget& list = window.ListBDE();
    // ASSERT stops the test here on a wrong count, because topLevelItem() returns null for a
    // missing row and the lines below dereference it.
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(4), "Drehen");
    EXPECT_EQ(list.topLevelItem(0)->text(6), "100");
    EXPECT_EQ(list.topLevelItem(0)->text(8), "Bearbeiten, Menge");
    EXPECT_EQ(list.topLevelItem(0)->text(9), "12,50");
    EXPECT_EQ(RowColor(list, 1), QColor(Qt::red));
    EXPECT_NE(RowColor(list, 0), QColor(Qt::red));
    EXPECT_EQ(list.columnWidth(3), 100);
    // isVisible() is true only if the window itself is shown, so this check has to follow show().
    EXPECT_TRUE(window.CheckShowNil().isVisible());
    Picture(window, "bdeMessages.png");

    // Ticking the box refills the list at once: three rows become two, and the third message,
    // again for A1-10, moves up to row 1.
    window.CheckShowNil().setChecked(true);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(0), "2");
    EXPECT_EQ(list.topLevelItem(1)->text(3), "A1-10");
    // Hiding empties the list, so item pointers taken earlier must not be used afterwards.
    window.hide();
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(ShopFloorWindows, AnOperationsBookingsShowNoOperationColumnsAndNoRedRow) {
    TviewerOwnedList<TviewerDataBDE> bookings;
    auto booking = std::make_unique<TviewerDataBDE>();
    booking->BookingID = "k1";
    booking->Flags = BDEflagsFromText(u"R");
    bookings.Add(std::move(booking));
    Tviewer_listBDEmessages window;
    window.SetBookings(bookings, 0);
    window.show();
    EXPECT_TRUE(window.ListBDE().isColumnHidden(3));
    EXPECT_TRUE(window.ListBDE().isColumnHidden(4));
    // The window is already shown, so a false here means that the box itself is hidden.
    EXPECT_FALSE(window.CheckShowNil().isVisible());
    ASSERT_EQ(window.ListBDE().topLevelItemCount(), 1);
    EXPECT_EQ(window.ListBDE().topLevelItem(0)->text(8), "Rüsten");
    window.hide();
}

TEST_F(ShopFloorWindows, MachineStatesShowInTheirColour) {
    // The messages say "M1" while the resource's id becomes "0__M1"; the match relies on the "__"
    // given to SetMessages. The id changes after the resource was built, hence the new sort.
    m1.originalID = "0__M1";
    plan.data.Ressourcen->SortByOriginalID();
    TviewerMDEnavMessageList machine(&plan.data);
    for (const QString& resource : {QString("M1"), QString("M9")}) {
        auto message = std::make_unique<TviewerMDEnavMessage>();
        // M9 has no resource in the plan: its row still appears, but with an empty name.
        message->resOriginalID = resource;
        message->flagOriginalID = "RUN";
        message->BookingDate = 46000.5;
        machine.Add(std::move(message));
    }
    Tviewer_listMDEmessages window;
    window.SetMessages(machine, "__");
    window.show();
    QTreeWidget& list = window.ListMDEmessages();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(3), "Drehmaschine");
    EXPECT_EQ(list.topLevelItem(1)->text(3), "");
    EXPECT_EQ(machine[0]->Resource, &m1);
    // No state found: the window text colour.
    EXPECT_EQ(list.topLevelItem(0)->foreground(0).style(), Qt::NoBrush);
    Picture(window, "mdeMessages.png");
}

// --- Lights -------------------------------------------------------------------------------

class NoThreads final : public TviewerPollThreadFactory {
public:
    // With a null thread no polling delivers messages, so the lights test alone decides what the
    // group shows.
    std::unique_ptr<TviewerPollThread> StartBDEThread(const TConfig&, TDateTime, bool,
                                                      TviewerBDEmessageList&,
                                                      TviewerShopFloorReportProc) override {
        return nullptr;
    }
    std::unique_ptr<TviewerPollThread> StartMDEThread(const TConfig&, TDateTime,
                                                      TviewerMDEnavMessageList&,
                                                      TviewerShopFloorReportProc) override {
        return nullptr;
    }
    void ReImportCalendarEntry(TviewerData&, const TConfig&, TviewerDataRessource&) override {}
};

class QuietHost final : public TviewerShopFloorHost {
public:
    void ShowLights(TviewerShopFloorKind, TviewerShopFloorLights) override {}
    void AfterBDEapplied() override {}
    void AfterMDEapplied(bool) override {}
    bool PlanBusy() const override { return false; }
    QString PlayNewMessageSound(TviewerBDEsound, const QString&) override { return {}; }
};

TEST_F(ShopFloorWindows, TheLightsShowTheirStatesAndRouteTheClicks) {
    // Declared before the connection that receives them, so both outlive it. The same holds for
    // ran and menus, which the group's callbacks capture by reference.
    NoThreads threads;
    QuietHost host;
    TviewerBDEconnection connection(plan.data, plan.settings.config, threads, host, nullptr);
    QStringList ran;
    QList<QPoint> menus;
    TviewerShopFloorLightsGroup group(
        connection, [&](const QString& id) { ran << id; }, [&](QPoint at) { menus << at; });
    group.show();
    // The buttonFace colour is expected from the group's own palette, so the cases don't depend on
    // the style in use. The picture name also labels a failing check.
    const struct {
        TviewerShopFloorLights lights;
        QColor status;
        QColor data;
        const char* picture;
    } cases[] = {
        {{TviewerLightColor::yellow, TviewerLightColor::buttonFace},
         Qt::yellow,
         group.palette().color(QPalette::Button),
         "bdeLightsStarting.png"},
        {{TviewerLightColor::green, TviewerLightColor::green},
         Qt::green,
         Qt::green,
         "bdeLightsConnected.png"},
        {{TviewerLightColor::red, TviewerLightColor::buttonFace},
         Qt::red,
         group.palette().color(QPalette::Button),
         "bdeLightsError.png"},
    };
    for (const auto& c : cases) {
        group.ShowLights(c.lights);
        const QImage picture = group.grab().toImage();
        // geometry() is in the parent's coordinates; these fit the grabbed image because the
        // lights are looked up relative to the group, at one image pixel per widget pixel.
        const QPoint statusCentre = group.statusLight().geometry().center();
        const QPoint dataCentre = group.dataLight().geometry().center();
        EXPECT_EQ(QColor(picture.pixel(statusCentre)), c.status) << c.picture;
        EXPECT_EQ(QColor(picture.pixel(dataCentre)), c.data) << c.picture;
        Picture(group, c.picture);
    }
    // Data is clicked before status, and ran must keep that order. The right click adds no third
    // command but calls the menu callback once, with the light's bottom left corner in screen
    // coordinates.
    QTest::mouseClick(&group.dataLight(), Qt::LeftButton);
    QTest::mouseClick(&group.statusLight(), Qt::LeftButton);
    QTest::mouseClick(&group.dataLight(), Qt::RightButton);
    EXPECT_EQ(ran, (QStringList{"ShapeBDEdata", "ShapeBDEstatus"}));
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0], group.dataLight().mapToGlobal(group.dataLight().rect().bottomLeft()));
    EXPECT_EQ(connection.DataHint(), "Keine neuen BDE-Daten vorhanden.");
}

} // namespace
