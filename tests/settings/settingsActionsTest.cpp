// The settings window's buttons that act at once, offscreen: they edit working copies of the
// EDP queries, the abas SQL statements, the NAV and IVS statements, the EDP client list, the
// further NAV companies and the menus, which reach the settings and their side files on "OK"
// and are dropped by "Abbrechen".

#include "settings/settingsActions.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "settings/externalProgramVarHelp.h"
#include "settings/form/configWindow.h"
#include "settings/form/settingsPages.h"
#include "settings/konfiguration.h"
#include "settingsWindowFixture.h"
#include "support/configFolder.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "support/settings/settingsFormValues.h"
#include "widgets/abas/edpQueryEditor.h"
#include "widgets/abas/multiClientDialog.h"
#include "widgets/abas/sqlEditor.h"
#include "widgets/menus/configMenuEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the settings window through the fixture: Edit opens one page, the test clicks buttons
// there, and Close ends the window with "OK" or "Abbrechen". Several tests run the same edit
// twice, cancelled first and confirmed second, so the first pass shows that nothing reached the
// settings and the second starts from the same state. Dialogs opened by a button are handled by a
// WhenModalOpens callback or by answers queued in `dialogs`, and both must be in place before the
// click. After Edit returns, the tests compare `config` and often the files on disk.
class SettingsActionsTest : public SettingsWindowTest {
protected:
    // The lambda runs in the body of the fixture's constructor, after the window is built but
    // before the settings are saved and the buttons connected, so the file on disk already holds
    // these values.
    SettingsActionsTest()
        : SettingsWindowTest([](TConfig& config) {
              config.ERPtype = TviewerERPType::erpAbas;
              config.abasImportFormat = TviewerAbasImportFormat::vaiEDP;
              config.configAllERP = true;
          }) {}
};

constexpr const char* edpPage = "Import > Schnittstelle 3.x / AP > EDP";

TEST_F(SettingsActionsTest, AnEdpQueryIsEditedInACopyThatOnlyOkStoresAndWrites) {
    // A reference into the live settings, read again after each pass. It relies on "OK" filling
    // the existing entry and not putting another object in its place.
    const TviewerConfigEDPQuery& live = config.abasEDPconfig->Items(1);
    const QString before = live.database;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit(edpPage, [&] {
            auto* picker = window.findChild<QComboBox*>(QStringLiteral("ComboEDPSelectQuery"));
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->count(), config.abasEDPconfig->Count());
            EXPECT_EQ(picker->itemText(0), config.abasEDPconfig->Items(0).GetQueryCaption());
            picker->setCurrentIndex(1);
            // Created before the click, because the callback has to be waiting when the button
            // opens the dialog. Accepting the dialog only hands the text to the window's copy.
            WhenModalOpens<Tviewer_EditEDPQuery> editor([](Tviewer_EditEDPQuery& dialog) {
                dialog.EditDatabase->setText(QStringLiteral("99"));
                dialog.accept();
            });
            Click("ButtonEDPEditQuery");
            EXPECT_TRUE(editor.opened());
            // Checked between the dialog's own accept and the end of the window: "99" is already
            // entered, yet the settings must still hold the old database.
            EXPECT_EQ(live.database, before) << "the settings wait for OK";
            Close(ok);
        });
        EXPECT_EQ(live.database, ok ? QStringLiteral("99") : before);
        // The file follows the same rule as the settings: the cancelled pass must leave no
        // "database=99" in it, the confirmed pass must write it.
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("edpquery.qmf")).contains("database=99"), ok);
    }
}

