// The names of the files of one export and their sequence number, and the guard that keeps a
// value from breaking a record.
#include "exchange/export/exportFiles.h"
#include "exchange/export/exportFormat.h"
#include "exportFixture.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/properties/columnSpec.h"
#include "support/planBuilder.h"
#include "support/programFolderScope.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerExportFileKind;

const QString timestamp = QStringLiteral("20250303060000");

class ExportFileNames : public ::testing::Test {
protected:
    TviewerExportFileNames Names(const QString& address = QString()) const {
        return TviewerExportFileNames(folder.Path(), timestamp, settings.config, address);
    }
    QString Short(TviewerExportFileKind kind, const QString& address = QString()) const {
        return Names(address).ShortName(kind);
    }
    void Touch(const QString& name) const { folder.WriteFile(name, "old"); }

    TestSettings settings;
    TempFolder folder;
};

TEST_F(ExportFileNames, EveryFileOfTheFirstExportWithTheDefaults) {
    const TviewerExportFileNames names = Names();
    EXPECT_EQ(names.SeqNo(), 1);
    EXPECT_EQ(names.Name(operations), folder.FilePath("AGOUT.20250303060000.1.MAN"));
    const std::pair<TviewerExportFileKind, const char*> expected[] = {
        {operationSupplement, "AGOUT.C.20250303060000.1.MAN"},
        {orders, "AUOUT.20250303060000.1.MAN"},
        {orderSupplement, "AUOUT.C.20250303060000.1.MAN"},
        {dividedOperations, "AGSPLITOUT.20250303060000.1.MAN"},
        {transfers, "UMLAGEROUT.20250303060000.1.MAN"},
        {purchases, "BESTELLOUT.20250303060000.1.MAN"},
        {material, "MATOUT.20250303060000.1.MAN"},
        {customerOrders, "KDOUT.20250303060000.1.MAN"},
        {orderOperationMaterial, "AFLOUT.20250303060000.1.MAN"},
    };
    for (const auto& [kind, name] : expected)
        EXPECT_EQ(names.ShortName(kind), QString::fromLatin1(name));
}

TEST_F(ExportFileNames, SequenceNumberIsFreeForEveryFileTheExportWrites) {
    Touch("AGOUT.20250303060000.1.MAN");
    EXPECT_EQ(Short(customerOrders), u"KDOUT.20250303060000.2.MAN")
        << "a file that did not exist with 1 takes the number of the operation file";

    // An older customer-order file alone is not overwritten either.
    Touch("KDOUT.20250303060000.2.MAN");
    EXPECT_EQ(Names().SeqNo(), 3);

    // Without the operation file the order file finds the number, and the others follow it.
    settings.config.exportAG->enabled = false;
    settings.config.exportSales->enabled = false;
    Touch("AUOUT.20250303060000.1.MAN");
    EXPECT_EQ(Short(material), u"MATOUT.20250303060000.2.MAN");

    // Files the settings do not ask for hold no number.
    settings.config.exportAU->enabled = false;
    settings.config.exportItems->enabled = false;
    EXPECT_EQ(Names().SeqNo(), 1);
}

