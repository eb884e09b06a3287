// The sample plan, and the control-station file set of the tests, with one of their files
// damaged the ways files get damaged in practice: cut off while being written, a line doubled,
// fields lost or added, numbers, dates and keys that make no sense, bytes that are no UTF-8, an
// empty file, an endless line. Whatever the damage, the import either loads the plan or fails
// with a sentence for the planner and leaves the data set empty; it never crashes, hangs or
// raises anything else.
#include "data/data.h"
#include "exchange/export/exportDispatch.h"
#include "exchange/import/leitstand/leitstandImport.h"
#include "exchange/import/standard/importStandard.h"
#include "foundation/exceptions.h"
#include "support/exchange/leitstandSet.h"
#include "support/exchange/samplePlanImport.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Changes one record line (the first record after a head line, or the only line).
using TLineDamage = std::function<QByteArray(const QByteArray& line)>;

// The field separator of a line: a tab in the control station's main file, else "#".
char SeparatorOf(const QByteArray& line) {
    return line.contains('\t') ? '\t' : '#';
}

// Applies fn to every separator-terminated field of the line.
QByteArray MapFields(const QByteArray& line, const std::function<QByteArray(QByteArray)>& fn) {
    const char separator = SeparatorOf(line);
    QList<QByteArray> fields = line.split(separator);
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        fields[i] = fn(fields[i]);
    return fields.join(separator);
}

bool IsDigits(const QByteArray& field) {
    return !field.isEmpty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Damage {
    const char* name;
    // Either a change of the record line or of the whole file.
    TLineDamage line;
    std::function<QByteArray(const QByteArray& file)> file;
    // The damage leaves every record readable: a plan that loads has all its entities, once.
    bool keepsEveryEntity = false;
};

const Damage damages[] = {
    {"truncatedInLine", nullptr,
     [](const QByteArray& file) { return file.left(file.indexOf('\n') + 12); }},
    {"doubledLine", [](const QByteArray& line) { return line + "\r\n" + line; }, nullptr, true},
    {"missingFields",
     [](const QByteArray& line) {
         const char separator = SeparatorOf(line);
         return line.left(line.indexOf(separator, line.indexOf(separator) + 1) + 1);
     },
     nullptr},
    {"extraFields", [](const QByteArray& line) { return line + "x#(9,9,9)#20250101#"; }, nullptr,
     true},
    {"badNumbers",
     [](const QByteArray& line) {
         return MapFields(line, [](QByteArray f) { return IsDigits(f) ? "1,2.3e9x" : f; });
     },
     nullptr},
    {"badDates",
     [](const QByteArray& line) {
         return MapFields(line, [](QByteArray f) {
             return IsDigits(f) && f.size() >= 8 ? QByteArray("20251340256199") : f;
         });
     },
     nullptr},
    {"unknownKeys",
     [](const QByteArray& line) {
         return MapFields(line, [](QByteArray f) {
             return f.startsWith('(') ? QByteArray("(999,999,999)") : f;
         });
     },
     nullptr},
    {"invalidUtf8", [](const QByteArray& line) { return "\xC3\x28\xFF" + line + "\xE2\x82"; },
     nullptr},
    {"emptyFile", nullptr, [](const QByteArray&) { return QByteArray(); }},
    {"veryLongLine", [](const QByteArray& line) { return line + QByteArray(200'000, 'A') + "#"; },
     nullptr, true},
};

QByteArray Damaged(const QByteArray& file, const Damage& damage) {
    if (damage.file)
        return damage.file(file);
    QList<QByteArray> lines = file.split('\n');
    // The record after the head line of a file with head; the first line of a one-line file.
    const qsizetype index = lines.size() > 2 ? 1 : 0;
    QByteArray line = lines[index];
    const bool crlf = line.endsWith('\r');
    if (crlf)
        line.chop(1);
    lines[index] = damage.line(line) + (crlf ? "\r" : "");
    return lines.join('\n');
}

using TCase = std::tuple<QString, int>;

// Runs the import. One that fails says why and leaves the data set empty. Returns whether the
// plan loaded.
template <class Import> bool LoadsOrFailsCleanly(const PlanFixture& plan, Import import) {
    try {
        import();
        return true;
    } catch (const EViewerError& failure) {
        EXPECT_FALSE(failure.Message().isEmpty());
        EXPECT_EQ(plan.data.Auftraege->Count(), 0);
        EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 0);
        EXPECT_EQ(plan.data.Ressourcen->Count(), 0);
        return false;
    }
}

class DamagedSampleFile : public ::testing::TestWithParam<TCase> {};

TEST_P(DamagedSampleFile, LoadsOrFailsCleanly) {
    const auto& [fileName, damageIndex] = GetParam();
    const Damage& damage = damages[damageIndex];
    TempFolder folder;
    const QString dataFile = CopySamplePlan(folder);
    folder.WriteFile(fileName, Damaged(SampleFileBytes(fileName), damage));

    PlanFixture plan;
    WarningCapture warnings;
    TviewerImportOutcome outcome = TviewerImportOutcome::cancelled;
    const bool loaded = LoadsOrFailsCleanly(plan, [&] {
        outcome = TviewerStdImport(plan.data, plan.settings.config)
                      .ImportStandard(TviewerAbasImportFormat::vaiFile, dataFile,
                                      /*keepStammAGs=*/true, false);
    });
    if (!loaded)
        return;
    EXPECT_EQ(outcome, TviewerImportOutcome::imported);
    if (damage.keepsEveryEntity) {
        EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 193);
        EXPECT_EQ(plan.data.Auftraege->Count(), 43);
        EXPECT_EQ(plan.data.Ressourcen->Count(), 16);
    }
}

class DamagedControlStationFile : public ::testing::TestWithParam<TCase> {};

TEST_P(DamagedControlStationFile, LoadsOrFailsCleanly) {
    const auto& [fileName, damageIndex] = GetParam();
    TempFolder folder;
    const QString mainFile = CopyLeitstandSet(folder);
    folder.WriteFile(fileName, Damaged(LeitstandSetFileBytes(fileName), damages[damageIndex]));
    const QStringList companions = LeitstandCompanionPaths(folder);

    PlanFixture plan;
    WarningCapture warnings;
    LoadsOrFailsCleanly(plan, [&] {
        TviewerLeitstandImport(plan.data, plan.settings.config)
            .ImportFromFile(mainFile, companions[0], companions[1], companions[2], companions[3],
                            companions[4]);
    });
}

// The sample's files as the import reads them, with one file replaced, imported with the
// warnings captured.
struct ChangedSample {
    ChangedSample(const QString& fileName, const QByteArray& bytes)
        : dataFile(CopySamplePlan(folder)) {
        folder.WriteFile(fileName, bytes);
        TviewerStdImport(plan.data, plan.settings.config)
            .ImportStandard(TviewerAbasImportFormat::vaiFile, dataFile, /*keepStammAGs=*/true,
                            false);
    }

    // The warnings that hold every piece.
    QStringList Warnings(const QStringList& pieces) const {
        QStringList found;
        for (const TviewerMemLog& warning : warnings.list)
            if (std::all_of(pieces.begin(), pieces.end(), [&](const QString& piece) {
                    return warning.logMessage.contains(piece);
                }))
                found.append(warning.logMessage);
        return found;
    }

    TempFolder folder;
    QString dataFile;
    PlanFixture plan;
    WarningCapture warnings;
};

bool AnyKeyHolds(const TviewerDataGenericList& list, QChar character) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Item(i)->originalID.contains(character))
            return true;
    return false;
}

