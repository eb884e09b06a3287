// The chaining run over the files of a data folder: the bills of materials and batch stocks it
// reads, the cycle it refuses, its two passes, its result files, and what becomes of the
// removal proposals with and without somebody to ask.
#include "exchange/chaining/billsOfMaterial.h"
#include "exchange/chaining/chainingPlant.h"
#include "exchange/chaining/orderChaining.h"
#include "foundation/exceptions.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/serviceBinding.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const QString dataStamp = QStringLiteral("20240311061500");

class ChainingRunTest : public ::testing::Test, public ChainingPlant {
protected:
    // A data file of the folder: the base name and the time stamp.
    void WriteInput(const QString& baseName, const QByteArray& lines) {
        folder.WriteFile(baseName + u'.' + dataStamp, lines);
    }
    void Run() {
        TviewerOrderChaining(plan.data, plan.settings.config, TFolderListing(folder.Path()))
            .ConnectOrdersFromStl(dataStamp);
    }
    std::vector<std::string> FileLines(const QString& name) const {
        std::vector<std::string> lines;
        for (const QString& line :
             QString::fromLatin1(folder.ReadFile(name)).split(QStringLiteral("\r\n")))
            lines.push_back(line.toStdString());
        return lines;
    }

    TempFolder folder;
    LogLineCapture log;
    ChainingWarnings warnings;
};

TEST_F(ChainingRunTest, BadInputEndsTheRunAndLeavesNoPointersBehind) {
    TviewerDataAuftrag& u1 = Consuming("U1", 10, 10);
    u1.istBA = true;
    const struct {
        const char* file;
        QByteArray lines;
        const char* failure; // a piece of the error
    } cases[] = {
        {"STDATEN", "PROD#PART#\r\nPART#PROD#\r\n", "unallowed cycle found."},
        {"FAUFSTDATEN", "U1#PROD#PART##zehn#\r\n", "zehn"},
        {"CHARGENDAT", "PART#C1#viel#\r\n", "viel"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.file);
        WriteInput(QString::fromLatin1(bad.file), bad.lines);

        EXPECT_THAT(RaisedMessage([&] { Run(); }).toStdString(), HasSubstr(bad.failure));

        EXPECT_EQ(part.StueckListe, nullptr);
        EXPECT_EQ(product.StueckListe, nullptr);
        EXPECT_EQ(u1.Stueckliste, nullptr);
        EXPECT_EQ(part.Lager, nullptr);
        QFile::remove(folder.FilePath(QString::fromLatin1(bad.file) + u'.' + dataStamp));
    }
    EXPECT_TRUE(log.HasLine({"FEHLER: Automatische Auftragsverkettung: Stücklisten-Elemente "
                             "bilden einen Zyklus für Artikel PART"}));
}

TEST_F(ChainingRunTest, TheBillsTakeTheirFactorsAndBatchesAndPassOverUnknownEntries) {
    Consuming("U1", 10, 10);
    Consuming("U0", 0, 10);
    folder.WriteFile(QStringLiteral("bills"),
                     "PROD#PART#2.5#\r\nPROD#GEAR#\r\nNONE#PART#\r\nPRODC#PART#\r\n");
    folder.WriteFile(QStringLiteral("orderBills"),
                     "U1#PROD#PART#C1#5#\r\nU0#PROD#PART##5#\r\nU1#PRODC#PART#\r\n"
                     "U9#PROD#PART##1#\r\n");
    {
        TviewerDataStLElemList bills;
        bills.ReadFromFile(folder.FilePath(QStringLiteral("bills")), *plan.data.Artikel);
        TviewerDataAuftragsStLElemList orderBills;
        orderBills.ReadFromFile(folder.FilePath(QStringLiteral("orderBills")), *plan.data.Artikel,
                                *plan.data.Auftraege);

        ASSERT_EQ(bills.Count(), 2);
        EXPECT_EQ(bills[0], product.StueckListe) << "sorted by item: PROD before PRODC";
        ASSERT_EQ(bills[0]->UnterArtikel.Count(), 1) << "GEAR is not an item";
        EXPECT_EQ(bills[0]->UnterArtikel[0]->Faktor, 2.5);
        EXPECT_EQ(bills[1]->UnterArtikel[0]->Faktor, 1) << "without a factor";
        // Sorted by item, then order: PROD/U0, PROD/U1, PRODC/U1.
        ASSERT_EQ(orderBills.Count(), 3);
        const auto component = [&](int bill) { return orderBills[bill]->UnterArtikel[0]; };
        EXPECT_EQ(component(0)->Faktor, 1) << "U0 has nothing open";
        EXPECT_EQ(component(1)->Faktor, 0.5) << "5 for the 10 open pieces of U1";
        EXPECT_EQ(component(1)->ChargenID, "C1");
        EXPECT_EQ(component(2)->Faktor, 1) << "without a quantity";
        EXPECT_EQ(orderBills[2]->Auftrag->Stueckliste, orderBills[2]);
    }
    EXPECT_TRUE(warnings.Has({"Untergeordneten Artikel nicht gefunden: GEAR"}));
    EXPECT_TRUE(warnings.Has({"Übergeordneten Artikel nicht gefunden: NONE"}));
    EXPECT_TRUE(warnings.Has({"Auftrag für Artikel PROD nicht gefunden: U9"}));
    EXPECT_EQ(product.StueckListe, nullptr) << "the bills are gone, and so are the pointers";
    EXPECT_EQ(plan.data.Auftraege->GetItemByOrigID(QStringLiteral("U1"))->Stueckliste, nullptr);
}

