#pragma once
// The welcome assistant `Tviewer_welcome` and the about box `Tviewer_info`.

#include "foundation/settings/updateSettings.h"
#include "update/chkupdates.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class Tframe_Kundendaten;

// Two pages: the update choices, then the contact data. It closes only through its buttons.
class Tviewer_welcome final : public QDialog {
public:
    // writes: how the showings and the choices are stored (WelcomeWrites of the settings).
    Tviewer_welcome(TWelcomeWrites writes, TvorlixCRMclient& client, QWidget* parent = nullptr);

    // `FormActivate` once per showing: the first page, the boxes, the contact data, and one
    // more showing counted.
    int exec() override;
    void ButtonCancelClick();
    void ButtonNextClick();
    void ButtonFinishClick();

    QStackedWidget* PageWelcomeAssistent;
    QCheckBox* CheckVorlixAutoUpdate;
    QCheckBox* CheckVorlixAutoUpdateAskReboot;
    QCheckBox* CheckVorlixSilentInstall;
    QPushButton* ButtonCancel;
    QPushButton* ButtonNext;
    QPushButton* ButtonFinish;
    Tframe_Kundendaten* frameCustData;

protected:
    // The title bar and Escape do not close it.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    // Saves the settings; a file that cannot be written is told, the choice kept for this run.
    void Save(const std::function<void()>& change);
    void CloseWith(DialogCode code);

    TWelcomeWrites writes_;
    TvorlixCRMclient& client_;
    bool closing_ = false;
};

class Tviewer_info final : public QDialog {
public:
    // version: the program file's version (ExeFileVersion).
    Tviewer_info(const QString& version, QWidget* parent = nullptr);
    QLabel* LabelVersion;
    QPushButton* ButtonOK;
};