// A key that is not the one the ERP sent is refused with the record, with a warning naming the
// file and the line as an editor counts it (the head line is line 1): a NUL inside
// ("(1,4,2)\0X") would be exported as it came, and a reader of the export that ends texts at
// the NUL would take it for another key; bytes that are no UTF-8 would be read as U+FFFD, so
// that two keys differing there would become one.
TEST(SampleWithAKeyNotAsSent, TheRecordIsRefusedWithAWarningNamingFileAndLine) {
    const struct {
        QByteArray inserted;
        QChar kept;
        const char* warning;
    } cases[] = {
        {QByteArray("\0X", 2), QChar(0), "enthält ein NUL-Zeichen"},
        {QByteArray("\xff"), QChar::ReplacementCharacter,
         "enthält Bytes, die in der Kodierung der Datei kein Zeichen sind"},
    };
    for (const auto& c : cases) {
        for (const char* name : {"AGDATEN", "AUDATEN"}) {
            SCOPED_TRACE(name);
            const QString fileName = QString::fromLatin1(name) + u'.' + sampleTimestamp;
            QByteArray bytes = SampleFileBytes(fileName);
            const qsizetype firstKeyEnd = bytes.indexOf('#', bytes.indexOf('\n'));
            bytes.insert(firstKeyEnd, c.inserted);

            const ChangedSample sample(fileName, bytes);
            EXPECT_FALSE(AnyKeyHolds(*sample.plan.data.Arbeitsgaenge, c.kept));
            EXPECT_FALSE(AnyKeyHolds(*sample.plan.data.Auftraege, c.kept));
            EXPECT_EQ(sample
                          .Warnings({sample.folder.FilePath(fileName) +
                                         QStringLiteral(", Zeile 2: Die ID \"(1,4,"),
                                     QString::fromUtf8(c.warning)})
                          .size(),
                      1);
        }
    }
}