TEST_F(SettingsActionsTest, StandardsAndReadingTheFileReplaceTheCopyWhole) {
    // The check after "Abbrechen" needs query 0 to start disabled, otherwise a dropped standard
    // could not be told from one that was taken over.
    config.abasEDPconfig->ResetAllQueries();
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Edit(edpPage, [&] {
        Click("ButtonEDPQueryAbasStandard");
        Close(false);
    });
    EXPECT_FALSE(config.abasEDPconfig->Items(0).enabled) << "Abbrechen drops the standard";

    // A missing file is named; a file that is no UTF-8 text leaves the copy as it was.
    env.folder.WriteFile(QStringLiteral("broken.qmf"), QByteArray("\xff\xfe\x00", 3));
    // One answer for each message of this run: the question about the standard, the missing file
    // and the unreadable file.
    for (int i = 0; i < 3; ++i)
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Edit(edpPage, [&] {
        Click("ButtonEDPQueryVorlixStandard");
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("abasEDPQueryFilename"));
        // The read button goes by the name now in the field, not by the stored one, so each name
        // is typed just before its click.
        field->setText(QStringLiteral("missing.qmf"));
        Click("ButtonEDPQueryLoadNow");
        field->setText(QStringLiteral("broken.qmf"));
        Click("ButtonEDPQueryLoadNow");
        // "OK" writes the queries to the file named in this field, so the usual name goes back in
        // before the window closes.
        field->setText(QStringLiteral("edpquery.qmf"));
        Close(true);
    });
    // An assertion, since the lines below index into the list. Entry 0 is the question from the
    // cancelled run, 1 the one about the vorlix standard, 2 the missing file and 3 the broken one.
    ASSERT_EQ(dialogs.Questions().size(), 4u);
    EXPECT_EQ(dialogs.Questions()[2].text, u"Die Datei missing.qmf ist nicht vorhanden.");
    EXPECT_TRUE(dialogs.Questions()[3].text.startsWith(
        u"Beim Versuch, die EDP-Abfragen zu importieren, ist ein Fehler aufgetreten."));
    // The expected state is built afresh. Had one of the two failed reads touched the copy, its
    // enabled flags could differ from this standard after "OK".
    TviewerConfigEDP vorlixStandard;
    vorlixStandard.InitVorlixStandard();
    for (int index = 0; index < vorlixStandard.Count(); ++index)
        EXPECT_EQ(config.abasEDPconfig->Items(index).enabled, vorlixStandard.Items(index).enabled);
}

TEST_F(SettingsActionsTest, StatementButtonsEditTheirStatementOnOk) {
    config.navisionSQL->AG.SetLines({QStringLiteral("SELECT 1")});
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit("Import > Dynamics NAV > Standard SQL-Abfragen", [&] {
            WhenModalOpens<Tviewer_sql> editor([](Tviewer_sql& dialog) {
                // The dialog must open with the statement from the settings. The check of the
                // title then shows that the button is tied to this statement and not to one of its
                // neighbours.
                EXPECT_EQ(dialog.GetFormValues(), QStringList{QStringLiteral("SELECT 1")});
                EXPECT_TRUE(dialog.windowTitle().endsWith(u"Arbeitsgänge:"));
                dialog.Memo->setPlainText(QStringLiteral("SELECT 2"));
                dialog.accept();
            });
            Click("ButtonNavisionAG");
            EXPECT_TRUE(editor.opened());
            Close(ok);
        });
        EXPECT_EQ(config.navisionSQL->AG.Lines(),
                  QStringList{ok ? QStringLiteral("SELECT 2") : QStringLiteral("SELECT 1")});
        // The dialog callback expects "SELECT 1" at the start of each pass, so the seed is put
        // back whatever this pass stored.
        config.navisionSQL->AG.SetLines({QStringLiteral("SELECT 1")});
    }
}

TEST_F(SettingsActionsTest, TheEdpClientListIsEditedInTheWindowsCopy) {
    config.ERPtype = TviewerERPType::erpAbas;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit("Anbindungen > ERP-System > abas > EDP", [&] {
            WhenModalOpens<Tviewer_EDPMultiClient> clients([](Tviewer_EDPMultiClient& dialog) {
                dialog.CheckUseMultiClient->setChecked(true);
                // Add leaves the new row as the one being edited, so the path set next lands in
                // it. The search for "werk2" in the ini file confirms this.
                dialog.Frame->Add();
                dialog.Frame->EditPath->setText(QStringLiteral("werk2"));
                dialog.accept();
            });
            Click("ButtonAbasEDPMultiClient");
            EXPECT_TRUE(clients.opened());
            EXPECT_EQ(config.abasEDPMultiClientList->Count(), 0) << "the settings wait for OK";
            Close(ok);
        });
        // The switch, the list and the ini file must agree: off, 0 entries and no "werk2" after
        // "Abbrechen"; on, 1 entry and "werk2" after "OK".
        EXPECT_EQ(config.abasEDPuseMulticlient, ok);
        EXPECT_EQ(config.abasEDPMultiClientList->Count(), ok ? 1 : 0);
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")).contains("werk2"), ok);
    }
}

