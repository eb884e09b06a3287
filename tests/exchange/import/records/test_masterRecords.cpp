// Customer and item records: fixed columns, named columns, and records that do not fit their
// head line.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/masterRecords.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// Both readers are built from a head line and then fill one entity from one record. Entities read
// earlier stay in the plan, so an item can refer to a customer only if that customer was read
// before it.
class MasterRecordTest : public ::testing::Test {
protected:
    // The customer joins the plan's list only after the read has succeeded. If the reader raises,
    // the unique_ptr frees the customer and the list stays as it was. The returned reference
    // points to the object the list now owns.
    TviewerDataKunde& ReadCustomer(const QString& head, const QString& line) {
        const TviewerCustomerRecordReader reader(FieldsOf(head));
        const QStringList fields = FieldsOf(line);
        auto customer = std::make_unique<TviewerDataKunde>(plan.data.Kunden.get());
        reader.Read(*customer, TviewerRecordFields(fields, dataFormatSettings(), 1));
        return *plan.data.Kunden->AppendUnsorted(std::move(customer));
    }

    // Works like ReadCustomer, but the reader also gets the customer and department lists, in
    // which it looks up the keys an item record names.
    TviewerDataArtikel& ReadItem(const QString& head, const QString& line) {
        const TviewerItemRecordReader reader(FieldsOf(head), *plan.data.Kunden,
                                             *plan.data.Abteilungen);
        const QStringList fields = FieldsOf(line);
        auto item = std::make_unique<TviewerDataArtikel>(plan.data.Artikel.get());
        reader.Read(*item, TviewerRecordFields(fields, dataFormatSettings(), 1));
        return *plan.data.Artikel->AppendUnsorted(std::move(item));
    }

    PlanFixture plan;
};

TEST_F(MasterRecordTest, CustomerFixedAndNamedColumns) {
    // The first five columns are read by position, the later ones by name. The three overriding
    // columns come after the fixed ones and replace their values, so number 10 ends as 11.
    const QString head =
        QStringLiteral("ID#Nr#Such#Name#Farbe#prio#NummerUeberschreibend#SuchwortUeberschreibend#"
                       "NameUeberschreibend#frei#");
    const TviewerDataKunde& customer =
        ReadCustomer(head, QStringLiteral("K1#10#Mue#Müller#0 255 0#2.5#11#MUE#Müller AG#x#"));

    EXPECT_EQ(customer.originalID, u"K1");
    EXPECT_EQ(customer.Nummer, u"11");
    EXPECT_EQ(customer.kurzname, u"MUE");
    EXPECT_EQ(customer.name, u"Müller AG");
    EXPECT_EQ(customer.Farbcode, 0x00FF00);
    EXPECT_DOUBLE_EQ(customer.prioZuschlag, 2.5);

    // Only the first four fields are filled. An empty colour gives clNone and not black, an empty
    // priority gives 0, and the empty override wipes the number 20.
    const TviewerDataKunde& plain = ReadCustomer(head, QStringLiteral("K2#20#S#N#######"));
    EXPECT_EQ(plain.Farbcode, clNone);
    EXPECT_DOUBLE_EQ(plain.prioZuschlag, 0);
    EXPECT_TRUE(plain.Nummer.isEmpty()) << "an empty override is taken as it is";
}

TEST_F(MasterRecordTest, RecordsThatDoNotFitTheHeadLineKeepTheirFixedColumns) {
    WarningCapture warnings;
    const QString head = QStringLiteral("ID#Nr#Such#Name#Farbe#prio#");

    // The head line names six columns and the record has seven fields. With the lengths unequal
    // none of the named columns is read, so the 3 under prio is not taken.
    EXPECT_DOUBLE_EQ(ReadCustomer(head, QStringLiteral("K1#1#S#N##3#extra#")).prioZuschlag, 0);
    // This record is one field short. The unit is the sixth fixed column of an item and is still
    // read.
    const TviewerDataArtikel& item = ReadItem(QStringLiteral("ID#Nr#Such#Name#Farbe#Einheit#prio#"),
                                              QStringLiteral("I1#1#S#N##kg#"));
    EXPECT_EQ(item.Einheit, u"kg");
    EXPECT_DOUBLE_EQ(item.prioZuschlag, 0);

    // One warning for each record, and no error: a length mismatch does not end the import.
    ASSERT_EQ(warnings.list.Count(), 2);
    EXPECT_EQ(warnings.list[0].logMessage,
              u"Kunde: Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird übergangen.");
    EXPECT_EQ(warnings.list[1].logMessage,
              u"Artikel: Zeilenlänge stimmt nicht mit Überschrift-Zeile überein, wird "
              u"übergangen.");
}