// The keys (77,4,2) followed by the byte FF and by the byte FE are two keys of the ERP. Neither
// becomes "(77,4,2)" with U+FFFD: both records are refused, naming their lines, neither is taken
// for a duplicate of the other, and no exported file holds a key the ERP never sent.
TEST(SampleWithKeysThatAreNoUtf8, BothAreRefusedAndNoneIsExported) {
    const QString fileName = QStringLiteral("AGDATEN.") + sampleTimestamp;
    QByteArray bytes = SampleFileBytes(fileName);
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray record = lines[1].mid(lines[1].indexOf('#'));
    for (const char* key : {"(77,4,2)\xff", "(77,4,2)\xfe"})
        bytes += QByteArray(key) + record + '\n';
    const int firstAdded = static_cast<int>(lines.size()); // the file ends with a line break

    ChangedSample sample(fileName, bytes);
    EXPECT_FALSE(AnyKeyHolds(*sample.plan.data.Arbeitsgaenge, QChar::ReplacementCharacter));
    for (int line : {firstAdded, firstAdded + 1})
        EXPECT_EQ(sample
                      .Warnings({sample.folder.FilePath(fileName) +
                                 QStringLiteral(", Zeile %1: Die ID \"(77,4,2)").arg(line)})
                      .size(),
                  1)
            << line;
    EXPECT_TRUE(
        sample.Warnings({QStringLiteral("(77,4,2)"), QStringLiteral("mehrfach")}).isEmpty());

    TempFolder exported;
    bool freeAGtooLong = false;
    bool freeOrderTooLong = false;
    ExportToFile(sample.plan.data, sample.plan.settings.config, exported.Path(), false,
                 freeAGtooLong, freeOrderTooLong);
    const QStringList files = QDir(exported.Path()).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_FALSE(exported.ReadFile(file).contains("\xEF\xBF\xBD")) << file.toStdString();
}

// Every warning is capped per kind, the ones the entities give while they are read included:
// thousands of customer-order lines without dates, item or customer write a hundred warnings of
// each kind and a line with the count of the rest, naming the file; the dates warned of again
// when the load dates the orders are capped in the load, as its work does.
TEST(SampleWithThousandsOfCustomerOrdersWithoutDates, WarnsAHundredTimesPerKindAndCounts) {
    const QString fileName = QStringLiteral("KDAUFTRAEGE.") + sampleTimestamp;
    const int lineCount = 3000;
    QByteArray bytes = SampleFileBytes(fileName).split('\n').first() + '\n';
    for (int line = 1; line <= lineCount; ++line)
        bytes += "(" + QByteArray::number(line) + ",3,9)#" + QByteArray::number(line) +
                 "#(99,2,1)#(99,0,1)##5##5###2#1##0##" + QByteArray::number(line) + "#BERGER#\n";

    std::optional<ChangedSample> sample;
    {
        const TviewerWarningCap load(viewerLog(), QString());
        sample.emplace(fileName, bytes);
    }
    const QString path = sample->folder.FilePath(fileName);
    const int perKind = TviewerWarningCap::warningsPerKind;
    for (const char* kind : {"weder einen Zusage- noch einen Wunschtermin",
                             "konnte der Artikel mit der ID", "konnte der Kunde mit der ID"}) {
        SCOPED_TRACE(kind);
        EXPECT_LE(sample->Warnings({QString::fromUtf8(kind)}).size(), 2 * (perKind + 1));
        EXPECT_EQ(sample
                      ->Warnings({path + QStringLiteral(": %1 weitere Warnungen dieser Art")
                                             .arg(lineCount - perKind),
                                  QString::fromUtf8(kind)})
                      .size(),
                  1);
    }
    EXPECT_LE(sample->warnings.list.Count(), 3 * 2 * (perKind + 1) + 10);
}

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
    QString file = std::get<0>(info.param);
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return file.toStdString() + "_" + damages[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, DamagedSampleFile,
                         ::testing::Combine(::testing::ValuesIn(SampleFileNames()),
                                            ::testing::Range(0, int(std::size(damages)))),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(ControlStationFiles, DamagedControlStationFile,
                         ::testing::Combine(::testing::ValuesIn(LeitstandSetFileNames()),
                                            ::testing::Range(0, int(std::size(damages)))),
                         CaseName);

} // namespace
