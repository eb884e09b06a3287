// The settings window's buttons that act at once, offscreen: they edit working copies of the
// EDP queries, the abas SQL statements, the NAV and IVS statements and the EDP client list,
// which reach the settings and their side files on "OK" and are dropped by "Abbrechen".

#include "settings/settingsActions.h"

#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertySettings.h"
#include "foundation/settings/config.h"
#include "foundation/settings/externalProgram.h"
#include "foundation/settings/form/configWindow.h"
#include "foundation/settings/form/settingsPages.h"
#include "settings/externalProgramVarHelp.h"
#include "settings/konfiguration.h"
#include "support/configFolder.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "ui/abas/edpQueryEditor.h"
#include "ui/abas/multiClientDialog.h"
#include "ui/abas/sqlEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

int PageOfPath(const char* path) {
    const auto pages = SettingsPages();
    for (int page = 0; page < int(pages.size()); ++page)
        if (SettingsPagePath(pages, page) == QLatin1String(path))
            return page;
    ADD_FAILURE() << path;
    return 0;
}

class SettingsActionsTest : public ::testing::Test {
protected:
    SettingsActionsTest() {
        config.ERPtype = TviewerERPType::erpAbas;
        config.abasImportFormat = TviewerAbasImportFormat::vaiEDP;
        config.configAllERP = true;
        env.Save(config);
        ConnectSettingsActions(window, [this]() -> TConfig& { return config; });
    }

    // Runs the window on the page of `path`; `act` works on the shown window and ends with
    // "OK" or "Abbrechen".
    void Edit(const char* path, std::function<void()> act) {
        QTimer::singleShot(0, &window, [this, path, act] {
            window.ShowPage(PageOfPath(path));
            act();
        });
        EditConfig(config, window);
    }
    void Click(const char* name) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    void Close(bool ok) { Click(ok ? "ButtonOK" : "ButtonCancel"); }

    ConfigFolder env;
    TConfig config;
    TviewerConfigProperties propertySettings;
    ScriptedDialogs dialogs;
    Tviewer_Konfiguration window{SettingsPages(), config.TranslateWindows, propertySettings};
};

constexpr const char* edpPage = "Import > Schnittstelle 3.x / AP > EDP";

TEST_F(SettingsActionsTest, AnEdpQueryIsEditedInACopyThatOnlyOkStoresAndWrites) {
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
            WhenModalOpens<Tviewer_EditEDPQuery> editor([](Tviewer_EditEDPQuery& dialog) {
                dialog.EditDatabase->setText(QStringLiteral("99"));
                dialog.accept();
            });
            Click("ButtonEDPEditQuery");
            EXPECT_TRUE(editor.opened());
            EXPECT_EQ(live.database, before) << "the settings wait for OK";
            Close(ok);
        });
        EXPECT_EQ(live.database, ok ? QStringLiteral("99") : before);
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("edpquery.qmf")).contains("database=99"), ok);
    }
}

TEST_F(SettingsActionsTest, StandardsAndReadingTheFileReplaceTheCopyWhole) {
    config.abasEDPconfig->ResetAllQueries();
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Edit(edpPage, [&] {
        Click("ButtonEDPQueryAbasStandard");
        Close(false);
    });
    EXPECT_FALSE(config.abasEDPconfig->Items(0).enabled) << "Abbrechen drops the standard";

    // A missing file is named; a file that is no UTF-8 text leaves the copy as it was.
    env.folder.WriteFile(QStringLiteral("broken.qmf"), QByteArray("\xff\xfe\x00", 3));
    for (int i = 0; i < 3; ++i)
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
    Edit(edpPage, [&] {
        Click("ButtonEDPQueryVorlixStandard");
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("abasEDPQueryFilename"));
        field->setText(QStringLiteral("missing.qmf"));
        Click("ButtonEDPQueryLoadNow");
        field->setText(QStringLiteral("broken.qmf"));
        Click("ButtonEDPQueryLoadNow");
        field->setText(QStringLiteral("edpquery.qmf"));
        Close(true);
    });
    ASSERT_EQ(dialogs.Questions().size(), 4u);
    EXPECT_EQ(dialogs.Questions()[2].text, u"Die Datei missing.qmf ist nicht vorhanden.");
    EXPECT_TRUE(dialogs.Questions()[3].text.startsWith(
        u"Beim Versuch, die EDP-Abfragen zu importieren, ist ein Fehler aufgetreten."));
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
                EXPECT_EQ(dialog.Lines(), QStringList{QStringLiteral("SELECT 1")});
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
        config.navisionSQL->AG.SetLines({QStringLiteral("SELECT 1")});
    }
}