TEST_F(SettingsActionsTest, ChoosersFillTheirFieldsAndKeepSideFilesOfTheProgramFolderByName) {
    // The answers are used up in the order they are queued, so they must match the clicks below:
    // three for the query file, then one for the export folder. The third, nullopt, stands for a
    // cancelled chooser.
    dialogs.AnswerChooseFile(ExeFolder() + QStringLiteral("edpquery.qmf2"));
    dialogs.AnswerChooseFile(QStringLiteral("/srv/abas/edpquery.qmf"));
    dialogs.AnswerChooseFile(std::nullopt);
    dialogs.AnswerChooseFile(QStringLiteral("/srv/export"));
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // "OK" cannot write the queries to /srv/abas
    QStringList fields;
    Edit(edpPage, [&] {
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("abasEDPQueryFilename"));
        // The text is noted after each click, because the next choice would overwrite it.
        for (int i = 0; i < 3; ++i) {
            Click("ButtonEDPSelectQueryFile");
            fields << field->text();
        }
        // The second chooser sits on another page of the same window, so one "OK" stores the
        // fields of both pages.
        window.ShowPage(SettingsPageOfPath("Export > Allgemein"));
        Click("ButtonExportSelDir");
        fields << window.findChild<QLineEdit*>(QStringLiteral("exportDirName"))->text();
        Close(true);
    });
    // The file in the program folder shrinks to its bare name, the one elsewhere keeps its full
    // path, and the cancelled third choice leaves the second text in place, which is why that path
    // appears twice.
    EXPECT_EQ(
        fields,
        QStringList({QStringLiteral("edpquery.qmf2"), QStringLiteral("/srv/abas/edpquery.qmf"),
                     QStringLiteral("/srv/abas/edpquery.qmf"), QStringLiteral("/srv/export")}));
    const std::vector<TFileChoice>& choices = dialogs.FileChoices();
    ASSERT_EQ(choices.size(), 4u);
    // At the first click the field still holds the stored name, so the chooser starts at that name
    // resolved against the program folder.
    EXPECT_EQ(choices[0].start, PathFromExeFolder(QStringLiteral("edpquery.qmf")));
    EXPECT_EQ(choices[0].title, u"Datei für EDP-Abfrage auswählen");
    EXPECT_EQ(choices[0].filter, u"vorlix-EDP-Abfragen (edpquery.qmf*)");
    EXPECT_EQ(choices[3].kind, TFileChoice::Kind::vfcFolder);
    // The chosen path is stored even though the queries could not be written there; the failed
    // write does not hold back the other settings.
    EXPECT_EQ(config.abasEDPQueryFilename, u"/srv/abas/edpquery.qmf");
    EXPECT_EQ(config.exportDirName, u"/srv/export");
}

