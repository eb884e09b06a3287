/*
 * Builds a date edit without a parent; the caller must place it in a layout or otherwise own it.
 */
#include "foundation/widgets/dateEdit.h"

#include <QDateEdit>
#include <QLocale>

QDateEdit* NewDateEdit() {
    auto* edit = new QDateEdit;
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}
