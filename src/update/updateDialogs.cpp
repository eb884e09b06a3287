/*
 * Builds the windows of the update and support functions in code and links the two data dialogs to
 * the client. The dialogs only collect input: the free functions at the end run them modally and
 * pass the values on after they were accepted. AddButtons gives the question, customer-data and
 * ticket windows the same accept and reject wiring, so exec() tells the outcome. The download
 * window has no buttons; its owner shows it and feeds it text and progress.
 */
#include "update/updateDialogs.h"

#include "foundation/text/translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int maxBetreff = 80;
// QPlainTextEdit has no maximum length of its own, so the ticket's textChanged handler enforces
// this one.
constexpr int maxTicketText = 2000;

// The two buttons of a dialog: the first accepts, the second rejects.
std::pair<QPushButton*, QPushButton*> AddButtons(QDialog& dialog, QBoxLayout& layout,
                                                 const char* accept, const char* reject) {
    auto* box = new QDialogButtonBox;
    QPushButton* ok = box->addButton(Translate(accept), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = box->addButton(Translate(reject), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(box);
    return {ok, cancel};
}

// The edit is made without a parent; the form hands it to the widget the form belongs to, which
// then deletes it.
QLineEdit* AddEdit(QFormLayout& form, const char* objectName, const char* caption) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(240);
    form.addRow(Translate(caption), edit);
    return edit;
}
} // namespace

Tfrmdownload::Tfrmdownload(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(Translate("Download"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate("Download der neuen Programmversion")));
    lbstatus = new QLabel;
    // Messages are set only later, so the width is reserved now for a window whose frame has a
    // fixed size on Windows.
    lbstatus->setMinimumWidth(360);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    layout->addWidget(lbstatus);
    layout->addWidget(ProgressBar1);
}

// show() alone does not lift a window that is already visible behind others; raise() brings it to
// the top and activateWindow() asks for the focus. It does not block, so the caller goes on
// working.
void Tfrmdownload::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void Tfrmdownload::lbMessage(const QString& aMsg) {
    // "Updateservice:" sorts the message ids; the window shows the sentence.
    static const QString prefix = QStringLiteral("Updateservice:");
    // "Updateservice:Fertig" shows as "Fertig"; a prefix further inside the text stays.
    lbstatus->setText(aMsg.startsWith(prefix) ? aMsg.mid(prefix.size()) : aMsg);
}

// pos is a percentage; QProgressBar ignores values outside 0 to 100 and keeps the last one.
void Tfrmdownload::setprogress(int pos) {
    ProgressBar1->setValue(pos);
}

Tfrmupdt_frage::Tfrmupdt_frage(const QString& question, bool offerRemember, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QApplication::applicationName());
    auto* layout = new QVBoxLayout(this);
    LabelMessage = new QLabel(question);
    LabelMessage->setWordWrap(true);
    layout->addWidget(LabelMessage);
    CheckNeverAskAgain = new QCheckBox(Translate("Antwort merken?"));
    // The box exists even when it is not offered, so Ask can read it without a null check.
    CheckNeverAskAgain->setVisible(offerRemember);
    layout->addWidget(CheckNeverAskAgain);
    std::tie(ButtonYes, ButtonNo) =
        AddButtons(*this, *layout, TranslateLater("Ja"), TranslateLater("Nein"));
}

// Closing the window or pressing Escape rejects the dialog and so counts as no.
TQuestionAnswer TfrmQuestionPrompter::Ask(const QString& question, bool offerRemember) {
    Tfrmupdt_frage window(question, offerRemember, parent_);
    const bool yes = window.exec() == QDialog::Accepted;
    return {.yes = yes, .remember = offerRemember && window.CheckNeverAskAgain->isChecked()};
}

Tframe_Kundendaten::Tframe_Kundendaten(QWidget* parent) : QWidget(parent) {
    auto* company = new QGroupBox(Translate("Firmendaten:"));
    auto* companyForm = new QFormLayout(company);
    edFirma = AddEdit(*companyForm, "edFirma", TranslateLater("Firma"));
    edort = AddEdit(*companyForm, "edort", TranslateLater("Ort"));
    edLand = AddEdit(*companyForm, "edLand", TranslateLater("Land"));
    auto* contact = new QGroupBox(Translate("Ansprechpartner:"));
    auto* contactForm = new QFormLayout(contact);
    edName = AddEdit(*contactForm, "edName", TranslateLater("Name"));
    edVorname = AddEdit(*contactForm, "edVorname", TranslateLater("Vorname"));
    edemailkontakt = AddEdit(*contactForm, "edemailkontakt", TranslateLater("E-Mailadresse"));
    edtelefonkontakt = AddEdit(*contactForm, "edtelefonkontakt", TranslateLater("Telefon"));
    auto* layout = new QVBoxLayout(this);
    // The frame sits inside a dialog whose layout has margins already; its own would add to them.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(company);
    layout->addWidget(contact);
}

