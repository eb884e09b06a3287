#pragma once
// The records the update and customer-contact service exchanges, with their elements in the
// order they travel in.

#include "foundation/defaultedComparison.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Portal user.
struct wsdl_TBenutzer {
    QString Alias{};
    QString Kennwort{};
    bool operator==(const wsdl_TBenutzer&) const VIEWER_DEFAULTED_COMPARISON;
};

// Company.
struct wsdl_TFirmendaten {
    QString Kundennummer{}, Firma{}, Branche{}, Strasse{}, Plz{}, Ort{}, Bundesland{}, Land{},
        Email{}, Homepage{}, Telefon{}, Telefax{}, Plattform{};
    bool operator==(const wsdl_TFirmendaten&) const VIEWER_DEFAULTED_COMPARISON;
};

// Contact person; `Name_` travels as "Name".
struct wsdl_TPersonen {
    QString Anrede{}, Name_{}, Vorname{}, Zusatz{}, Email{}, Homepage{}, Telefon{}, Telefax{};
    bool operator==(const wsdl_TPersonen&) const VIEWER_DEFAULTED_COMPARISON;
};

struct wsdl_TKontakteintrag {
    QString Betreff{}, Notiz{}, Kontaktart{};
    bool operator==(const wsdl_TKontakteintrag&) const VIEWER_DEFAULTED_COMPARISON;
};

// Task entry; support tickets are tasks of the kind "Ticket".
struct wsdl_TAufgabeneintrag {
    QString Betreff{}, Notiz{}, Aufgabenart{};
    bool operator==(const wsdl_TAufgabeneintrag&) const VIEWER_DEFAULTED_COMPARISON;
};

// A file the service offers.
struct wsdl_TFilelistitem {
    QString SourceFilename{}, DestinationFilename{}, Destinationdir{};
    qint32 Filesize = 0;
    bool operator==(const wsdl_TFilelistitem&) const VIEWER_DEFAULTED_COMPARISON;
};

// A file with its content (base64 on the wire).
struct wsdl_TFile {
    QString DestinationFilename{}, Destinationdir{};
    qint32 Filesize = 0;
    QByteArray Filecontent{};
    bool operator==(const wsdl_TFile&) const VIEWER_DEFAULTED_COMPARISON;
};

// Its items travel as "Fileitem".
using wsdl_TFilelist = std::vector<wsdl_TFilelistitem>;

inline void CopyFirmendaten(const wsdl_TFirmendaten& source, wsdl_TFirmendaten& target) {
    target = source;
}
inline void CopyBenutzer(const wsdl_TBenutzer& source, wsdl_TBenutzer& target) {
    target = source;
}

// What `KundendatenEintragen` sends besides the portal user.
struct TKundendaten {
    wsdl_TFirmendaten firma{};
    wsdl_TPersonen ansprechpartner{};
    wsdl_TKontakteintrag kontakteintrag{};
    wsdl_TAufgabeneintrag aufgabeneintrag{};
    wsdl_TFile file_;
};