// A link planted in the export folder under a name of the set takes that name, dangling or
// not: the set goes to the next free number instead of writing through it.
TEST_F(ExportFileNames, ALinkUnderANameOfTheSetTakesItDanglingOrNot) {
    settings.config.exportRelocationsAndPurchase = true;
    settings.config.exportAFLout = true;
    TempFolder elsewhere;
    const QString victim = elsewhere.WriteFile(QStringLiteral("victim"), "keep");
    for (const QString& target : {elsewhere.FilePath(QStringLiteral("missing")), victim}) {
        for (const TviewerExportFileKind kind :
             {operations, operationSupplement, orders, orderSupplement, transfers, purchases,
              material, customerOrders, orderOperationMaterial}) {
            TempFolder exportFolder;
            const QString name =
                TviewerExportFileNames(exportFolder.Path(), timestamp, settings.config, QString())
                    .ShortName(kind);
            exportFolder.MakeLink(name, target);
            const TviewerExportFileNames names(exportFolder.Path(), timestamp, settings.config,
                                               QString());
            EXPECT_EQ(names.SeqNo(), 2) << name.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST_F(ExportFileNames, AddressOnlyInOperationAndOrderFilesAndNoNumberWhenSwitchedOff) {
    settings.config.exportUseSeqNo = false;
    Touch("AGOUT.20250303060000.10_1_2_3.MAN");
    const QString address = QStringLiteral("10_1_2_3");
    EXPECT_EQ(Names(address).SeqNo(), 0);
    EXPECT_EQ(Short(operations, address), u"AGOUT.20250303060000.10_1_2_3.MAN");
    EXPECT_EQ(Short(operationSupplement, address), u"AGOUT.C.20250303060000.10_1_2_3.MAN");
    EXPECT_EQ(Short(orders, address), u"AUOUT.20250303060000.10_1_2_3.MAN");
    EXPECT_EQ(Short(orderSupplement, address), u"AUOUT.C.20250303060000.10_1_2_3.MAN");
    EXPECT_EQ(Short(material, address), u"MATOUT.20250303060000.MAN");
    EXPECT_EQ(Short(orderOperationMaterial, address), u"AFLOUT.20250303060000.MAN");
}

TEST_F(ExportFileNames, RelativeFolderWithBackslashesLiesInTheProgramFolder) {
    const TviewerExportFileNames names = [&] {
        const ProgramFolderScope program(folder.Path());
        return TviewerExportFileNames(QStringLiteral("out\\sub\\"), timestamp, settings.config,
                                      QString());
    }();
    EXPECT_EQ(names.Name(orders), folder.FilePath("out/sub/AUOUT.20250303060000.1.MAN"));
}

// With number 1 taken and 2 free the export gets number 2; the computer's address goes into
// the names only when the settings ask for it.
TEST_F(ExportFileNames, MakeExportFileNameTakesTheFirstFreeNumberAndTheAddressWhenAsked) {
    Touch("AGOUT.20250303060000.1.MAN");
    const TviewerExportFileNames numbered =
        MakeExportFileName(folder.Path(), timestamp, settings.config);
    EXPECT_EQ(numbered.SeqNo(), 2);
    EXPECT_EQ(numbered.FileName(), folder.FilePath("AGOUT.20250303060000.2.MAN"));
    EXPECT_TRUE(numbered.IpText().isEmpty());

    settings.config.exportUseIP = true;
    settings.config.exportUseSeqNo = false;
    const TviewerExportFileNames addressed =
        MakeExportFileName(folder.Path(), timestamp, settings.config);
    const QString address = FirstLocalIPAddress(true);
    EXPECT_EQ(addressed.IpText(), address);
    EXPECT_EQ(addressed.SeqNo(), 0);
    EXPECT_EQ(addressed.FileName(),
              folder.FilePath(QStringLiteral("AGOUT.20250303060000.") +
                              (address.isEmpty() ? QString() : address + u'.') +
                              QStringLiteral("MAN")));
}

TEST(ExportFieldGuard, ReplacesWhatEndsAFieldOrRecordAndWarnsOnceNamingTheFirstRecord) {
    struct Case {
        const char* separator;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"#", "plain", "plain"},
        {"#", "a#b##c", "a b  c"},
        {"#", "line\r\nbreak", "line  break"},
        {"#", "pipe|stays", "pipe|stays"},
        {"|", "a|b\nc#d", "a b c#d"},
        {"<>", "x<>y<z", "x y<z"},
        {"<>", "half<", "half<"},
        {"\t", "tab\tcut", "tab cut"},
        {"", "no\tseparator\n", "no\tseparator "},
    };
    WarningCapture warnings;
    TviewerExportFieldGuard guard;
    for (const Case& c : cases)
        EXPECT_EQ(guard.Clean(QString::fromUtf8(c.value), QStringLiteral("K%1").arg(c.value),
                              QString::fromLatin1(c.separator)),
                  QString::fromUtf8(c.expected))
            << c.value;
    guard.WarnIfCleaned();
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcRemain, {QStringLiteral("Ka#b##c")}));
}

