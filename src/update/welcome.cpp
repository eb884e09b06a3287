/*
 * Runs a two-page assistant for the update choices and the contact data, and shows a small version
 * box. The assistant is built once and refilled by exec at each showing, with fixed defaults for
 * the boxes and the client's data for the contact fields. The first page's answers are stored when
 * it is left, the second page's go to the client at the end. Cancel and Finish leave through
 * CloseWith, whose closing_ flag tells closeEvent to let the window go.
 */
#include "update/welcome.h"

#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "update/updateDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Takes the untranslated literal and translates it here, while Text expects the finished string.
// The size follows the label's own font: 10 points give a heading of 14.
QLabel* Heading(const char* text) {
    auto* label = new QLabel(Translate(text));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
}

QLabel* Text(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The stretch comes before the buttons and pushes them to the right edge, in the order given.
// Buttons without a parent get one when the row is added to the layout of a page.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

const char* const privacyNoteAddress = "https://www.vorlix.de/datenschutz";
} // namespace

// Builds the widgets but leaves their values to exec. The client is kept by reference and has to
// outlive the dialog. The window hints leave a title bar without a close button.
Tviewer_welcome::Tviewer_welcome(TWelcomeWrites writes, TvorlixCRMclient& client,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      writes_(std::move(writes)), client_(client) {
    setWindowTitle(Translate("Willkommen"));
    setMinimumWidth(640);

    auto* autoUpdatePage = new QWidget;
    auto* first = new QVBoxLayout(autoUpdatePage);
    first->addWidget(Heading(TranslateLater("Willkommen!")));
    first->addWidget(Text(Translate(
        "Dieses Programm verfügt über die Möglichkeit, automatisch nach Updates zu suchen. Dazu "
        "wird eine Verbindung zur Webseite von vorlix aufgebaut, dort geprüft ob eine aktuelle "
        "Version vorhanden ist und diese wird dann ggf. heruntergeladen und installiert.")));
    first->addWidget(Text(Translate(
        "Da das Programm ständig weiterentwickelt wird, um neue Funktionen hinzuzufügen und "
        "Probleme zu beheben, empfehlen wir Ihnen, diese Funktion zu nutzen. Informationen zum "
        "Datenschutz können Sie unserer Webseite entnehmen, wenn Sie den folgenden Link "
        "benutzen.")));
    // One arg call fills both places, so a percent sign with a digit in the translated text is not
    // taken for a place. The text is escaped because the label reads the string as HTML.
    auto* link = Text(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(QString::fromLatin1(privacyNoteAddress),
                               Translate("Hinweis zum Datenschutz von vorlix").toHtmlEscaped()));
    // The link opens in the system's browser.
    link->setOpenExternalLinks(true);
    first->addWidget(link);
    CheckVorlixAutoUpdate = new QCheckBox(
        Translate("Beim Programmstart automatisch nach Updates für den vorlix viewer suchen"));
    CheckVorlixAutoUpdateAskReboot = new QCheckBox(Translate(
        "Fragen, ob der vorlix viewer neu gestartet werden soll, falls ein Update gefunden "
        "wurde"));
    CheckVorlixSilentInstall =
        new QCheckBox(Translate("Aktuelle Versionen automatisch herunterladen und installieren"));
    for (QCheckBox* box :
         {CheckVorlixAutoUpdate, CheckVorlixAutoUpdateAskReboot, CheckVorlixSilentInstall})
        first->addWidget(box);
    first->addStretch();
    ButtonCancel = new QPushButton(Translate("Abbrechen"));
    ButtonNext = new QPushButton(Translate("Weiter >"));
    first->addLayout(ButtonRow({ButtonCancel, ButtonNext}));

    auto* registerPage = new QWidget;
    auto* second = new QVBoxLayout(registerPage);
    second->addWidget(Heading(TranslateLater("Ihre Kontaktdaten")));
    second->addWidget(Text(Translate(
        "Wir würden uns freuen, wenn Sie die unten angegebenen Felder ausfüllen. Damit "
        "erleichtern Sie es uns, Ihnen zu helfen, falls Sie einmal Probleme mit diesem Programm "
        "haben sollten. Die hier gemachten Angaben werden zu unserem Server übertragen und "
        "ausschließlich für interne Zwecke verwendet. Die Angaben sind freiwillig.")));
    frameCustData = new Tframe_Kundendaten;
    second->addWidget(frameCustData);
    second->addStretch();
    ButtonFinish = new QPushButton(Translate("Fertig stellen"));
    second->addLayout(ButtonRow({ButtonFinish}));

    // The order of adding gives the page numbers, 0 for the update choices and 1 for the contact
    // data; exec and ButtonNextClick select pages by them.
    PageWelcomeAssistent = new QStackedWidget;
    PageWelcomeAssistent->addWidget(autoUpdatePage);
    PageWelcomeAssistent->addWidget(registerPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageWelcomeAssistent);
    connect(ButtonCancel, &QPushButton::clicked, this, &Tviewer_welcome::ButtonCancelClick);
    connect(ButtonNext, &QPushButton::clicked, this, &Tviewer_welcome::ButtonNextClick);
    connect(ButtonFinish, &QPushButton::clicked, this, &Tviewer_welcome::ButtonFinishClick);
}

int Tviewer_welcome::exec() {
    PageWelcomeAssistent->setCurrentIndex(0);
    // The check is offered ticked; installing without asking is the planner's own choice.
    CheckVorlixAutoUpdate->setChecked(true);
    CheckVorlixAutoUpdateAskReboot->setChecked(false);
    CheckVorlixSilentInstall->setChecked(false);
    frameCustData->SetValues(client_.SetCustomerDataToFrame());
    writes_.countShown();
    // An earlier showing left the flag true; without the reset, closeEvent would accept a close
    // from outside.
    closing_ = false;
    return QDialog::exec();
}

// A file error ends here with its message, so the callers still turn the page or close. Other
// exceptions pass through.
void Tviewer_welcome::Save(const std::function<void()>& change) {
    try {
        change();
    } catch (const EFileError& error) {
        ShowErrorMessage(error.Message());
    }
}

// Stores the time of cancelling, not the state of the boxes.
void Tviewer_welcome::ButtonCancelClick() {
    Save([this] { writes_.saveCancelled(Now()); });
    CloseWith(Rejected);
}

void Tviewer_welcome::ButtonNextClick() {
    // The designated initialisers have to stay in the order in which the struct declares its
    // fields.
    const TWelcomeChoices choices{.autoUpdate = CheckVorlixAutoUpdate->isChecked(),
                                  .askReboot = CheckVorlixAutoUpdateAskReboot->isChecked(),
                                  .silentInstall = CheckVorlixSilentInstall->isChecked()};
    Save([this, choices] { writes_.saveChoices(choices); });
    PageWelcomeAssistent->setCurrentIndex(1);
}

// The data flow from the frame into the client here, the reverse of exec. The fields are passed on
// as they stand, empty ones included.
void Tviewer_welcome::ButtonFinishClick() {
    // Sent with the next transmission.
    client_.GetCustomerDataFromFrame(frameCustData->Values());
    CloseWith(Accepted);
}

// Calls done directly, since reject is overridden to do nothing. The flag is set first, so that a
// close event arriving meanwhile is accepted.
void Tviewer_welcome::CloseWith(DialogCode code) {
    closing_ = true;
    done(code);
}

// The base class is left out because its handler goes through reject, which is empty here.
void Tviewer_welcome::closeEvent(QCloseEvent* event) {
    if (closing_)
        event->accept();
    else
        event->ignore();
}

// Without a frame there is no close button; OK closes the box, and so does Escape, as reject is
// not overridden here.
Tviewer_info::Tviewer_info(const QString& version, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(Translate("Über vorlix viewer"));
    auto* layout = new QVBoxLayout(this);
    auto* product = Heading(TranslateLater("vorlix viewer"));
    product->setAlignment(Qt::AlignCenter);
    layout->addWidget(product);
    LabelVersion = new QLabel(version);
    LabelVersion->setAlignment(Qt::AlignRight);
    layout->addWidget(LabelVersion);
    // Decoded as UTF-8 because the first line holds a character outside ASCII.
    for (const char* line : {"© vorlix GmbH", "www.vorlix.de"})
        layout->addWidget(Text(QString::fromUtf8(line)));
    ButtonOK = new QPushButton(Translate("OK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(ButtonRow({ButtonOK}));
}
