// The dialog of the property settings offscreen: a checked entry is an offered property, "OK"
// rebuilds the hidden sets by position and writes the file, "Abbrechen" changes nothing, a file
// that cannot be written is reported; the settings window opens it from its page "Erweitert".

#include "settings/configPropVisible.h"

#include "foundation/properties/propertySettings.h"
#include "session/commands.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "settings/settingsCommand.h"
#include "settings/twoColumnCheckList.h"
#include "support/configFolder.h"
#include "support/modalWindow.h"
#include "support/propertySettingsFile.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using enum TviewerExportPropertyAG;
using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;
using enum TviewerFilterProperty;

// Gives each test its own settings and folder. The file does not exist until something saves it,
// so a missing file proves that nothing was written.
class ConfigPropVisibleTest : public ::testing::Test {
protected:
    ConfigPropVisibleTest() {
        // "OK" saves to this name, so it has to point into the temporary folder before a dialog
        // runs; File reads the same name back.
        properties.myFilename = folder.FilePath(QStringLiteral("vorlixProp.qmf"));
    }

    QByteArray File() const { return folder.ReadFile(QStringLiteral("vorlixProp.qmf")); }

    // Runs the dialog; `act` works on the shown dialog and closes it.
    bool Edit(std::function<void(Tviewer_configPropVisible&)> act) {
        // Must exist before the modal call, which returns only once the dialog is closed. `act`
        // therefore has to close the dialog itself, and opened() reports a dialog that never
        // appeared.
        WhenModalOpens<Tviewer_configPropVisible> answer(std::move(act));
        const bool confirmed = EditConfigProperties(properties, nullptr);
        EXPECT_TRUE(answer.opened());
        return confirmed;
    }

    TempFolder folder;
    TviewerConfigProperties properties;
};