TEST_F(SettingsActionsTest, TheExternalProgramListIsEditedRowByRowAndStoredOnOk) {
    auto entry = std::make_unique<TviewerConfigExternalProgram>();
    entry->headline = QStringLiteral("Alt");
    entry->PropType = TviewerPropType::ptOrder;
    // The list takes ownership, and `entry` is null from here on. This one row is the old state
    // that "Abbrechen" has to bring back.
    config.ExternalProgramList.push_back(std::move(entry));
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // Declared outside the Edit callback because the text is compared after the window has
        // closed.
        QString parameter;
        Edit("Anbindungen > Externe Programme", [&] {
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListExternalPrograms"));
            auto* headline =
                window.findChild<QLineEdit*>(QStringLiteral("EditExternalProgramHeadline"));
            ASSERT_TRUE(list && headline);
            // Column 1 shows the kind of object as a word for the user: ptOrder appears as
            // "Auftrag".
            EXPECT_EQ(list->topLevelItem(0)->text(1), u"Auftrag");
            EXPECT_FALSE(headline->isEnabled()) << "no entry selected";
            // Adding also selects the new row, which is what enables the fields; the headline
            // typed next belongs to row 1 and not to "Alt".
            Click("ButtonExternalProgramAdd");
            EXPECT_TRUE(headline->isEnabled());
            headline->setText(QStringLiteral("Protokoll"));
            WhenModalOpens<Tviewer_ExternalProgramVarHelp> help(
                [](Tviewer_ExternalProgramVarHelp& dialog) {
                    // Takes the first variable of the third group. The signal is emitted by hand
                    // and no accept() follows, so the double click itself has to carry the
                    // variable into the parameter field.
                    QTreeWidgetItem* variable = dialog.ListVars->topLevelItem(2)->child(0);
                    dialog.ListVars->setCurrentItem(variable);
                    Q_EMIT dialog.ListVars->itemDoubleClicked(variable, 0);
                });
            Click("ButtonExternalProgramsVariables");
            EXPECT_TRUE(help.opened());
            // Read while the new row is still selected, since the fields belong to the selected
            // entry and the selection moves to row 0 below.
            parameter =
                window.findChild<QLineEdit*>(QStringLiteral("EditExternalProgramParameter"))
                    ->text();
            EXPECT_EQ(list->topLevelItem(1)->text(0), u"Protokoll");
            // Removes the old entry, so the new one moves up from row 1 to row 0 and is the only
            // one left for "OK" to store.
            list->setCurrentItem(list->topLevelItem(0));
            Click("ButtonExternalProgramsRemove");
            EXPECT_EQ(list->topLevelItemCount(), 1);
            Close(ok);
        });
        EXPECT_TRUE(parameter.startsWith(u"%vepAG")) << parameter.toStdString();
        // One entry in both passes, for different reasons: "Abbrechen" keeps the single old one,
        // "OK" stores 1 + 1 added - 1 removed. Only the contents below tell them apart.
        ASSERT_EQ(config.ExternalProgramList.size(), 1u);
        const TviewerConfigExternalProgram& stored = *config.ExternalProgramList.front();
        EXPECT_EQ(stored.headline, ok ? u"Protokoll" : u"Alt");
        // The test never picks a kind for the new entry, so ptAG is what the window itself gives
        // it.
        EXPECT_EQ(stored.PropType, ok ? TviewerPropType::ptAG : TviewerPropType::ptOrder);
        EXPECT_EQ(stored.ProgramParameter, ok ? parameter : QString());
    }
}

TEST_F(SettingsActionsTest, TheWebServiceAddressIsProposedFromTheStoredConnection) {
    config.ERPtype = TviewerERPType::erpNavision;
    config.navisionSQL->ServerName = QStringLiteral("nav01");
    config.navisionSQL->MandantName = QStringLiteral("Werk Süd");
    Edit("Anbindungen > ERP-System > Microsoft Dynamics NAV > Web Service / RTC", [&] {
        Click("ButtonNavisionGenerateWSDLLocation");
        Close(true);
    });
    // Comparing the whole address with the config's own result would also pass if both were empty,
    // so the next line pins the start, with the server name in it.
    EXPECT_EQ(config.navisionWSDLlocation, config.GetNavBookmarkServiceURL());
    EXPECT_TRUE(config.navisionWSDLlocation.startsWith(u"http://nav01:7047/"));
}

constexpr const char* navCompaniesPage =
    "Anbindungen > ERP-System > Microsoft Dynamics NAV > Mandantenübergreifende Planung";
constexpr const char* navConnectionPage =
    "Anbindungen > ERP-System > Microsoft Dynamics NAV > Anbindung";

// Gives the first three columns of a row: server, database and company. A row that does not exist
// gives an empty list, so a comparison fails instead of following a null pointer.
QStringList RowTexts(const QTreeWidget& list, int row) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
}

