#include "foundation/text/translate.h"

#include "foundation/files/pathPolicy.h"
#include "foundation/text/moCatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QTranslator>
#include <QWriteLocker>
#include <optional>

namespace {

// The text domain: the file name of every catalogue, as locale/CMakeLists.txt writes it.
constexpr auto TextDomain = "vorlix_viewer";

// The catalogue in use. Worker threads translate their messages while the main thread may
// switch the language, so lookups share a read lock and the switch takes the write lock.
struct TActiveCatalogue {
    QReadWriteLock lock;
    QString languageCode = QStringLiteral("de");
    std::optional<TMoCatalogue> catalogue;
};

TActiveCatalogue& Active() {
    static TActiveCatalogue active;
    return active;
}

// A code names one folder under locale/: one that could lead elsewhere has no catalogue.
bool IsPlainFolderName(const QString& code) {
    return !code.isEmpty() && !code.startsWith(u'.') && !code.contains(u'/') &&
           !code.contains(u'\\');
}

} // namespace

QString Translate(const QString& germanText) {
    TActiveCatalogue& active = Active();
    const QReadLocker locker(&active.lock);
    if (!active.catalogue)
        return germanText;
    return active.catalogue->Lookup(germanText).value_or(germanText);
}

bool SwitchTranslationCatalogue(const QString& languageCode) {
    // Read the file before taking the lock, so that translating threads do not wait for it.
    std::optional<TMoCatalogue> catalogue;
    if (IsPlainFolderName(languageCode))
        catalogue = TMoCatalogue::FromFile(TranslationCatalogueFile(languageCode));
    const bool found = catalogue.has_value();
    TActiveCatalogue& active = Active();
    const QWriteLocker locker(&active.lock);
    active.languageCode = languageCode;
    active.catalogue = std::move(catalogue);
    return found;
}

QString TranslationLanguage() {
    TActiveCatalogue& active = Active();
    const QReadLocker locker(&active.lock);
    return active.languageCode;
}

QString TranslationCatalogueFile(const QString& languageCode) {
    return QStringLiteral("%1/locale/%2/LC_MESSAGES/%3.mo")
        .arg(ProgramFolder(), languageCode, QLatin1String(TextDomain));
}

bool SwitchQtTranslations(const QString& languageCode) {
    // Owned by the application object, so that it never outlives it.
    static QPointer<QTranslator> installed;
    delete installed.data();
    if (!QCoreApplication::instance() || !IsPlainFolderName(languageCode))
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(languageCode), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