template <class Child> Child* Find(QWidget& window, const char* name) {
    // Type and object name both have to match. A missing child is reported by its name before null
    // is returned.
    auto* child = window.findChild<Child*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TviewerTwoColumnCheckList& List(QWidget& window, const char* name) {
    return *Find<TviewerTwoColumnCheckList>(window, name);
}

void Click(QWidget& window, const char* button) {
    Find<QPushButton>(window, button)->click();
}

// A button of the dialog's button box, by its caption.
QPushButton* Button(QWidget& dialog, const QString& caption) {
    // Found by the visible caption, which has to match completely, so a renamed or translated
    // button is reported as a failure.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}

void ClickOK(QWidget& dialog) {
    Button(dialog, QStringLiteral("OK"))->click();
}

TEST_F(ConfigPropVisibleTest, FrameAndAnEntryPerPropertyButTheUserDefinedOne) {
    Tviewer_configPropVisible dialog;
    // Fill is called without the modal run, so the frame and the lists can be examined while
    // nothing is read back or saved.
    dialog.Fill(properties);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Verwaltung der Eigenschaftslisten"));
    EXPECT_EQ(dialog.size(), QSize(653, 340));
    EXPECT_TRUE(Button(dialog, QStringLiteral("OK"))->isDefault());
    const QTabWidget* pages = Find<QTabWidget>(dialog, "PageControl");
    const QStringList captions = {"Allgemeines", "Arbeitsgänge", "Aufträge", "Ressourcen",
                                  "Filter"};
    for (int page = 0; page < int(captions.size()); ++page)
        EXPECT_EQ(pages->tabText(page), captions[page]);

    // The counts leave out the user-defined property of each list. A property added to one of the
    // enums changes its count here.
    const struct {
        const char* list;
        int count;
    } lists[] = {{"ChecklistOperations", 60},
                 {"ChecklistOrders", 77},
                 {"ChecklistRes", 25},
                 {"ChecklistFilter", 62}};
    for (const auto& expected : lists) {
        SCOPED_TRACE(expected.list);
        const TviewerTwoColumnCheckList& list = List(dialog, expected.list);
        // Stops the test on a wrong count, so the loop over the captions only walks a list of the
        // expected length.
        ASSERT_EQ(list.Count(), expected.count);
        for (int position = 0; position < list.Count(); ++position)
            EXPECT_FALSE(list.Caption(position).isEmpty()) << position;
    }
    // By default only vepOrderAutoPrio is hidden.
    const TviewerTwoColumnCheckList& orders = List(dialog, "ChecklistOrders");
    // A position in the list is the number of the property in its enum, so int(vepOrderAutoPrio)
    // serves as both. Checked means offered, hence this one position is unchecked.
    for (int position = 0; position < orders.Count(); ++position)
        EXPECT_EQ(orders.IsChecked(position), position != int(vepOrderAutoPrio)) << position;
}

TEST_F(ConfigPropVisibleTest, OkRebuildsTheHiddenSetsByPositionAndWritesTheFile) {
    // One hidden property is shown again below and another is hidden, so the set goes from
    // {vepResCapa} to {vepResMDE}. A rebuild that only added entries would keep both.
    properties.ignorePropRes = {vepResCapa};
    properties.ignorePropFilter = {vfpUserDefined}; // has no entry, so OK drops it
    EXPECT_TRUE(Edit([](Tviewer_configPropVisible& dialog) {
        Find<QCheckBox>(dialog, "CheckUsePropColorsCombo")->setChecked(false);
        Find<QCheckBox>(dialog, "CheckUsePropColorsAllInfo")->setChecked(true);
        Find<QCheckBox>(dialog, "CheckUseGroupsAllInfos")->setChecked(false);
        QComboBox* colorRes = Find<QComboBox>(dialog, "ColorRes");
        // The colour is looked up by its value, so the order of the colours in the list does not
        // matter.
        colorRes->setCurrentIndex(colorRes->findData(clRed));
        TviewerTwoColumnCheckList& operations = List(dialog, "ChecklistOperations");
        operations.SetChecked(0, false);
        operations.SetChecked(operations.Count() - 1, false); // the last entry, in the right column
        List(dialog, "ChecklistOrders").SetChecked(int(vepOrderAutoPrio), true);
        List(dialog, "ChecklistRes").SetChecked(int(vepResCapa), true);
        List(dialog, "ChecklistRes").SetChecked(int(vepResMDE), false);
        ClickOK(dialog);
    }));

    TviewerConfigProperties expected;
    expected.useColorCombo = false;
    expected.useColorAllInfo = true;
    expected.useGroupsAllInfo = false;
    expected.colorRes = clRed;
    // Position 0 is vepAGoriginalID. With 60 entries the last position is 59, the value just
    // before vepAGuserDefined, which has no entry.
    expected.ignorePropOperations = {vepAGoriginalID,
                                     TviewerExportPropertyAG(int(vepAGuserDefined) - 1)};
    expected.ignorePropOrders = {};
    expected.ignorePropRes = {vepResMDE};
    TempFolder expectedFolder;
    // The expected file is written by the same SaveToFile from default settings plus the edits, so
    // the comparison also catches a setting the dialog changed without being asked to.
    expected.SaveToFile(expectedFolder.FilePath(QStringLiteral("expected.qmf")));
    EXPECT_EQ(File(), expectedFolder.ReadFile(QStringLiteral("expected.qmf")));
    EXPECT_TRUE(properties.ignorePropFilter.IsEmpty());
}

TEST_F(ConfigPropVisibleTest, OkUnchangedRewritesTheSameBytesAndCancelChangesNothing) {
    const QByteArray written = changedPropertySettingsFile;
    properties.LoadFromFile(folder.WriteFile(QStringLiteral("vorlixProp.qmf"), written));
    // Removed after loading, so the bytes compared below can only come from "OK".
    QFile::remove(properties.myFilename);
    EXPECT_TRUE(Edit([](Tviewer_configPropVisible& dialog) { ClickOK(dialog); }));
    EXPECT_EQ(File(), written);

    // Removed again, because after "Abbrechen" the mere existence of the file would show that
    // something was saved.
    QFile::remove(properties.myFilename);
    EXPECT_FALSE(Edit([](Tviewer_configPropVisible& dialog) {
        Find<QCheckBox>(dialog, "CheckUsePropColorsAllInfo")->setChecked(false);
        List(dialog, "ChecklistFilter").SetChecked(int(vfpCustomerName), true);
        Button(dialog, QStringLiteral("Abbrechen"))->click();
    }));
    EXPECT_FALSE(QFile::exists(properties.myFilename));
    EXPECT_TRUE(properties.useColorAllInfo);
    // The loaded settings hide vfpCustomerName. The dialog checked it before it was cancelled, and
    // the set must still contain it.
    EXPECT_EQ(properties.ignorePropFilter, TviewerPropertySet{vfpCustomerName});
}

TEST_F(ConfigPropVisibleTest, AFileThatCannotBeWrittenIsReportedAndTheSettingsAreTaken) {
    // The folder "fehlt" does not exist, so the file cannot be created in it.
    properties.myFilename = folder.FilePath(QStringLiteral("fehlt/vorlixProp.qmf"));
    ScriptedDialogs dialogs;
    // The answer to the message has to be prepared before Edit, as the message appears while Edit
    // is still running.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_TRUE(Edit([](Tviewer_configPropVisible& dialog) {
        Find<QCheckBox>(dialog, "CheckUsePropColorsAllInfo")->setChecked(true);
        ClickOK(dialog);
    }));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions().front().type, TMsgDlgType::mtError);
    EXPECT_TRUE(dialogs.Questions().front().text.contains(QStringLiteral("vorlixProp.qmf")));
    // The failed write does not undo the edit: Edit returned true and the new value stays in
    // memory.
    EXPECT_TRUE(properties.useColorAllInfo);
}