TEST_F(SettingsActionsTest, TheNavCompanyListKeepsTheMainConnectionInRowZero) {
    config.ERPtype = TviewerERPType::erpNavision;
    config.navisionSQL->ServerName = QStringLiteral("nav01");
    config.navisionSQL->DatabaseName = QStringLiteral("NAV");
    config.navisionSQL->MandantName = QStringLiteral("Nord");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit(navCompaniesPage, [&] {
            auto* box = window.findChild<QCheckBox*>(QStringLiteral("navisionUseMultimandant"));
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListNAVmultimandant"));
            auto* add = window.findChild<QPushButton*>(QStringLiteral("ButtonNAVaddMandant"));
            auto* remove = window.findChild<QPushButton*>(QStringLiteral("ButtonNAVdeleteMandant"));
            auto* server = window.findChild<QLineEdit*>(QStringLiteral("EditNAVmultiServer"));
            auto* company = window.findChild<QLineEdit*>(QStringLiteral("EditNAVmultiMandant"));
            ASSERT_TRUE(box && list && add && remove && server && company);
            EXPECT_FALSE(add->isEnabled()) << "without multi-company planning";
            box->click();
            // Ticking the box creates row 0 at once from the main connection, without the add
            // button. In the second pass the same values appear again only if "Abbrechen" dropped
            // the first pass.
            EXPECT_EQ(RowTexts(*list, 0), (QStringList{"nav01", "NAV", "Nord"}));
            EXPECT_TRUE(add->isEnabled());
            EXPECT_FALSE(server->isEnabled()) << "no row selected";

            list->setCurrentItem(list->topLevelItem(0));
            EXPECT_TRUE(server->isEnabled());
            EXPECT_FALSE(remove->isEnabled()) << "row 0 is the main connection";
            // A click on a disabled button does nothing in Qt, so the main connection must still
            // be there, the only row.
            Click("ButtonNAVdeleteMandant");
            EXPECT_EQ(list->topLevelItemCount(), 1);

            // The new row starts with the server and database of the main connection and becomes
            // the selected one, so only the company has to be typed to get nav01, NAV, Süd.
            Click("ButtonNAVaddMandant");
            EXPECT_TRUE(remove->isEnabled());
            company->setText(QStringLiteral("Süd"));
            EXPECT_EQ(RowTexts(*list, 1), (QStringList{"nav01", "NAV", "Süd"}));

            // Row 0 and the main connection follow each other both ways.
            list->setCurrentItem(list->topLevelItem(0));
            server->setText(QStringLiteral("nav02"));
            window.ShowPage(SettingsPageOfPath(navConnectionPage));
            auto* mainServer = window.findChild<QLineEdit*>(QStringLiteral("navisionServername"));
            auto* mainCompany = window.findChild<QLineEdit*>(QStringLiteral("navisionMandant"));
            ASSERT_TRUE(mainServer && mainCompany);
            EXPECT_EQ(mainServer->text(), u"nav02");
            // The other direction: the company is typed on the connection page, and row 0 must
            // show it along with the server changed before, giving nav02, NAV, Mitte.
            mainCompany->setText(QStringLiteral("Mitte"));
            EXPECT_EQ(RowTexts(*list, 0), (QStringList{"nav02", "NAV", "Mitte"}));
            EXPECT_EQ(company->text(), u"Mitte") << "the selected row 0 shows it";
            if (ok) {
                // The connection page is in front at this point, so the list's page has to be
                // shown again before the picture is taken. Saving a picture creates no folders,
                // hence mkpath.
                window.ShowPage(SettingsPageOfPath(navCompaniesPage));
                QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
                EXPECT_TRUE(window.grab().save(VIEWER_UI_OUTPUT_FOLDER "/nav_companies.png"));
            }
            Close(ok);
        });
        const TviewerNavisionAlternateMandantList& stored = config.navisionSQL->altMandantList;
        EXPECT_EQ(config.navisionSQL->useMultimandant, ok);
        // The stored list includes the main connection as row 0, so one added company gives 2
        // entries. The assertion guards the access to entry 0 after the loop.
        ASSERT_EQ(stored.Count(), ok ? 2 : 0);
        EXPECT_EQ(config.navisionSQL->ServerName, ok ? u"nav02" : u"nav01");
        // This is the text of row 1: it kept nav01 although row 0 moved to nav02. The search stops
        // after the "S" of "Süd", so it does not depend on how the umlaut is written to the file.
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini"))
                      .contains("navisionAlternativeMandant=serverName:nav01;databaseName:NAV;"
                                "mandantName:S"),
                  ok);
    }
    EXPECT_EQ(config.navisionSQL->altMandantList.Items(0).MandantName, u"Mitte");

    // Unchecking the box empties the list; a value that would not read back is refused.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Edit(navCompaniesPage, [&] {
        auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListNAVmultimandant"));
        // Row 1 is "Süd", and its database gets a semicolon, the character that separates the
        // fields of an entry in the ini file. Read back, "NAV;2" would be cut after "NAV".
        list->setCurrentItem(list->topLevelItem(1));
        window.findChild<QLineEdit*>(QStringLiteral("EditNAVmultiDB"))
            ->setText(QStringLiteral("NAV;2"));
        // The first "OK" is meant to fail: the message is answered from the queue and the window
        // must stay open for correction.
        Click("ButtonOK");
        EXPECT_TRUE(window.isVisible());
        // Clearing the list also removes the refused value, so the next "OK" goes through without
        // a second message, as the count of 1 below confirms.
        window.findChild<QCheckBox*>(QStringLiteral("navisionUseMultimandant"))->click();
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_FALSE(window.findChild<QLineEdit*>(QStringLiteral("EditNAVmultiDB"))->isEnabled());
        Close(true);
    });
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(u"Die Angaben des Mandanten \"Süd\""));
    EXPECT_FALSE(config.navisionSQL->useMultimandant);
    EXPECT_EQ(config.navisionSQL->altMandantList.Count(), 0);
    EXPECT_EQ(config.navisionSQL->MandantName, u"Mitte") << "the main connection stays";
}

