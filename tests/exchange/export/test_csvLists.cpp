// The CSV lists for a spreadsheet: the supply lists and the NAV goods-issue dates.
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "exchange/export/csvLists.h"
#include "exchange/export/exportFixture.h"
#include "foundation/text/codepage1252.h"
#include "support/exchange/goldenFiles.h"
#include "support/exchange/samplePlanImport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// Rows of a CSV text as a spreadsheet reads them (RFC 4180 with ";" between fields): a quoted
// field may hold the separator, line breaks and quotes written twice. Written apart from the
// program's writer, so that the two cannot share a mistake.
QList<QStringList> ReadCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (inQuotes && c == u'"' && next == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            field += c;
        } else if (c == u';') {
            row.append(std::exchange(field, QString()));
        } else if (c == u'\r' && next == u'\n') {
            row.append(std::exchange(field, QString()));
            rows.append(std::exchange(row, QStringList()));
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// The program's regional format with a decimal comma, for one test.
class DecimalComma {
public:
    DecimalComma() { FormatSettings().DecimalSeparator = u','; }
    ~DecimalComma() { FormatSettings() = saved_; }
    DecimalComma(const DecimalComma&) = delete;
    DecimalComma& operator=(const DecimalComma&) = delete;

private:
    TFormatSettings saved_ = FormatSettings();
};

class SupplyListCsv : public ::testing::Test, protected ExportFixture {
protected:
    SupplyListCsv() {
        TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
        item.Nummer = QStringLiteral("4711");
        item.name = QStringLiteral("Lager;satz");
        item.kurzname = QStringLiteral("LAGER");
        purchase.Beschaffungsstatus = 1;
        purchase.Nummer = QStringLiteral("B;1");
        purchase.Lieferantennr = QStringLiteral("L1");
        purchase.Lieferantenname = QStringLiteral("Kugel \"Rolle\"; GmbH");
        purchase.Artikel = &item;
        purchase.offeneMenge = 2.5;
        purchase.resultEndTime = DateTimeAt(2025, 3, 10, 12, 0);
        purchase.Dauer = 3.25;
        purchase.Disponent = QStringLiteral("Meier\nSchulz");
    }

    QList<QStringList> Rows() const {
        const QByteArray bytes = folder.ReadFile(QStringLiteral("list.csv"));
        EXPECT_TRUE(bytes.startsWith(utf8Bom));
        return ReadCsv(QString::fromUtf8(bytes.mid(utf8Bom.size())));
    }

    QString File() const { return folder.FilePath(QStringLiteral("list.csv")); }

    DecimalComma regional;
    TviewerDataBestellung& purchase = plan.build.Purchase(QStringLiteral("B1"));
    const QStringList purchaseFields{QStringLiteral("1"),
                                     QStringLiteral("B;1"),
                                     QStringLiteral("L1"),
                                     QStringLiteral("Kugel \"Rolle\" GmbH"),
                                     QStringLiteral("4711"),
                                     QStringLiteral("Lagersatz"),
                                     QStringLiteral("LAGER"),
                                     QStringLiteral("2,5"),
                                     QStringLiteral("10.03.2025"),
                                     QStringLiteral("3,25"),
                                     QStringLiteral("Meier\nSchulz")};
};

// A customer-order number with quotes, separators and a line break comes back whole; names
// lose their ";" as the lists have always written them; numbers and dates are regional.
TEST_F(SupplyListCsv, CustomerOrderPairsReadBackFieldByField) {
    TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("K1"));
    line.Nummer = QStringLiteral("K\"1;a\r\nb");
    TviewerDataKunde& customer = plan.build.Customer(QStringLiteral("C1"));
    customer.name = QStringLiteral("Muster; AG");
    line.Kunde = &customer;
    line.menge = 4;
    line.Vergleichstermin = DateTimeAt(2025, 3, 7, 0, 0);
    line.delayByCriticalSupply = 1.5;
    line.actualStopTime = DateTimeAt(2025, 3, 11, 6, 0);
    TviewerDataCriticalCustomerSupplyElem pair{&purchase, &line};

    ExportSupplyListToCSV(File(), QList<TviewerDataCriticalCustomerSupplyElem*>{&pair},
                          plan.settings.config);

    const QList<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].join(u'|'),
              QStringLiteral("Auftragsnr.|Kundenname|Menge|Vergleichstermin|Verspätung durch "
                             "Bestellung|Verspätung aktuell|Beschaffungsstatus|Bestellnr.|"
                             "Lieferantennr.|Lieferantenname|Artikelnr.|Artikel|Artikel-Suchwort|"
                             "Menge|Liefertermin|Wiederbeschaffungszeit (Tage)|Disponent"));
    EXPECT_EQ(rows[1], QStringList({QStringLiteral("K\"1;a\r\nb"), QStringLiteral("Muster AG"),
                                    QStringLiteral("4"), QStringLiteral("07.03.2025"),
                                    QStringLiteral("1,50"), QStringLiteral("4,25")}) +
                           purchaseFields);
}

