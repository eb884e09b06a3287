#include "exchangeFiles.h"
#include "foundation/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "planBuilder.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The files that carry a head line of column names.
const QSet<QString> filesWithHeadLine{"KDSTAMM",     "ARTSTAMM",     "AGSTAMM", "RSDATEN",
                                      "FMSTAMM",     "AUDATEN",      "AGDATEN", "AGDATEN.C",
                                      "KDAUFTRAEGE", "BESCHAFFUNGEN"};

// A generated plan written to a folder of its own, read back as the reader cuts its lines.
class GeneratedPlan {
public:
    GeneratedPlan(int operations, std::uint64_t seed)
        : plan(BuildPlan(TGenPlanSize::FromOperations(operations), seed)),
          files(WriteExchangeFiles(plan, folder.Path())) {}

    // The file of a base name ("AGDATEN", "AGDATEN.C", "INIT") for the plan's time stamp.
    QString Name(const QString& base) const {
        return base + u'.' + DateTimeToTimestamp(plan.timestamp);
    }
    QByteArray Bytes(const QString& base) const { return folder.ReadFile(Name(base)); }
    // The lines of a file, each cut into its fields, with the empty text after the last "#"
    // checked and dropped.
    QList<QStringList> Lines(const QString& base) const {
        QStringList lines;
        LoadUtf8TextFile(lines, folder.FilePath(Name(base)));
        QList<QStringList> fieldLines;
        for (const QString& line : lines) {
            QStringList fields = SplitToArray(line, QStringLiteral("#"));
            EXPECT_EQ(fields.takeLast(), QString())
                << base.toStdString() << ": " << line.toStdString();
            fieldLines << fields;
        }
        return fieldLines;
    }
    QList<QStringList> Records(const QString& base) const {
        QList<QStringList> lines = Lines(base);
        if (filesWithHeadLine.contains(base) && !lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
    // The records of a file by their key in the first field.
    QHash<QString, QStringList> ByKey(const QString& base) const {
        QHash<QString, QStringList> records;
        for (const QStringList& record : Records(base))
            records.insert(record.value(0), record);
        return records;
    }

    TempFolder folder;
    const TGenPlan plan;
    const std::vector<TGenWrittenFile> files;
};

TEST(GenPlan, SizesFollowFromTheOperations) {
    struct Case {
        int operations, orders, machines;
    };
    for (const Case& c : {Case{100000, 20000, 1000}, Case{1000, 200, 10}, Case{10, 2, 3},
                          Case{1, 1, 3}, Case{0, 1, 3}}) {
        const TGenPlanSize size = TGenPlanSize::FromOperations(c.operations);
        EXPECT_EQ(size.orders, c.orders) << c.operations;
        EXPECT_EQ(size.machines, c.machines) << c.operations;
    }
}

TEST(GenPlan, SameSeedAndSizeGiveIdenticalFiles) {
    const GeneratedPlan first(300, 42);
    const GeneratedPlan second(300, 42);
    ASSERT_EQ(first.files.size(), second.files.size());
    for (std::size_t index = 0; index < first.files.size(); ++index) {
        const QString& name = first.files[index].name;
        ASSERT_EQ(name, second.files[index].name);
        EXPECT_EQ(first.folder.ReadFile(name), second.folder.ReadFile(name)) << name.toStdString();
    }
    const GeneratedPlan otherSeed(300, 43);
    EXPECT_NE(otherSeed.Lines(QStringLiteral("AGDATEN")), first.Lines(QStringLiteral("AGDATEN")));
}

// Every file of the time stamp is written, each with its head line where its kind has one,
// and every line of a file has the same number of fields, which the reader's fixed positions
// and its rule "as many columns as the head line" rely on.
TEST(GenPlan, FilesOfOneTimeStampWithTheirHeadLinesAndFields) {
    const GeneratedPlan generated(100, 7);
    const TGenPlanSize size = TGenPlanSize::FromOperations(100);
    struct Case {
        const char* base;
        int fields;
        int records; // -1: any number
    };
    const Case cases[] = {
        {"INIT", 19, 1},
        {"KDSTAMM", 5, size.customers},
        {"ARTSTAMM", 8, size.madeItems + size.boughtItems},
        {"AGSTAMM", 4, 10},
        {"RSDATEN", 13, -1},
        {"FMSTAMM", 13, size.tools},
        {"ZPDATEN.VLX", 9, 5 * (1 + 2 + 3)},
        {"RZPGUELT.VLX", 7, size.machines + size.tools},
        {"BKDATEN", 3, -1},
        {"AUDATEN", 19, size.orders},
        {"AGDATEN", 19, size.operations},
        {"AGDATEN.C", 3, -1},
        {"FMDATEN", 3, -1},
        {"AUFTRBEZ", 4, -1},
        {"KDAUFTRAEGE", 17, -1},
        {"KDAUFTRBEZ.C", 2, -1},
        {"BESCHAFFUNGEN", 20, size.purchases},
        {"BESTELLBEZ.C", 3, size.purchases},
    };
    QStringList expectedNames;
    for (const Case& c : cases) {
        const QString base = QString::fromLatin1(c.base);
        expectedNames << generated.Name(base);
        const QList<QStringList> lines = generated.Lines(base);
        for (const QStringList& fields : lines)
            ASSERT_EQ(fields.size(), c.fields) << c.base << ": " << fields.join(u'#').toStdString();
        const QList<QStringList> records = generated.Records(base);
        if (c.records >= 0) {
            EXPECT_EQ(records.size(), c.records) << c.base;
        } else {
            EXPECT_FALSE(records.isEmpty()) << c.base;
        }
        // Records begin with a key or a name; a head line begins with an unnamed column or
        // the supplementary file's "ID".
        const bool headLine = lines.size() > records.size();
        EXPECT_EQ(headLine, filesWithHeadLine.contains(base)) << c.base;
        if (headLine) {
            EXPECT_TRUE(lines[0][0].isEmpty() || lines[0][0] == u"ID") << c.base;
        }
    }
    QStringList written = QDir(generated.folder.Path()).entryList(QDir::Files);
    written.sort();
    expectedNames.sort();
    EXPECT_EQ(written.join(u' ').toStdString(), expectedNames.join(u' ').toStdString());
}

// The order file's fixed columns reach up to its first named head-line column, so the
// priority surcharge and the free list (columns 15 and 16) must stay unnamed.
TEST(GenPlan, OrderHeadLineNamesNoFixedColumn) {
    const GeneratedPlan generated(10, 1);
    const QStringList head = generated.Lines(QStringLiteral("AUDATEN")).value(0);
    EXPECT_EQ(FirstNonEmptyIndex(head), 17);
}

// Each key that a record names belongs to a record of the file that holds such records.
// Fifteen machines, so that groups have several.
TEST(GenPlan, EveryReferenceNamesAnExistingRecord) {
    const GeneratedPlan generated(1500, 3);
    struct Reference {
        const char* file;
        int column;
        const char* targets; // files whose first column holds the keys, separated by blanks
        bool optional;
    };
    const Reference references[] = {
        {"AGDATEN", 1, "AGSTAMM", false},
        {"AGDATEN", 2, "AUDATEN", false},
        {"AGDATEN", 3, "RSDATEN", false},
        {"AGDATEN", 18, "AGDATEN", true},
        {"AGDATEN.C", 0, "AGDATEN", false},
        {"AUDATEN", 8, "KDSTAMM", true},
        {"AUDATEN", 11, "KDAUFTRAEGE", true},
        {"AUDATEN", 12, "ARTSTAMM", false},
        {"RSDATEN", 12, "RSDATEN", true},
        {"RZPGUELT.VLX", 0, "RSDATEN FMSTAMM", false},
        {"RZPGUELT.VLX", 1, "ZPDATEN.VLX", false},
        {"FMDATEN", 1, "FMSTAMM", false},
        {"FMDATEN", 2, "AGDATEN", false},
        {"AUFTRBEZ", 0, "AUDATEN", false},
        {"AUFTRBEZ", 1, "AUDATEN", false},
        {"AUFTRBEZ", 2, "AGDATEN", false},
        {"KDAUFTRAEGE", 2, "ARTSTAMM", false},
        {"KDAUFTRAEGE", 3, "KDSTAMM", false},
        {"KDAUFTRBEZ.C", 0, "KDAUFTRAEGE", false},
        {"KDAUFTRBEZ.C", 1, "AUDATEN", false},
        {"BESCHAFFUNGEN", 9, "ARTSTAMM", false},
        {"BESTELLBEZ.C", 0, "AUDATEN", false},
        {"BESTELLBEZ.C", 1, "BESCHAFFUNGEN", false},
        {"BESTELLBEZ.C", 2, "AGDATEN", false},
    };
    for (const Reference& reference : references) {
        QSet<QString> keys;
        for (const QString& target : QString::fromLatin1(reference.targets).split(u' '))
            for (const QStringList& record : generated.Records(target))
                keys.insert(record[0]);
        for (const QStringList& record : generated.Records(QString::fromLatin1(reference.file))) {
            const QString& key = record[reference.column];
            if (!(reference.optional && key.isEmpty())) {
                EXPECT_TRUE(keys.contains(key)) << reference.file << " column " << reference.column
                                                << ": " << key.toStdString();
            }
        }
    }
    // Operations run on machines, never on the groups above them, and every machine and group
    // has a group above it: only the two areas stand at the top.
    const QHash<QString, QStringList> resources = generated.ByKey(QStringLiteral("RSDATEN"));
    for (const QStringList& operation : generated.Records(QStringLiteral("AGDATEN")))
        EXPECT_EQ(resources[operation[3]][1], u"MA") << operation[3].toStdString();
    QStringList topResources;
    for (const QStringList& resource : resources)
        if (resource[12].isEmpty())
            topResources << resource[4];
    topResources.sort();
    EXPECT_EQ(topResources.join(u'/').toStdString(),
              "Mechanische Fertigung/Oberfläche und Montage");
}

// An order's operations form one chain in file order, each beginning no earlier than its
// predecessor; a sub-order is due before the upper order's operation that it supplies.
TEST(GenPlan, OperationChainsAndSubOrdersFitTheirOrders) {
    const GeneratedPlan generated(500, 5);
    const QHash<QString, QStringList> orders = generated.ByKey(QStringLiteral("AUDATEN"));
    const QHash<QString, QStringList> operations = generated.ByKey(QStringLiteral("AGDATEN"));
    QHash<QString, QStringList> lastOfOrder;
    for (const QStringList& operation : generated.Records(QStringLiteral("AGDATEN"))) {
        const QStringList previous = lastOfOrder.value(operation[2]);
        EXPECT_EQ(operation[18], previous.value(0)) << operation[0].toStdString();
        if (!previous.isEmpty()) {
            EXPECT_LE(previous[11], operation[11]) << operation[0].toStdString();
        }
        lastOfOrder.insert(operation[2], operation);
    }
    EXPECT_EQ(lastOfOrder.size(), orders.size());

    const QList<QStringList> links = generated.Records(QStringLiteral("AUFTRBEZ"));
    ASSERT_FALSE(links.isEmpty());
    for (const QStringList& link : links) {
        const QStringList& consumer = operations[link[2]];
        EXPECT_EQ(consumer[2], link[0]) << link[2].toStdString();
        EXPECT_LT(orders[link[1]][4], consumer[11]) << link[1].toStdString();
    }
}

// A tiny plan kept beside the tests, so that a change of the files' format shows in review.
// After an intended change, empty the folder and run
// genplan --operations 10 --seed 3 --out tests/tools/golden
// (seed 3 gives a tiny plan that has a record of every kind).
TEST(GenPlan, TinyPlanMatchesTheGoldenFiles) {
    const GeneratedPlan generated(10, 3);
    const QDir golden(QStringLiteral(VIEWER_GENPLAN_GOLDEN_FOLDER));
    QStringList expected = golden.entryList(QDir::Files);
    QStringList written;
    for (const TGenWrittenFile& file : generated.files)
        written << file.name;
    expected.sort();
    written.sort();
    ASSERT_EQ(written.join(u' ').toStdString(), expected.join(u' ').toStdString());
    for (const QString& name : written) {
        QFile file(golden.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(generated.folder.ReadFile(name), file.readAll()) << name.toStdString();
    }
}

} // namespace