// The statement files of the NAV and the IVS set, read and written from their pages.
struct StatementFileCase {
    TviewerERPType erp;
    const char* page;
    // This and the two button names are object names looked up in the window, so they must match
    // the names set there.
    const char* fileField;
    const char* readButton;
    const char* writeButton;
    // Plain function pointers, which the lambdas in the table can turn into because they capture
    // nothing. This one picks the set out of the settings.
    TviewerSQLs& (*set)(TConfig&);
    // Picks one statement and casts the set down without a check, so in each row it must fit the
    // type that `set` returns.
    TviewerSQLBase& (*statement)(TviewerSQLs&);
    const char* readFailure;
};

const StatementFileCase statementFileCases[] = {
    {TviewerERPType::erpNavision, "Import > Dynamics NAV > Sonstige Optionen", "navisionSQLFile",
     "ButtonNavisionSQLfileReadNow", "ButtonNavisionSQLfileWriteNow",
     [](TConfig& config) -> TviewerSQLs& { return *config.navisionSQL; },
     [](TviewerSQLs& set) -> TviewerSQLBase& { return static_cast<TviewerNavisionSQLs&>(set).AG; },
     "Die Konfiguration der SQL-Abfragen für Dynamics NAV konnte nicht gelesen werden."},
    {TviewerERPType::erpIVS, "Import > IVS/ISGUS > Sonstige Optionen", "erpivsSQLFile",
     "ButtonImportERPIVSReadSQL", "ButtonImportERPIVSSaveSQL",
     [](TConfig& config) -> TviewerSQLs& { return *config.ERPIVSSQL; },
     [](TviewerSQLs& set) -> TviewerSQLBase& { return static_cast<TviewerIVSERPSQLs&>(set).AG; },
     "Die Konfiguration der SQL-Abfragen für die ERP-Anbindung via IVS/ISGUS konnte nicht "
     "gelesen werden."},
};

