// The print-profile editor: its working copy by table (names, kinds of rows, widths) and the
// dialog offscreen, driven through its controls: add, change and remove a column, two fonts,
// OK, then the profile saved to its file and read back.

#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "widgets/print/printProfileDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The index returned is a position in the editor's own choice list, which SetRowProperty takes and
// which also serves as the position in the dialog's property boxes. An identifier that is not on
// offer gives -1, and the callers hand that straight on, so only name identifiers the editor
// offers.
int ChoiceIndex(const TviewerPrintProfileEdit& edit, const QString& identifier) {
    for (int c = 0; c < edit.Choices().size(); ++c)
        if (edit.Choices()[c].identifier == identifier)
            return c;
    return -1;
}

// The dialog's control of that name; the test stops when it is missing.
template <class W> W* DialogControl(const QDialog& dialog, const QString& name) {
    // findChild searches the whole widget tree and matches both the object name and the class W,
    // so a control of that name but another class counts as missing too.
    W* widget = dialog.findChild<W*>(name);
    // A fatal gtest assertion needs a function returning void, so this helper throws instead, and
    // the test ends before a null pointer is used.
    if (!widget)
        throw std::runtime_error("no control " + name.toStdString());
    return widget;
}

// Columns are compared by the property name in their definition. The tests assert the column count
// first, so that the index given here exists.
QString PropertyOf(const TviewerPrintMBL& profile, int column) {
    return profile.Items(column).Definition().PropertyName();
}

TEST(PrintProfileEdit, TheNameMustBeGivenAndUniqueInItsList) {
    TestSettings settings;
    TviewerPrintMBLlist list;
    // The list takes ownership and hands back a reference to the stored profile, so the reference
    // may be used only while the list lives.
    TviewerPrintMBL& first = list.Add(std::make_unique<TviewerPrintMBL>());
    first.profileName = QStringLiteral("Dreherei");
    TviewerPrintMBL& second = list.Add(std::make_unique<TviewerPrintMBL>());
    second.profileName = QStringLiteral("Montage");
    TviewerPrintMBL builtIn;
    // Spaces alone count as no name, and spaces around a name do not make it different: " Dreherei
    // " still clashes with "Dreherei". "Montage" is the second profile's own name, so its own
    // entry in the list must not count as a duplicate.
    const struct {
        TviewerPrintMBL* edited;
        const char* name;
        const char* error; // start of the message; none when OK may close
    } cases[] = {
        {&second, "", "Bitte geben Sie einen Namen"},
        {&second, "   ", "Bitte geben Sie einen Namen"},
        {&second, "Dreherei", "Der Namen des Profils muss eindeutig sein."},
        {&second, " Dreherei ", "Der Namen des Profils muss eindeutig sein."},
        {&second, "Montage", nullptr},
        {&second, "Lackiererei", nullptr},
        {&builtIn, "", nullptr}, // a built-in profile has no list to check against
    };
    for (const auto& c : cases) {
        // A fresh working copy for each case, so that a name typed in one case cannot reach the
        // next. The profile itself keeps its name throughout, because ApplyTo is not called.
        TviewerPrintProfileEdit edit(*c.edited);
        edit.profileName = QString::fromUtf8(c.name);
        const std::optional<QString> error = edit.NameError(*c.edited);
        EXPECT_EQ(error.has_value(), c.error != nullptr) << c.name;
        // The line above reports a mismatch but lets the test go on, so both sides are checked
        // again before the optional and the text pointer are read.
        if (error && c.error) {
            EXPECT_TRUE(error->startsWith(QString::fromUtf8(c.error))) << c.name;
        }
    }
}