// A list of purchases has the purchase columns only; a purchase without item leaves the three
// item columns empty; an empty list writes no file.
TEST_F(SupplyListCsv, PurchasesOnly) {
    TviewerDataBestellung& withoutItem = plan.build.Purchase(QStringLiteral("B2"));
    withoutItem.Nummer = QStringLiteral("B2");

    ExportSupplyListToCSV(File(), QList<TviewerDataBestellung*>{&purchase, &withoutItem});

    const QList<QStringList> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].size(), 11);
    EXPECT_EQ(rows[1], purchaseFields);
    EXPECT_EQ(rows[2].join(u'|'), QStringLiteral("0|B2||||||0||0|"));

    const QString none = folder.FilePath(QStringLiteral("none.csv"));
    ExportSupplyListToCSV(none, QList<TviewerDataBestellung*>{});
    EXPECT_FALSE(QFile::exists(none));
}

// Only lines whose former goods-issue date lies before the computed one (the latest due date,
// else the actual end) are listed; a key of fewer parts leaves the missing ones empty; without
// such a line no file is written.
// The sample plan's purchases as the supply list, as kept in golden/supplyList.
TEST(SupplyListCsvSamplePlan, FileAsKept) {
    TempFolder source;
    PlanFixture sample;
    ImportSamplePlan(sample, source);
    const QList<TviewerDataBestellung*> purchases(sample.data.Bestellungen->begin(),
                                                  sample.data.Bestellungen->end());
    TempFolder target;

    ExportSupplyListToCSV(target.FilePath(QStringLiteral("Bestellungen.csv")), purchases);

    ExpectSameFiles(target.Path(), QStringLiteral(VIEWER_EXPORT_GOLDEN_FOLDER "/supplyList"),
                    QStringLiteral(VIEWER_EXPORT_ACTUAL_FOLDER "/supplyList"));
}

struct NavLine {
    const char* key;
    TDateTime former, latestDue, actualEnd;
};

// The lines in a plan of their own, exported into its folder; the file's text, or none.
std::optional<QString> NavDatesCsv(std::initializer_list<NavLine> lines) {
    ExportFixture fixture;
    for (const NavLine& entry : lines) {
        TviewerDataKundenAuftrag& line =
            fixture.plan.build.CustomerOrder(QString::fromLatin1(entry.key));
        line.originalShipmentDate = entry.former;
        line.latestDueDate = entry.latestDue;
        line.actualStopTime = entry.actualEnd;
    }
    const QString file = fixture.folder.FilePath(QStringLiteral("dates.csv"));
    ExportNavCustomerorderCSV(fixture.plan.data, file);
    if (!QFile::exists(file))
        return std::nullopt;
    return DecodeCp1252(fixture.folder.ReadFile(QStringLiteral("dates.csv")));
}

// Only lines whose former goods-issue date lies before the computed one (the latest due date,
// else the actual end) are listed; a key of fewer parts leaves the missing ones empty; without
// such a line no file is written.
TEST(NavCustomerOrderCsv, LateLinesOnly) {
    const NavLine notLate{"1__K200__20000", DateTimeAt(2025, 3, 9, 0, 0),
                          DateTimeAt(2025, 3, 7, 0, 0), 0};
    const NavLine withoutFormerDate{"1__K300__30000", 0, DateTimeAt(2025, 3, 7, 0, 0), 0};

    EXPECT_EQ(
        NavDatesCsv(
            {{"1__K100__10000", DateTimeAt(2025, 3, 5, 8, 0), DateTimeAt(2025, 3, 7, 12, 0), 0},
             {"1__K100", DateTimeAt(2025, 3, 5, 8, 0), 0, DateTimeAt(2025, 3, 6, 6, 0)},
             notLate,
             withoutFormerDate}),
        QStringLiteral("Typ;Auftragsnr.;Zeilennr.;bisheriger Warenausgang;berechneter "
                       "Warenausgang;Verspätung\r\n"
                       "1;K100;10000;05.03.2025;07.03.2025;2\r\n"
                       "1;K100;;05.03.2025;06.03.2025;1\r\n"));
    EXPECT_EQ(NavDatesCsv({notLate, withoutFormerDate}), std::nullopt);
}

} // namespace
