#pragma once
// The small windows of the update client: the download window, the yes/no question with
// "Antwort merken?", the contact frame with the customer-data dialog, and the support ticket.

#include "update/chkupdates.h"
#include "update/questionOnce.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// `Tfrmdownload`: shown on request, driven by the client from the main thread.
class Tfrmdownload final : public QDialog, public TUpdateProgressView {
public:
    explicit Tfrmdownload(QWidget* parent = nullptr);
    void ShowInFront() override;
    void HideWindow() override { hide(); }
    void lbMessage(const QString& aMsg) override;
    void setprogress(int pos) override;

    QLabel* lbstatus;
    QProgressBar* ProgressBar1;
};

// `Tfrmupdt_frage`: "Ja" or "Nein", with "Antwort merken?" where the answer may be kept.
class Tfrmupdt_frage final : public QDialog {
public:
    Tfrmupdt_frage(const QString& question, bool offerRemember, QWidget* parent = nullptr);

    QLabel* LabelMessage;
    QPushButton* ButtonYes;
    QPushButton* ButtonNo;
    QCheckBox* CheckNeverAskAgain;
};

// The question window as the prompter of `AskQuestionOnce`.
class TfrmQuestionPrompter final : public TQuestionPrompter {
public:
    explicit TfrmQuestionPrompter(QWidget* parent) : parent_(parent) {}
    TQuestionAnswer Ask(const QString& question, bool offerRemember) override;

private:
    QWidget* parent_;
};

// `Tframe_Kundendaten`: company and contact person.
class Tframe_Kundendaten final : public QWidget {
public:
    explicit Tframe_Kundendaten(QWidget* parent = nullptr);
    TKundendatenFrameValues Values() const;
    void SetValues(const TKundendatenFrameValues& values);

    QLineEdit *edFirma, *edort, *edLand, *edName, *edVorname, *edemailkontakt, *edtelefonkontakt;
};

// `TfrmKundendaten`: the contact frame with "Speichern && Schliessen".
class TfrmKundendaten final : public QDialog {
public:
    explicit TfrmKundendaten(QWidget* parent = nullptr);
    Tframe_Kundendaten* frameCustData;
};

// `TfrmTicket`: subject, text and a file for support.
class TfrmTicket final : public QDialog {
public:
    explicit TfrmTicket(const QString& afilename, QWidget* parent = nullptr);
    // `Button1Click`: the file chooser; a chosen file's full name goes into edFilename.
    void Button1Click();

    QLineEdit* edBetreff;
    QPlainTextEdit* ed;
    QLineEdit* edFilename;
    QPushButton* Button1;
    QPushButton* pbok;
};

// The customer-data and ticket dialogs, then the client's run (`Kundendateneintragen`,
// `SendTicket`) on "Speichern"; nothing on "Abbrechen".
void EditAndSendCustomerData(TvorlixCRMclient& client, QWidget* parent);
void sendticket_formular(TvorlixCRMclient& client, const QString& afilename, QWidget* parent);
