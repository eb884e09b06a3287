/*
 * Checks the join of record lines with supplementary lines that have the same key, the text before
 * the first "#". The join is built from both sets of lines and the number of columns to add; after
 * that size() and ReadLine() deliver the joined lines by index. They come in ordinal key order,
 * and lines with the same key keep their order in the file.
 */
#include "exchange/import/files/customizedFileJoin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CustomizedFileJoin, AddsTheColumnsOfTheSameKeyInKeyOrder) {
    struct Case {
        const char* what;
        QStringList main;
        QStringList customized;
        // How many columns every main record gains, with or without a match. In "no match" two
        // empty columns turn "4711#a#b#" into "4711#a#b###"; -1 adds nothing.
        int columns;
        QStringList joined;
    };
    // Keys are text, not numbers: 1, 10, 100, 11, 2, 9 is the right order, and "10" comes before
    // "9".
    const QList<Case> cases{
        {"match", {"4711#a#b#"}, {"4711#x#y#"}, 2, {"4711#a#b#x#y#"}},
        {"no match", {"4711#a#b#"}, {"4712#x#y#"}, 2, {"4711#a#b###"}},
        {"supplementary keys all smaller",
         {"6#b#", "5#a#"},
         {"1#x#", "2#y#"},
         1,
         {"5#a##", "6#b##"}},
        {"duplicate main keys share the columns, in file order",
         {"7#second#", "3#c#", "7#first#"},
         {"7#x#", "3#z#"},
         1,
         {"3#c#z#", "7#second#x#", "7#first#x#"}},
        {"duplicate supplementary keys: the first in the file counts",
         {"7#a#"},
         {"7#late#", "7#early#"},
         1,
         {"7#a#late#"}},
        // Ordinally "B2" < "a1", ignoring case "a1" < "B2": sorting one way and merging the
        // other loses a key.
        {"mixed-case keys", {"a1#m#", "B2#n#"}, {"a1#x#", "B2#y#"}, 1, {"B2#n#y#", "a1#m#x#"}},
        {"keys compare as text", {"10#a#", "9#b#"}, {"9#y#", "10#x#"}, 1, {"10#a#x#", "9#b#y#"}},
        {"records in number order, a key again in a later run",
         {"1#a#", "2#b#", "9#c#", "10#d#", "11#e#", "2#f#", "100#g#"},
         {"2#x#"},
         1,
         {"1#a##", "10#d##", "100#g##", "11#e##", "2#b#x#", "2#f#x#", "9#c##"}},
        {"a record without key takes no columns", {"#a#", "b"}, {"#x#", "y"}, 1, {"#a##", "b#"}},
        {"a supplementary head line without columns adds none", {"1#a#"}, {"2#x#"}, -1, {"1#a#"}},
        {"no supplementary records", {"2#b#", "1#a#"}, {}, 1, {"1#a##", "2#b##"}},
        {"keys alike in their first eight units",
         {"ABCDEFGHJ#b#", "ABCDEFGHI#a#", "ABCDEFGH#c#"},
         {"ABCDEFGHI#x#", "ABCDEFGH#z#", "ABCDEFGHJ#y#"},
         1,
         {"ABCDEFGH#c#z#", "ABCDEFGHI#a#x#", "ABCDEFGHJ#b#y#"}},
    };
    for (const Case& c : cases) {
        const TTextLines mainLines(c.main);
        const TviewerCustomizedJoin join(mainLines.Lines(), TTextLines(c.customized), c.columns);
        QStringList joined;
        // One text for every line, as the reader reads them: a longer line leaves nothing behind.
        QString line = QStringLiteral("a line longer than any joined one");
        // The same QString is passed each time, so ReadLine has to replace its whole content.
        for (qsizetype index = 0; index < join.size(); ++index) {
            join.ReadLine(index, line);
            joined.append(line);
        }
        EXPECT_EQ(joined, c.joined) << c.what;
    }
}

// Records in no order of their own: every record a run of its own, keys repeated far apart.
TEST(CustomizedFileJoin, RecordsOfManyRunsComeInKeyOrderAndKeysInFileOrder) {
    QStringList main;
    // Record 0 has k79, record 39 has k40 and record 40 has k79 again: 40 keys, each standing
    // twice and 40 records apart. The second field is the record's number and tells the two apart.
    for (int record = 0; record < 80; ++record)
        main.append(QStringLiteral("k%1#%2#").arg(79 - record % 40).arg(record));
    const TTextLines mainLines(main);
    // Without supplementary lines and with 0 columns the texts stay unchanged, so only the order
    // is tested.
    const TviewerCustomizedJoin join(mainLines.Lines(), TTextLines(QStringList{}), 0);

    QStringList expected = main;
    // The expected order is worked out independently: sorting by the key alone, and stably, keeps
    // equal keys in file order.
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return a.section(u'#', 0, 0) < b.section(u'#', 0, 0);
    });
    QStringList joined;
    QString line;
    for (qsizetype index = 0; index < join.size(); ++index) {
        join.ReadLine(index, line);
        joined.append(line);
    }
    EXPECT_EQ(joined, expected);
}

TEST(CustomizedFileJoin, NamesEachKeyThatStandsInSeveralSupplementaryRecords) {
    const TTextLines mainLines(QStringList{"1#a#"});
    // "7" stands in three records and is named once, and "3" stands in one and is not named. The
    // two records with an empty key do not count as duplicates of each other.
    const TviewerCustomizedJoin join(
        mainLines.Lines(), TTextLines(QStringList{"7#x#", "3#y#", "7#z#", "7#w#", "#n#", "#m#"}), 1);
    EXPECT_EQ(join.DuplicateKeys(), QStringList{"7"}) << "once, and records without key none";
}

} // namespace