TEST_F(MasterRecordTest, ItemNamedColumnsAreLookedForInTheWholeHeadLine) {
    // Read first, so that the key K1 in the item's kundenID column finds this customer.
    const TviewerDataKunde& customer =
        ReadCustomer(QStringLiteral("ID#Nr#Such#Name#Farbe#"), QStringLiteral("K1#1#S#N##"));
    auto department = std::make_unique<TviewerDataDepartment>(plan.data.Abteilungen.get());
    department->originalID = QStringLiteral("D1");
    TviewerDataDepartment& d1 = *plan.data.Abteilungen->AppendUnsorted(std::move(department));
    // The second column is named Beschaffung. Its value goes into Nummer by position and into
    // Beschaffungsart by name, so one field sets two members.
    const QString head = QStringLiteral(
        "ID#Beschaffung#Such#Name#Farbe#Einheit#physBestand#Fertigungsaussch#kundenID#"
        "Herstellkosten#ABTEILUNG#Wiederbeschaffungszeit#Beschaffungsart#");

    const TviewerDataArtikel& item =
        ReadItem(head, QStringLiteral("I1#Kauf#S#N#255 255 255#Stk#12.5#3#K1#4.75#D1#14#(66)#"));

    EXPECT_EQ(item.Nummer, u"Kauf");
    EXPECT_EQ(item.Beschaffungsart, u"Kauf") << "a fixed column whose head-line name is an action";
    EXPECT_EQ(item.Farbcode, 0xFFFFFF);
    EXPECT_EQ(item.Einheit, u"Stk");
    EXPECT_DOUBLE_EQ(item.lagerbestand, 12.5);
    EXPECT_DOUBLE_EQ(item.ausschuss, 3);
    EXPECT_EQ(item.Kunde, &customer);
    EXPECT_DOUBLE_EQ(item.herstellungskosten, 4.75);
    EXPECT_EQ(item.Abteilung, &d1);
    EXPECT_DOUBLE_EQ(item.Wiederbeschaffungszeit, 14);
    // The column Beschaffungsart sets the supply type from (66) and leaves the text member of the
    // same name at "Kauf".
    EXPECT_EQ(item.Beschaffungstyp, TviewerItemSupplyType::vstPurchase);
}

TEST_F(MasterRecordTest, ItemSupplyFlagsAndUnknownKeys) {
    const QString head =
        QStringLiteral("ID#Nr#Such#Name#Farbe#Einheit#kundenID#Planungsrelevant#Beschaffungsart#");
    struct Case {
        const char* line;
        bool deleteSupplies;
        TviewerItemSupplyType supplyType;
    };
    using enum TviewerItemSupplyType;
    // Planungsrelevant 0 asks for the supplies to be deleted, 1 does not. The third line writes 66
    // without brackets, which is no known key, so the new item stays at vstOwn. Neither an unknown
    // nor an empty customer key raises; both leave the customer null.
    for (const Case& row : {Case{"I1#1#S#N###unbekannt#0#(69)#", true, vstOwn},
                            Case{"I2#1#S#N####1#(66)#", false, vstPurchase},
                            Case{"I3#1#S#N####1#66#", false, vstOwn}}) {
        TviewerDataArtikel& item = ReadItem(head, QString::fromUtf8(row.line));
        EXPECT_EQ(item.Kunde, nullptr) << row.line;
        EXPECT_EQ(item.deleteSupplies, row.deleteSupplies) << row.line;
        EXPECT_EQ(item.Beschaffungstyp, row.supplyType)
            << row.line << ": neither (66) nor (69) leaves the supply type";
    }
    // A second column leads to the same flag with the opposite sense: here 1 deletes, while under
    // Planungsrelevant it is 0.
    EXPECT_TRUE(ReadItem(QStringLiteral("ID#Nr#Such#Name#Farbe#Bestellungen_loeschen#"),
                         QStringLiteral("I4#1#S#N##1#"))
                    .deleteSupplies);
}

TEST_F(MasterRecordTest, RecordsThatCannotBeReadRaise) {
    const QString customerHead = QStringLiteral("ID#Nr#Such#Name#Farbe#prio#");
    struct Case {
        const char* line;
        const char* reason;
    };
    // A record that ends within the fixed columns raises, while one that only lacks named columns
    // gets a warning. The other two rows have a bad part in the colour and a word in place of a
    // number.
    for (const Case& row :
         {Case{"K1#1#S#", "Spalte 5 fehlt"}, Case{"K1#1#S#N#1 2 x##", "kein gültiger RGB-String"},
          Case{"K1#1#S#N##hoch#", "'hoch' ist kein gültiger Gleitkommawert"}})
        EXPECT_THAT(RaisedMessage([&] {
                        ReadCustomer(customerHead, QString::fromUtf8(row.line));
                    }).toStdString(),
                    HasSubstr(row.reason))
            << row.line;
    // The decimal sign is the point, so "1,5" is refused and not read as 1 or 15.
    EXPECT_THAT(RaisedMessage([&] {
                    ReadItem(QStringLiteral("ID#Nr#Such#Name#Farbe#Einheit#physBestand#"),
                             QStringLiteral("I1#1#S#N##kg#1,5#"));
                }).toStdString(),
                HasSubstr("'1,5' ist kein gültiger Gleitkommawert"));
}

} // namespace