TEST_F(SettingsActionsTest, StatementFilesAreWrittenAtOnceAndReadIntoTheWindowsCopy) {
    // The length is given because the text holds zero bytes, at which a plain string would end: 8
    // characters for "[Orders]", 1 line feed and 2 zeros make 11.
    env.folder.WriteFile(QStringLiteral("broken.qmf"), QByteArray("[Orders]\n\0\0", 11));
    for (const StatementFileCase& c : statementFileCases) {
        SCOPED_TRACE(c.page);
        config.ERPtype = c.erp;
        // Refers to the live statement, so the test can change the settings while the window is
        // open with its own copy.
        TviewerSQLBase& statement = c.statement(c.set(config));
        const auto setFile = [&](const char* name) {
            window.findChild<QLineEdit*>(QLatin1String(c.fileField))->setText(QLatin1String(name));
        };
        // The list of messages grows over all passes, so each step notes its size first and looks
        // only at what came later. In the second pass `first` is 2, and entries 2 and 3 are
        // returned.
        const auto messagesFrom = [&](std::size_t first) {
            QStringList texts;
            for (std::size_t i = first; i < dialogs.Questions().size(); ++i)
                texts << dialogs.Questions()[i].text;
            return texts;
        };

        // Written at once, whatever the window's end; read back after another statement was
        // stored, it comes back only with "OK".
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok);
            statement.SetLines({QStringLiteral("SELECT 1")});
            const std::size_t first = dialogs.Questions().size();
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
            dialogs.AnswerMessageDlg(TModalResult::mrOk);
            Edit(c.page, [&] {
                setFile("saved.qmf");
                Click(c.writeButton);
                // Makes the settings differ from the file, which holds "SELECT 1". Without this,
                // both ends of the window would leave the same text, and the test could not tell
                // whether the read had been stored.
                statement.SetLines({QStringLiteral("SELECT 2")});
                Click(c.readButton);
                EXPECT_EQ(statement.Lines(), QStringList{"SELECT 2"}) << "the settings wait";
                Close(ok);
            });
            EXPECT_EQ(statement.Lines(), QStringList{ok ? "SELECT 1" : "SELECT 2"});
            // Both messages are expected in the cancelled pass too, since writing and reading
            // happen at the click and not at "OK".
            EXPECT_EQ(messagesFrom(first),
                      (QStringList{"Die Abfragen wurden erfolgreich gespeichert.",
                                   "Die Abfragen wurden erfolgreich gelesen."}));
        }

        // A missing and a broken file are reported and leave the statements as they were.
        const std::size_t first = dialogs.Questions().size();
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        Edit(c.page, [&] {
            setFile("missing.qmf");
            Click(c.readButton);
            setFile("broken.qmf");
            Click(c.readButton);
            // Closed with "OK" on purpose: a copy emptied by a failed read would now reach the
            // settings. The pass before ended with "SELECT 1", and that must still be there.
            Close(true);
        });
        const QStringList messages = messagesFrom(first);
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0], u"Die Datei missing.qmf ist nicht vorhanden.");
        EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8(c.readFailure)));
        EXPECT_TRUE(messages[1].contains(u"Fehlermeldung:"));
        EXPECT_EQ(statement.Lines(), QStringList{"SELECT 1"});
    }
}

TEST_F(SettingsActionsTest, TheMenuEditorWorksOnACopyThatOkStoresInTheNamedFile) {
    TviewerConfigMenuList menus;
    menus.CreateFromMainMenu({{.name = "Importieren1", .caption = "Öffnen..."},
                              {.name = "Programmbeenden1", .caption = "Programm beenden"}},
                             TviewerERPType::erpAbas, TviewerAbasImportFormat::vaiEDP);
    menus.menuFilename = PathFromExeFolder(config.MenuConfigFileName);
    int stored = 0;
    // The callbacks refer to locals of this test, while the window belongs to the fixture, so the
    // menu button must not be clicked once the test body has ended.
    ConnectMenuEditor(window, [this]() -> TConfig& { return config; },
                      {.list = [&]() -> TviewerConfigMenuList& { return menus; },
                       .reservedShortCuts = [] { return std::vector<int>{}; },
                       .stored = [&] { ++stored; }});
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit("Erweitert", [&] {
            // The file name is changed in the same run as the menus, so "OK" has to write to the
            // new name and not to the one the settings still hold.
            window.findChild<QLineEdit*>(QStringLiteral("menuConfigFileName"))
                ->setText(QStringLiteral("eigeneMenus.qmf"));
            WhenModalOpens<Tviewer_configMenu> editor([](Tviewer_configMenu& dialog) {
                dialog.model().SetShowMenu(0, false);
                dialog.accept();
            });
            Click("ButtonEditMenuConfig");
            EXPECT_TRUE(editor.opened());
            EXPECT_TRUE(menus.Items(0).showMenu) << "the menus wait for OK";
            Close(ok);
        });
        EXPECT_EQ(menus.Items(0).showMenu, !ok);
        // Counts over both passes: 0 after "Abbrechen", 1 after "OK". A call in the cancelled pass
        // would show up here.
        EXPECT_EQ(stored, ok ? 1 : 0);
        // The cancelled pass has to come first, because the file written by "OK" stays in the
        // folder and would make the check for its absence fail.
        EXPECT_EQ(QFileInfo::exists(PathFromExeFolder(QStringLiteral("eigeneMenus.qmf"))), ok);
        EXPECT_EQ(config.MenuConfigFileName, ok ? u"eigeneMenus.qmf" : u"vorlixMenu.qmf");
    }
}

} // namespace