// The values go by position and all seven are strings, so the order here must match the members of
// TKundendatenFrameValues: a swap would compile unnoticed.
TKundendatenFrameValues Tframe_Kundendaten::Values() const {
    return {edFirma->text(),   edort->text(),          edLand->text(),          edName->text(),
            edVorname->text(), edemailkontakt->text(), edtelefonkontakt->text()};
}

void Tframe_Kundendaten::SetValues(const TKundendatenFrameValues& values) {
    edFirma->setText(values.edFirma);
    edort->setText(values.edort);
    edLand->setText(values.edLand);
    edName->setText(values.edName);
    edVorname->setText(values.edVorname);
    edemailkontakt->setText(values.edemailkontakt);
    edtelefonkontakt->setText(values.edtelefonkontakt);
}

TfrmKundendaten::TfrmKundendaten(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate("Kundendaten"));
    auto* layout = new QVBoxLayout(this);
    frameCustData = new Tframe_Kundendaten;
    layout->addWidget(frameCustData);
    // In a button caption "&&" shows one ampersand, while a single "&" marks the shortcut letter.
    AddButtons(*this, *layout, TranslateLater("Speichern && Schliessen"),
               TranslateLater("A&bbrechen"));
}

TfrmTicket::TfrmTicket(const QString& afilename, QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate("Ticket"));
    auto* form = new QFormLayout;
    edBetreff = new QLineEdit;
    edBetreff->setMaxLength(maxBetreff);
    form->addRow(Translate("Betreff:"), edBetreff);
    ed = new QPlainTextEdit;
    // The memo keeps at most its length: a longer paste is cut.
    connect(ed, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText emits textChanged again, so this handler calls itself once: 2001 characters
        // are cut to 2000, and the second pass finds nothing too long and stops.
        if (const QString text = ed->toPlainText(); text.size() > maxTicketText)
            ed->setPlainText(text.left(maxTicketText));
    });
    form->addRow(Translate("Text:"), ed);
    // A chosen file's full name is kept whole: cut to a length it would name another file.
    edFilename = new QLineEdit(afilename);
    Button1 = new QPushButton(QStringLiteral("..."));
    Button1->setFixedWidth(Button1->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    connect(Button1, &QPushButton::clicked, this, &TfrmTicket::Button1Click);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFilename);
    fileRow->addWidget(Button1);
    form->addRow(Translate("Datei:"), fileRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Only the accept button is kept; the reject button is already connected and needs no member.
    pbok = AddButtons(*this, *layout, TranslateLater("&Speichern und senden"),
                      TranslateLater("A&bbrechen"))
               .first;
}

void TfrmTicket::Button1Click() {
    const QString chosen = QFileDialog::getOpenFileName(this, Translate("Ticket"));
    // An empty name means the file dialog was cancelled; the name already entered then stays.
    if (!chosen.isEmpty())
        edFilename->setText(chosen);
}

// The client supplies the values, the frame edits them, and the client takes them back before it
// sends. That order matters because Kundendateneintragen gets no arguments; after a cancel the
// client receives nothing.
void EditAndSendCustomerData(TvorlixCRMclient& client, QWidget* parent) {
    TfrmKundendaten window(parent);
    window.frameCustData->SetValues(client.SetCustomerDataToFrame());
    if (window.exec() != QDialog::Accepted)
        return;
    client.GetCustomerDataFromFrame(window.frameCustData->Values());
    client.Kundendateneintragen();
}

// exec() only hides the window on closing, so its fields can still be read afterwards, until the
// local variable goes out of scope. A cancel sends nothing.
void sendticket_formular(TvorlixCRMclient& client, const QString& afilename, QWidget* parent) {
    TfrmTicket window(afilename, parent);
    if (window.exec() == QDialog::Accepted)
        client.SendTicket(window.edBetreff->text(), window.ed->toPlainText(),
                          window.edFilename->text());
}