TEST_F(ChainingRunTest, BatchStocksCoverBatchNeedsAndTheResultsAreWritten) {
    plan.settings.config.WriteLager = true;
    Consuming("U1", 10, 10).istBA = true;
    WriteInput(QStringLiteral("FAUFSTDATEN"), "U1#PROD#PART#C1#3#\r\n");
    WriteInput(QStringLiteral("CHARGENDAT"), "PART#C1#1#\r\nPART#C1#2#\r\nGHOST#C1#5#\r\n");

    Run();

    EXPECT_THAT(FileLines(QStringLiteral("lagerlog.") + dataStamp + QStringLiteral(".result")),
                ElementsAre(HasSubstr("Artikel # Charge #"),
                            "PART # C1 # U1 # Fertigungsauftrag # 10 # 3 #  # Artikelbestand # "
                            "# 2 # ",
                            ""))
        << "the later batch line counts";
    EXPECT_TRUE(warnings.Has({"Lager für Artikel GHOST beim Erstellen der Chargenbestände"}));
    EXPECT_TRUE(warnings.Has(
        {"Bedarf nicht gedeckt", "für die Charge C1 im Auftrag U1", "ungedeckter Bedarf 1."}));
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("lagerlog.") + dataStamp).startsWith(utf8Bom));
    EXPECT_NEAR(plan.data.Auftraege->GetItemByOrigID(QStringLiteral("U1"))->gedeckteMenge,
                10 * 2.0 / 3, 1e-9);
    EXPECT_EQ(part.Lager, nullptr);
}

// U1 needs 10 PART: L1 covers 9, L2 the last piece, which the 10 % rule proposes to unlink.
class RemovalProposalTest : public ChainingRunTest {
protected:
    RemovalProposalTest() {
        WriteInput(QStringLiteral("STDATEN"), "PROD#PART#\r\n");
        Consuming("U1", 10, 10);
        Making("L1", part, 9, 1);
        Making("L2", part, 5, 2);
    }
    bool L2StillSuppliesU1() {
        return plan.data.Auftraege->GetItemByOrigID(QStringLiteral("U1"))
            ->IsSubProcess(plan.data.Auftraege->GetItemByOrigID(QStringLiteral("L2")));
    }
};

// The planner's choice, scripted: everything proposed or nothing.
class ScriptedRemovalChooser final : public TviewerRemovalChooser {
public:
    explicit ScriptedRemovalChooser(bool takeAll) : takeAll_(takeAll) {}
    QList<TviewerDataEntfAuftrag*>
    ChooseRemovals(const TviewerDataEntfAuftragList& proposals) override {
        ++asked;
        return takeAll_ ? QList<TviewerDataEntfAuftrag*>(proposals.begin(), proposals.end())
                        : QList<TviewerDataEntfAuftrag*>();
    }
    int asked = 0;

private:
    bool takeAll_;
    ServiceBinding<TviewerRemovalChooser, BindRemovalChooser> binding_{this};
};

TEST_F(RemovalProposalTest, NobodyToAskRemovesNothingAndLogsTheProposal) {
    Run();
    EXPECT_TRUE(L2StillSuppliesU1());
    EXPECT_TRUE(log.HasLine({"Verknüpfung von U1 zu L2 für geringen Restbedarf 1 von 10 "
                             "vorgeschlagen, nicht entfernt."}));
}

TEST_F(RemovalProposalTest, ABatchRunDoesNotAskAndRemovesOnlyWhenSetToAutomatic) {
    ScriptedRemovalChooser chooser(true);
    plan.data.simOnlyMode = true;
    Run();
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_TRUE(L2StillSuppliesU1());

    plan.settings.config.Std30RemoveOrdersAutomatic = true;
    Run();
    EXPECT_FALSE(L2StillSuppliesU1());
}

TEST_F(RemovalProposalTest, ThePlannerDecides) {
    for (const bool takeAll : {false, true}) {
        ScriptedRemovalChooser chooser(takeAll);
        Run();
        EXPECT_EQ(chooser.asked, 1);
        EXPECT_EQ(L2StillSuppliesU1(), !takeAll);
    }
}

TEST_F(RemovalProposalTest, WithoutRemovalsNothingIsProposedNorAsked) {
    ScriptedRemovalChooser chooser(true);
    plan.settings.config.Std30RemoveOrders = false;
    Run();
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_TRUE(L2StillSuppliesU1());
}

TEST_F(RemovalProposalTest, TheSecondPassStartsAfreshAndTheFirstLeavesItsLog) {
    Run();

    const TviewerDataAuftrag& u1 = *plan.data.Auftraege->GetItemByOrigID(QStringLiteral("U1"));
    EXPECT_EQ(u1.gedeckteMenge, 10) << "the coverings of the first pass are gone";
    ASSERT_EQ(u1.BedarfList.Count(), 1);
    EXPECT_THAT(u1.BedarfList[0]->BedarfsdeckerMenge(), ElementsAre(9, 1));
    EXPECT_TRUE(
        folder.ReadFile(QStringLiteral("lagerlog.") + dataStamp + QStringLiteral(".firstrun"))
            .startsWith("Lagerlog vom "));
}

} // namespace
