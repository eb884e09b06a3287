// Master data: routing look-up, subcontracted operations, the NAV keys of customers and items and
// where their ERP calls go.
#include "data/erpCallSettings.h"
#include "support/planBuilder.h"
#include "support/recordingERPClient.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A customer and an item with keys of two parts, as a multi-company NAV import makes them.
struct MasterFixture : PlanFixture {
    // The members are built before this body runs, so customer already exists here. Only the
    // customer gets client index 2. The item keeps its own, which is why NAV calls for it are
    // expected to start with "mandant:0" and not "mandant:2".
    MasterFixture() {
        customer.mandantIdx = 2;
        TConfig& config = settings.config;
        config.navisionIDsep = QStringLiteral("__");
        config.abasRunguiCustomer = QStringLiteral("<Kunde>");
        config.abasRunguiArticle = QStringLiteral("<Artikel>");
        config.abasRunguiShow = QStringLiteral("<(View)>");
        config.abasRunguiEdit = QStringLiteral("<(Edit)>");
    }

    // Hands the new customer over to the list and returns the reference the list gives back,
    // because the local pointer is empty after the move.
    static TviewerDataKunde& AddCustomer(TviewerDataKundeList& list, const QString& key) {
        auto customer = std::make_unique<TviewerDataKunde>(&list);
        customer->originalID = key;
        return *list.AppendUnsorted(std::move(customer));
    }

    // Takes a fresh snapshot of the configuration at each call. A test must therefore change
    // settings.config before it calls Erp() or Nav(); a snapshot taken earlier is not meant to
    // follow later changes.
    TviewerERPCallSettings Erp() const {
        return TviewerERPCallSettings::FromSettings(settings.config, {});
    }
    TviewerNavCallSettings Nav() const {
        return TviewerNavCallSettings::FromSettings(settings.config);
    }

    // Both records are created through the plan of the base class, which is complete by the time
    // these initialisers run. The keys share the form "first__second", so a test can see which
    // record cuts its key at the separator.
    TviewerDataKunde& customer = AddCustomer(*data.Kunden, QStringLiteral("K1__2"));
    TviewerDataArtikel& item = build.Item("I1__2");
    RecordingERPClient client;
};

} // namespace

// The steps are added with ascending numbers, the order a binary search relies on. The empty list
// is asked first, as the search then has no element it could look at.
TEST(MasterRouting, GetByReihenfolgeFindsByBinarySearch) {
    TviewerDataStammFL routing;
    EXPECT_EQ(routing.GetByReihenfolge(10), nullptr);

    for (int number : {10, 20, 30}) {
        auto step = std::make_unique<TviewerDataStammFLelem>(nullptr);
        step->Reihenfolge = number;
        routing.Add(std::move(step));
    }
    EXPECT_EQ(routing.GetByReihenfolge(20), routing[1]);
    // The numbers lie before the first step, in both gaps and after the last, so the search has to
    // end without a hit on either side.
    for (int missing : {5, 15, 25, 35})
        EXPECT_EQ(routing.GetByReihenfolge(missing), nullptr) << missing;

    // Every element of a longer routing, even and odd spans alike.
    for (int number = 40; number <= 90; number += 10) {
        auto step = std::make_unique<TviewerDataStammFLelem>(nullptr);
        step->Reihenfolge = number;
        routing.Add(std::move(step));
    }
    // Nine steps are now in the list, 10 to 90. Looking up each one takes the search through the
    // first, the middle and the last position and through spans of different length.
    for (int index = 0; index < routing.Count(); ++index)
        EXPECT_EQ(routing.GetByReihenfolge(routing[index]->Reihenfolge), routing[index]);
}

// An operation counts as confirmed unless one of its purchases speaks against it: the empty list
// gives true, status 1 gives true, and a single purchase with status 0 beside a confirmed one
// turns the answer to false.
TEST(MasterSubcontracting, AllSuppliesConfirmed) {
    PlanFixture plan;
    TviewerDataAGLohnfertigung operation;
    EXPECT_TRUE(operation.AllSuppliesConfirmed());

    TviewerDataBestellung& confirmed = plan.build.Purchase("B1");
    TviewerDataBestellung& proposal = plan.build.Purchase("B2");
    confirmed.Beschaffungsstatus = 1;
    proposal.Beschaffungsstatus = 0;
    operation.BestellungList = {&confirmed};
    EXPECT_TRUE(operation.AllSuppliesConfirmed());
    operation.BestellungList = {&confirmed, &proposal};
    EXPECT_FALSE(operation.AllSuppliesConfirmed());
}