// The button of the page "Erweitert" edits the settings handed to the command and saves them at
// once; closing the settings window with "Abbrechen" does not undo that.
TEST_F(ConfigPropVisibleTest, TheSettingsWindowOpensTheDialogFromItsPageErweitert) {
    ConfigFolder env;
    TConfig config;
    env.Save(config);
    bool applied = false;
    TviewerCommandRegistry registry;
    QWidget mainWindow;
    RegisterSettingsCommand(
        registry,
        {.config = [&]() -> TConfig& { return config; },
         .viewerConfigProperties = [&]() -> TviewerConfigProperties& { return properties; },
         .menus = {},
         .window = &mainWindow,
         .applySettings = [&](const TviewerSettingsChanges&) { applied = true; }});
    int extendedPage = 0;
    // The page is searched by its caption, so pages may be added or moved. The caption has to be
    // in the table, since only finding it ends the loop.
    while (std::strcmp(SettingsPages()[std::size_t(extendedPage)].caption, "Erweitert") != 0)
        ++extendedPage;

    // Declared outside the settings window's handler so that opened() can still be asked after
    // both windows have closed.
    std::unique_ptr<WhenModalOpens<Tviewer_configPropVisible>> propertyDialog;
    WhenModalOpens<Tviewer_Konfiguration> settingsWindow([&](Tviewer_Konfiguration& window) {
        window.ShowPage(extendedPage);
        // Created while the settings window is already open and before the click, because the
        // click opens the inner dialog and returns only after that one has closed.
        propertyDialog = std::make_unique<WhenModalOpens<Tviewer_configPropVisible>>(
            [](Tviewer_configPropVisible& dialog) {
                Find<QCheckBox>(dialog, "CheckUsePropColorsAllInfo")->setChecked(true);
                ClickOK(dialog);
            });
        Click(window, "ButtonEditPropConfig");
        Click(window, "ButtonCancel");
    });
    registry.Find(QStringLiteral("Optionen1"))->run();
    // Stops here if the settings window never opened; propertyDialog would then still be null and
    // is dereferenced next.
    ASSERT_TRUE(settingsWindow.opened());
    EXPECT_TRUE(propertyDialog->opened());
    EXPECT_TRUE(properties.useColorAllInfo);
    EXPECT_TRUE(File().contains("\r\nuseColorAllInfo=1\r\n"));
    // applySettings is expected although the settings window itself was left with "ButtonCancel".
    EXPECT_TRUE(applied);
}

TEST_F(ConfigPropVisibleTest, PicturesOfEveryPage) {
    Tviewer_configPropVisible dialog;
    dialog.Fill(properties);
    dialog.show();
    QTabWidget* pages = Find<QTabWidget>(dialog, "PageControl");
    // Saving a picture does not create folders, so the output folder has to exist first.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents(); // lays the shown page out
        EXPECT_TRUE(dialog.grab().save(
            QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/configPropVisible_%1.png").arg(page)));
    }
}

} // namespace