TEST_F(SettingsActionsTest, TheEdpClientListIsEditedInTheWindowsCopy) {
    config.ERPtype = TviewerERPType::erpAbas;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Edit("Anbindungen > ERP-System > abas > EDP", [&] {
            WhenModalOpens<Tviewer_EDPMultiClient> clients([](Tviewer_EDPMultiClient& dialog) {
                dialog.CheckUseMulticlient->setChecked(true);
                dialog.Frame->Add();
                dialog.Frame->EditPath->setText(QStringLiteral("werk2"));
                dialog.accept();
            });
            Click("ButtonAbasEDPMultiClient");
            EXPECT_TRUE(clients.opened());
            EXPECT_EQ(config.abasEDPMultiClientList->Count(), 0) << "the settings wait for OK";
            Close(ok);
        });
        EXPECT_EQ(config.abasEDPuseMulticlient, ok);
        EXPECT_EQ(config.abasEDPMultiClientList->Count(), ok ? 1 : 0);
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")).contains("werk2"), ok);
    }
}

TEST_F(SettingsActionsTest, ChoosersFillTheirFieldsAndKeepSideFilesOfTheProgramFolderByName) {
    dialogs.AnswerChooseFile(ExeFolder() + QStringLiteral("edpquery.qmf2"));
    dialogs.AnswerChooseFile(QStringLiteral("/srv/abas/edpquery.qmf"));
    dialogs.AnswerChooseFile(std::nullopt);
    dialogs.AnswerChooseFile(QStringLiteral("/srv/export"));
    dialogs.AnswerMessageDlg(TModalResult::mrOk); // "OK" cannot write the queries to /srv/abas
    QStringList fields;
    Edit(edpPage, [&] {
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("abasEDPQueryFilename"));
        for (int i = 0; i < 3; ++i) {
            Click("ButtonEDPSelectQueryFile");
            fields << field->text();
        }
        window.ShowPage(PageOfPath("Export > Allgemein"));
        Click("ButtonExportSelDir");
        fields << window.findChild<QLineEdit*>(QStringLiteral("exportDirName"))->text();
        Close(true);
    });
    EXPECT_EQ(fields, QStringList({QStringLiteral("edpquery.qmf2"),
                                   QStringLiteral("/srv/abas/edpquery.qmf"),
                                   QStringLiteral("/srv/abas/edpquery.qmf"),
                                   QStringLiteral("/srv/export")}));
    const std::vector<TFileChoice>& choices = dialogs.FileChoices();
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].start, PathFromExeFolder(QStringLiteral("edpquery.qmf")));
    EXPECT_EQ(choices[0].title, u"Datei für EDP-Abfrage auswählen");
    EXPECT_EQ(choices[0].filter, u"vorlix-EDP-Abfragen (edpquery.qmf*)");
    EXPECT_EQ(choices[3].kind, TFileChoice::Kind::vfcFolder);
    EXPECT_EQ(config.abasEDPQueryFilename, u"/srv/abas/edpquery.qmf");
    EXPECT_EQ(config.exportDirName, u"/srv/export");
}

TEST_F(SettingsActionsTest, TheExternalProgramListIsEditedRowByRowAndStoredOnOk) {
    auto entry = std::make_unique<TviewerConfigExternalProgram>();
    entry->headline = QStringLiteral("Alt");
    entry->PropType = TviewerPropType::ptOrder;
    config.ExternalProgramList.push_back(std::move(entry));
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        QString parameter;
        Edit("Anbindungen > Externe Programme", [&] {
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListExternalPrograms"));
            auto* headline = window.findChild<QLineEdit*>(QStringLiteral("EditExternalProgramHeadline"));
            ASSERT_TRUE(list && headline);
            EXPECT_EQ(list->topLevelItem(0)->text(1), u"Auftrag");
            EXPECT_FALSE(headline->isEnabled()) << "no entry selected";
            Click("ButtonExternalProgramAdd");
            EXPECT_TRUE(headline->isEnabled());
            headline->setText(QStringLiteral("Protokoll"));
            WhenModalOpens<Tviewer_ExternalProgramVarHelp> help([](Tviewer_ExternalProgramVarHelp& dialog) {
                QTreeWidgetItem* variable = dialog.ListVars->topLevelItem(2)->child(0);
                dialog.ListVars->setCurrentItem(variable);
                Q_EMIT dialog.ListVars->itemDoubleClicked(variable, 0);
            });
            Click("ButtonExternalProgramsVariables");
            EXPECT_TRUE(help.opened());
            parameter =
                window.findChild<QLineEdit*>(QStringLiteral("EditExternalProgramParameter"))->text();
            EXPECT_EQ(list->topLevelItem(1)->text(0), u"Protokoll");
            list->setCurrentItem(list->topLevelItem(0));
            Click("ButtonExternalProgramsRemove");
            EXPECT_EQ(list->topLevelItemCount(), 1);
            Close(ok);
        });
        EXPECT_TRUE(parameter.startsWith(u"%vepAG")) << parameter.toStdString();
        ASSERT_EQ(config.ExternalProgramList.size(), 1u);
        const TviewerConfigExternalProgram& stored = *config.ExternalProgramList.front();
        EXPECT_EQ(stored.headline, ok ? u"Protokoll" : u"Alt");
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
    EXPECT_EQ(config.navisionWSDLlocation, config.GetNavBookmarkServiceURL());
    EXPECT_TRUE(config.navisionWSDLlocation.startsWith(u"http://nav01:7047/"));
}

} // namespace