// With "__" as separator the customer key "K1__2" gives K1, while the item keeps "I1__2" whole.
// The first argument asks for the filter of the web service, which is used only when navisionUseWS
// is on as well.
TEST(MasterNavKeys, CustomerUsesTheFirstKeyPartAndItemTheWholeKey) {
    MasterFixture master;
    EXPECT_EQ(master.customer.GetNavID(false, master.Nav()), "Nr.=CONST(K1)");
    EXPECT_EQ(master.item.GetNavID(false, master.Nav()), "Nr.=CONST(I1__2)");
    // Asked for the web service while it is not configured: no call.
    EXPECT_EQ(master.customer.GetNavID(true, master.Nav()), "Nr.=CONST(K1)");
    EXPECT_THAT(master.client.calls, IsEmpty());

    master.settings.config.navisionUseWS = true;
    // The client answers with a template whose %s is replaced by the key. Nav() is called again
    // after the switch is set, so the new snapshot contains it.
    master.client.keyFilter = QStringLiteral("No.=CONST(%s)");
    EXPECT_EQ(master.customer.GetNavID(true, master.Nav()), "No.=CONST(K1)");
    EXPECT_EQ(master.item.GetNavID(true, master.Nav()), "No.=CONST(I1__2)");
    // A service that gives no template leaves the number field, never an empty filter.
    master.client.keyFilter.clear();
    EXPECT_EQ(master.item.GetNavID(true, master.Nav()), "Nr.=CONST(I1__2)");
    // The service is asked for 18 for the customer and 27 for the item. The third entry belongs to
    // the cleared template: the question is still sent, and only its empty answer leads back to
    // "Nr.".
    EXPECT_THAT(master.client.calls, ElementsAre("key:18:-1", "key:27:-1", "key:27:-1"));
}