TEST(PrintProfileEdit, RowsTakeTheirKindFromThePropertyAndGiveBackOneColumnEach) {
    TestSettings settings;
    TviewerPrintMBL profile;
    TviewerPrintProfileEdit edit(profile);
    // A profile without columns opens with one row.
    ASSERT_EQ(edit.Rows().size(), 1);
    // The only row cannot be deleted, so the editor is not left without a row.
    EXPECT_FALSE(edit.CanDeleteRow());
    const struct {
        const char* identifier;
        TviewerExportLineType type;
    } kinds[] = {{"vepAGstartTime", TviewerExportLineType::veltTime},
                 {"vepAGtr", TviewerExportLineType::veltDuration},
                 {"vepOrderDeliveryDate", TviewerExportLineType::veltTime},
                 {"vepResCompleteTolerance", TviewerExportLineType::veltDuration},
                 {"vepAGname", TviewerExportLineType::veltGeneric}};
    for (const auto& k : kinds) {
        // The same row runs through all the kinds, so each step also checks the change away from
        // the kind before: time, duration, time, duration, generic.
        edit.SetRowProperty(0, ChoiceIndex(edit, QString::fromUtf8(k.identifier)));
        EXPECT_EQ(edit.Rows()[0].lineType, k.type) << k.identifier;
    }
    // The loop left the row on a generic property. It has to be a duration again before the
    // duration mode set below has a meaning for the column.
    edit.SetRowProperty(0, ChoiceIndex(edit, QStringLiteral("vepAGtr")));
    // The width box counts in tenths of the profile's unit: 25 here becomes a column width of 2.5.
    // Since 2.5 has an exact binary form, the test can compare it for equality.
    edit.Row(0).spinWidth = 25;
    edit.Row(0).durationMode = TviewerExportDurationMode::vedmHour;
    // Until this call the changes exist only in the working copy; it writes one column per row
    // into the profile.
    edit.ApplyTo(profile);
    ASSERT_EQ(profile.Count(), 1);
    EXPECT_EQ(PropertyOf(profile, 0), QStringLiteral("vepAGtr"));
    EXPECT_EQ(profile.Items(0).settings.width, 2.5);
    EXPECT_EQ(profile.Items(0).Definition().durationMode, TviewerExportDurationMode::vedmHour);
    EXPECT_TRUE(profile.Items(0).settings.dateTimeFormat.isEmpty());
    // At most thirty rows.
    for (int r = 0; r < 40; ++r)
        edit.AddRow(0);
    // One row plus forty additions would make 41, so the calls beyond the limit must add nothing.
    EXPECT_EQ(edit.Rows().size(), TviewerPrintProfileEdit::maxRows);
}