// The guard reads four characters at a time: a breaking character is found wherever it stands,
// and characters close to the breaking ones, or wide ones, never stop a value.
TEST(ExportFieldGuard, KeepsLooksAtEveryPositionOfALongValue) {
    const QString separator = QStringLiteral("#");
    const char16_t breaking[] = {u'\r', u'\n', u'#'};
    const char16_t harmless[] = {u'\t', u'\x0c', u'\x0e', u'$', u'\u8000', u'\uffff'};
    for (qsizetype position = 0; position < 11; ++position) {
        QString value(11, u'x');
        for (const char16_t c : breaking) {
            value[position] = QChar(c);
            EXPECT_FALSE(TviewerExportFieldGuard::Keeps(value, separator)) << position << int(c);
        }
        for (const char16_t c : harmless) {
            value[position] = QChar(c);
            EXPECT_TRUE(TviewerExportFieldGuard::Keeps(value, separator)) << position << int(c);
        }
    }
    const QString twoCharacters = QStringLiteral("<>");
    EXPECT_FALSE(TviewerExportFieldGuard::Keeps(u"abc<>defgh", twoCharacters));
    EXPECT_TRUE(TviewerExportFieldGuard::Keeps(u"abc<<defg>", twoCharacters));
}

TEST(ExportFieldGuard, NoWarningWhenNothingWasReplaced) {
    WarningCapture warnings;
    TviewerExportFieldGuard guard;
    guard.Clean(QStringLiteral("value"), QStringLiteral("K1"), QStringLiteral("#"));
    guard.WarnIfCleaned();
    EXPECT_EQ(warnings.list.Count(), 0);
}

// A table field is screened as it is copied into the line, four characters at a time: a
// breaking character is cleaned wherever it stands, and the characters close to it, or wide
// ones, are copied as they are.
TEST(ExportLines, AFieldIsCleanedOrCopiedWholeWhateverThePositionOfACharacter) {
    ExportFixture fixture;
    TviewerExportContext context(fixture.plan.data, fixture.Config(), false);
    TviewerExportLines lines(context, QStringLiteral("#"));
    const struct {
        char16_t character;
        bool breaks;
    } characters[] = {{u'\r', true},  {u'\n', true},      {u'#', true},
                      {u'\t', false}, {u'\x0c', false},   {u'\x0e', false},
                      {u'$', false},  {u'\u8000', false}, {u'\uffff', false}};
    QStringList expected;
    for (qsizetype position = 0; position < 11; ++position) {
        for (const auto& c : characters) {
            QString value(11, u'x');
            value[position] = QChar(c.character);
            lines.BeginLine(QStringLiteral("K"));
            lines.AddField(value);
            lines.EndLine();
            if (c.breaks)
                value[position] = u' ';
            expected.append(value + u'#');
        }
    }
    EXPECT_EQ(lines.Lines(), expected);
    EXPECT_TRUE(context.fieldGuard.Cleaned());
}

// A file many times longer than the text encoded at once: every line, wide characters among
// them, arrives whole and in order, in the file as in the lines.
TEST(ExportLines, ALongFileHoldsEveryLineInOrder) {
    ExportFixture fixture;
    TviewerExportContext context(fixture.plan.data, fixture.Config(), false);
    TviewerExportLines lines(context, QStringLiteral("#"));
    QStringList expected;
    for (int i = 0; i < 30000; ++i) {
        const QString value = QStringLiteral("Zeile %1 über Ärger").arg(i);
        lines.BeginLine(QStringLiteral("K"));
        lines.AddField(value);
        lines.EndLine();
        expected.append(value + u'#');
    }
    lines.SaveToFile(fixture.folder.FilePath("out"));
    EXPECT_EQ(fixture.Lines("out"), expected);
    EXPECT_EQ(lines.Lines(), expected);
}

// Lines streamed into their file arrive whole and in order, and the file takes its place only
// when it is saved: an export that stops half-way leaves the former file as it was.
TEST(ExportLines, StreamedLinesReplaceTheFileOnlyWhenSaved) {
    ExportFixture fixture;
    TviewerExportContext context(fixture.plan.data, fixture.Config(), false);
    const QString path = fixture.folder.FilePath("out");
    WriteFileAtomically(path, QByteArrayLiteral("former\r\n"));
    TviewerExportLines lines(context, QStringLiteral("#"));
    lines.StreamInto(path);
    QStringList expected;
    for (int i = 0; i < 30000; ++i) {
        const QString value = QStringLiteral("Zeile %1 über Ärger").arg(i);
        lines.BeginLine(QStringLiteral("K"));
        lines.AddField(value);
        lines.EndLine();
        expected.append(value + u'#');
    }
    EXPECT_EQ(fixture.Lines("out"), QStringList{QStringLiteral("former")});
    EXPECT_FALSE(lines.IsEmpty());
    lines.SaveToFile(path);
    EXPECT_EQ(fixture.Lines("out"), expected);
}

} // namespace