TEST(MasterERPCalls, DispatchByERPAndClient) {
    // One row holds the configuration, the record to call and the complete list of calls expected
    // from it. An empty list means that nothing may reach the client.
    struct Case {
        const char* what;
        TviewerERPType erp;
        bool leitstand;
        bool useWS;
        bool useRTC;
        QString alternativeItemForm; // empty: not used
        bool onItem;
        bool editMode;
        QStringList expected;
    };
    const QString none;
    const QString altForm = QStringLiteral("5030");
    // For abas, control-station data puts the configured command before the key and adds a suffix
    // only for editing; the base call has no command but adds the view or edit suffix. For NAV,
    // the page needs useWS and useRTC together: the rows with just one of them open the classic
    // form.
    const std::vector<Case> cases = {
        {"abas customer, control-station data",
         TviewerERPType::erpAbas,
         true,
         false,
         false,
         none,
         false,
         false,
         {"abas:<Kunde> K1__2"}},
        {"abas customer, edit",
         TviewerERPType::erpAbas,
         true,
         false,
         false,
         none,
         false,
         true,
         {"abas:<Kunde> K1__2 <(Edit)>"}},
        {"abas customer, other data: base call",
         TviewerERPType::erpAbas,
         false,
         false,
         false,
         none,
         false,
         true,
         {"abas:K1__2 <(Edit)>"}},
        {"abas item, control-station data",
         TviewerERPType::erpAbas,
         true,
         false,
         false,
         none,
         true,
         false,
         {"abas:<Artikel> I1__2"}},
        {"abas item, other data: base call",
         TviewerERPType::erpAbas,
         false,
         false,
         false,
         none,
         true,
         false,
         {"abas:I1__2 <(View)>"}},
        {"NAV RTC customer: page 18",
         TviewerERPType::erpNavision,
         false,
         true,
         true,
         none,
         false,
         false,
         {"key:18:-1", "rtc:18:No.=CONST(K1)"}},
        {"NAV RTC item: page 27",
         TviewerERPType::erpNavision,
         false,
         true,
         true,
         none,
         true,
         false,
         {"key:27:-1", "rtc:27:No.=CONST(I1__2)"}},
        {"NAV classic customer: form 21",
         TviewerERPType::erpNavision,
         false,
         true,
         false,
         none,
         false,
         false,
         {"mandant:2", "classic:21:1=K1__2:"}},
        {"NAV classic item: form 30",
         TviewerERPType::erpNavision,
         false,
         false,
         true,
         none,
         true,
         false,
         {"mandant:0", "classic:30:1=I1__2:"}},
        {"NAV classic item: configured form",
         TviewerERPType::erpNavision,
         false,
         false,
         false,
         altForm,
         true,
         false,
         {"mandant:0", "classic:5030:1=I1__2:"}},
        {"IVS: nothing", TviewerERPType::erpIVS, true, true, true, none, false, true, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A new fixture for each row keeps switches and recorded calls of one row out of the next.
        MasterFixture master;
        TConfig& config = master.settings.config;
        config.ERPtype = row.erp;
        config.navisionUseWS = row.useWS;
        config.navisionUseRTC = row.useRTC;
        // The switch is derived from the number, so a row with an empty form number runs with the
        // alternative form turned off.
        config.navisionUseAlternativeItemForm = !row.alternativeItemForm.isEmpty();
        config.navisionAlternativeItemFormNo = row.alternativeItemForm;
        master.data.usingLeitstandFormat = row.leitstand;
        master.client.keyFilter = QStringLiteral("No.=CONST(%s)");
        // The cast gives both branches of the conditional a common type; customer and item are
        // different classes and would not convert to each other. The call below then goes through
        // the base reference.
        TviewerDataERPObject& entity =
            row.onItem ? static_cast<TviewerDataERPObject&>(master.item) : master.customer;
        entity.CallERP(row.editMode, master.Erp());
        EXPECT_EQ(master.client.calls, row.expected);
    }
}

// The switch is on but no form number is set, so the call falls back to form 30, the one used
// without the switch.
TEST(MasterERPCalls, AlternativeItemFormNeedsANumber) {
    MasterFixture master;
    master.settings.config.ERPtype = TviewerERPType::erpNavision;
    master.settings.config.navisionUseAlternativeItemForm = true;
    master.item.CallERP(false, master.Erp());
    EXPECT_THAT(master.client.calls, ElementsAre("mandant:0", "classic:30:1=I1__2:"));
}

TEST(MasterERPCalls, FollowTheSettingsHandedInNotTheProgramsOwn) {
    MasterFixture master; // the program's settings: abas, keys cut at "__"
    TConfigValues handedIn = master.settings.config;
    handedIn.ERPtype = TviewerERPType::erpNavision;
    handedIn.navisionUseWS = handedIn.navisionUseRTC = true;
    handedIn.navisionIDsep = QStringLiteral("#");
    // The key is cut at "#", which only the settings handed in know. With the program's own "__"
    // it would stay "K1#2", so K1 in the expected filter shows which settings were used.
    master.customer.originalID = QStringLiteral("K1#2");
    master.customer.CallERP(false, TviewerERPCallSettings::FromSettings(handedIn, {}));
    EXPECT_THAT(master.client.calls, ElementsAre("key:18:-1", "rtc:18:Nr.=CONST(K1)"));
}

// The two information systems replace the normal item call, even with control-station data.
// vaiNone goes on to that call, with the item command and the edit suffix.
TEST(MasterERPCalls, ItemInformationSystems) {
    MasterFixture master;
    master.data.usingLeitstandFormat = true;
    master.item.CallERP(false, TviewerAbasItemInfosys::vaiPlanChart, master.Erp());
    master.item.CallERP(false, TviewerAbasItemInfosys::vaiProdList, master.Erp());
    master.item.CallERP(true, TviewerAbasItemInfosys::vaiNone, master.Erp());
    EXPECT_THAT(master.client.calls, ElementsAre("abas:Infosystem PLANKARTE ?kart=I1__2|bstart=",
                                                 "abas:Infosystem PRODLIST ?kart=I1__2|bstart=",
                                                 "abas:<Artikel> I1__2 <(Edit)>"));

    master.client.calls.clear();
    master.settings.config.ERPtype = TviewerERPType::erpNavision;
    // Under NAV the requested information system has no effect: the same argument as above now
    // opens the ordinary item form.
    master.item.CallERP(false, TviewerAbasItemInfosys::vaiPlanChart, master.Erp());
    EXPECT_THAT(master.client.calls, ElementsAre("mandant:0", "classic:30:1=I1__2:"));
}