TEST(PrintProfileDialog, AddChangeAndRemoveAColumnSaveAndReopen) {
    TestSettings settings;
    TempFolder folder;
    TviewerPrintMBLlist list;
    TviewerPrintMBL& profile = list.Add(std::make_unique<TviewerPrintMBL>());
    profile.profileName = QStringLiteral("Dreherei");
    profile.SetDefault();
    // The row numbers further down rest on these six columns: the added row makes seven, numbered
    // 0 to 6, and deleting row 6 leaves six again.
    ASSERT_EQ(profile.Count(), 6);

    Tviewer_printMBLedit dialog(profile);
    // The headline font and then the lines font, each chosen in the font dialog.
    int asked = 0;
    // These functions stand in for the font and colour dialogs, which would otherwise wait for a
    // user. The counter rises after each use, so the first font asked for gets size 20 and the
    // second 21, which later tells the headline font from the lines font.
    dialog.SetChoosers(
        [&asked](const TFontSpec& start) {
            TFontSpec chosen = start;
            chosen.name = QStringLiteral("Courier");
            chosen.size = 20 + asked++;
            return std::optional(chosen);
        },
        [](TColor) { return std::optional<TColor>(clYellow); });
    dialog.show();
    // Runs the pending events, so that work queued by a click or a new selection is done before
    // the next control is looked up by name.
    const auto settle = [] { QApplication::processEvents(); };
    DialogControl<QLineEdit>(dialog, QStringLiteral("EditProfileName"))
        ->setText(QStringLiteral("Drehen"));
    DialogControl<QPushButton>(dialog, QStringLiteral("ButtonHeadline"))->click();
    DialogControl<QPushButton>(dialog, QStringLiteral("ButtonLines"))->click();
    DialogControl<QPushButton>(dialog, QStringLiteral("ColorLinesEven"))->click();
    // Add a row after the first, make it the operation's setup time at 25 (2.5 cm).
    DialogControl<QPushButton>(dialog, QStringLiteral("ButtonAdd0"))->click();
    settle();
    // The new row stands right after row 0, so its controls carry the number 1 and the former rows
    // 1 to 5 have become 2 to 6.
    auto* property = DialogControl<QComboBox>(dialog, QStringLiteral("ComboProperty1"));
    property->setCurrentIndex(ChoiceIndex(dialog.Working(), QStringLiteral("vepAGtr")));
    settle();
    // A duration row has a mode list and no date format field. findChild is called directly here
    // because DialogControl would throw on the control that is meant to be absent.
    EXPECT_NE(dialog.findChild<QComboBox*>(QStringLiteral("ComboMode1")), nullptr);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("EditDateTimeFormat1")), nullptr);
    DialogControl<QSpinBox>(dialog, QStringLiteral("SpinWidth1"))->setValue(25);
    DialogControl<QLineEdit>(dialog, QStringLiteral("EditHeadline1"))
        ->setText(QStringLiteral("Rüsten"));
    // Change the first column to the order's delivery date, remove the last one ("Ende").
    DialogControl<QComboBox>(dialog, QStringLiteral("ComboProperty0"))
        ->setCurrentIndex(ChoiceIndex(dialog.Working(), QStringLiteral("vepOrderDeliveryDate")));
    settle();
    DialogControl<QPushButton>(dialog, QStringLiteral("ButtonDelete6"))->click();
    settle();
    settle();
    // Saving a picture does not create folders, so the output folder is made first; mkpath on "."
    // creates the folder itself with its parents.
    QDir(QStringLiteral(VIEWER_PRINT_OUTPUT_FOLDER)).mkpath(QStringLiteral("."));
    dialog.grab().save(QDir(QStringLiteral(VIEWER_PRINT_OUTPUT_FOLDER))
                           .filePath(QStringLiteral("printProfileEditor.png")));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const QString file = folder.FilePath(QStringLiteral("vorlixPrintProfiles.qmf"));
    // The list still owns the edited profile, so saving the list after accept also shows that the
    // dialog wrote its working copy back.
    list.SaveToFile(file);
    TviewerPrintMBLlist reopened;
    reopened.LoadFromFile(file);
    ASSERT_EQ(reopened.Count(), 1);
    const TviewerPrintMBL& read = reopened.Items(0);
    EXPECT_EQ(read.profileName, QStringLiteral("Drehen"));
    ASSERT_EQ(read.Count(), 6);
    EXPECT_EQ(PropertyOf(read, 0), QStringLiteral("vepOrderDeliveryDate"));
    EXPECT_EQ(PropertyOf(read, 1), QStringLiteral("vepAGtr"));
    EXPECT_EQ(read.Items(1).settings.width, 2.5);
    EXPECT_EQ(read.Items(1).Definition().headLine, QStringLiteral("Rüsten"));
    // This was column 4 of the defaults. The inserted row moved it to 5, and with row 6 deleted it
    // is now the last.
    EXPECT_EQ(PropertyOf(read, 5), QStringLiteral("vepOrderArticleNr"));
    // The two fonts stay apart; the even rows took the chosen colour.
    EXPECT_EQ(read.FontHeadline.size, 20);
    EXPECT_EQ(read.FontLines.size, 21);
    // The font nobody changed must come back from the file equal to that of a new profile.
    EXPECT_EQ(read.FontColumnHead, TviewerPrintMBL().FontColumnHead);
    EXPECT_EQ(read.ColorLineEven, clYellow);
}

TEST(PrintProfileDialog, ACancelledFontKeepsItsFontAndADuplicateNameIsRefused) {
    TestSettings settings;
    TviewerPrintMBLlist list;
    list.Add(std::make_unique<TviewerPrintMBL>()).profileName = QStringLiteral("Dreherei");
    TviewerPrintMBL& second = list.Add(std::make_unique<TviewerPrintMBL>());
    second.profileName = QStringLiteral("Montage");
    Tviewer_printMBLedit dialog(second);
    // A cancelled font dialog leaves the font as it was.
    dialog.SetChoosers([](const TFontSpec&) { return std::optional<TFontSpec>(); },
                       [](TColor) { return std::optional<TColor>(); });
    DialogControl<QPushButton>(dialog, QStringLiteral("ButtonHeadline"))->click();
    EXPECT_EQ(dialog.Working().FontHeadline, second.FontHeadline);
    // The name goes straight into the working copy, without the name field, and accept must still
    // check it.
    dialog.Working().profileName = QStringLiteral("Dreherei");
    // The answer has to be in place before accept, as the error message would otherwise wait for
    // someone to close it.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    // A refused OK must not write anything back, so the profile still has its old name.
    EXPECT_EQ(second.profileName, QStringLiteral("Montage"));
}

} // namespace
