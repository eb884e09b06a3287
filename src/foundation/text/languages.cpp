#include "foundation/text/languages.h"

#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <array>

namespace {

struct TKnownLanguage {
    const char* code;
    const char* germanName;
};

// The languages the program knows, in the order they are tried.
constexpr std::array<TKnownLanguage, 8> KnownLanguages{{
    {"de", TranslateLater("Deutsch")},
    {"en", TranslateLater("Englisch")},
    {"es", TranslateLater("Spanisch")},
    {"ru", TranslateLater("Russisch")},
    {"sk", TranslateLater("Slowakisch")},
    {"tr", TranslateLater("Türkisch")},
    {"fr", TranslateLater("Französisch")},
    {"pl", TranslateLater("Polnisch")},
}};

const QString DefaultCode = QStringLiteral("default");
const QString SourceLanguage = QStringLiteral("de");
const QString FallbackLanguage = QStringLiteral("en");

QString& SystemLanguageOverride() {
    static QString localeName;
    return localeName;
}

// The language a code asks for: the code itself, or for "default" the system's language cut
// to its two-letter language part.
QString WantedLanguage(const QString& code) {
    return code == DefaultCode ? SystemLanguage().left(2) : code;
}

// German and English are always there; any other language only when it is installed.
QString ChosenLanguage(const QString& wanted, const TLanguageList& languages) {
    const bool accepted = wanted == SourceLanguage || wanted == FallbackLanguage ||
                          languages.GetIndexByCode(wanted) >= 0;
    return accepted ? wanted : FallbackLanguage;
}

} // namespace

int CompareLanguageNames(const TLanguageConfig& a, const TLanguageConfig& b) {
    return a.name.compare(b.name, Qt::CaseSensitive);
}

bool TLanguageList::AddLanguage(const QString& addName, const QString& addCode) {
    if (!QFileInfo(ProgramFolder() + QStringLiteral("/locale/") + addCode).isDir())
        return false;
    items_.push_back({addName, addCode});
    return true;
}

void TLanguageList::AddAll() {
    items_.clear();
    for (const TKnownLanguage& language : KnownLanguages)
        AddLanguage(Translate(QString::fromUtf8(language.germanName)),
                    QString::fromLatin1(language.code));
    // Stable, so that languages of equal names keep the order in which they were tried.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return CompareLanguageNames(a, b) < 0; });
}

int TLanguageList::GetIndexByCode(const QString& searchCode) const {
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const auto& item) { return item.code == searchCode; });
    return found == items_.end() ? -1 : int(found - items_.begin());
}

TTranslateWindowList::~TTranslateWindowList() {
    for (const TEntry& entry : entries_)
        QObject::disconnect(entry.removeOnDestroy);
}

void TTranslateWindowList::Add(QObject* window, TTranslateCallback translate) {
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const TEntry& entry) { return entry.window == window; });
    if (known != entries_.end()) {
        known->translate = std::move(translate);
        return;
    }
    const QMetaObject::Connection connection =
        QObject::connect(window, &QObject::destroyed, [this, window] { Remove(window); });
    entries_.push_back({window, std::move(translate), connection});
}

void TTranslateWindowList::Remove(QObject* window) {
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const TEntry& entry) { return entry.window == window; });
    if (known == entries_.end())
        return;
    QObject::disconnect(known->removeOnDestroy);
    entries_.erase(known);
}

void TTranslateWindowList::TranslateAll() const {
    // A snapshot, because a callback may change the list; the guarded pointers tell which
    // windows are still alive when their turn comes.
    std::vector<std::pair<QPointer<QObject>, TTranslateCallback>> snapshot;
    snapshot.reserve(entries_.size());
    for (const TEntry& entry : entries_)
        snapshot.emplace_back(entry.window, entry.translate);
    for (const auto& [window, translate] : snapshot)
        if (window)
            translate();
}

QString SystemLanguage() {
    const QString& localeName = SystemLanguageOverride();
    return localeName.isEmpty() ? QLocale::system().name() : localeName;
}

void SetSystemLanguage(const QString& localeName) {
    SystemLanguageOverride() = localeName;
}

namespace {
// The catalogues of the language the code asks for; returns the code chosen.
QString LoadLanguage(const QString& code, const TLanguageList& languages) {
    const QString chosen = ChosenLanguage(WantedLanguage(code), languages);
    SwitchTranslationCatalogue(chosen);
    SwitchQtTranslations(chosen);
    return chosen;
}
} // namespace

QString SwitchUILanguage(const QString& code, const TLanguageList& languages,
                         const TTranslateWindowList& windows) {
    const QString chosen = LoadLanguage(code, languages);
    windows.TranslateAll();
    return chosen;
}

// The windows are translated after the list is filled again: they may show its names.
QString SetUILanguage(const QString& code, TLanguageList& languages,
                      const TTranslateWindowList& windows) {
    const QString chosen = LoadLanguage(code, languages);
    languages.AddAll();
    windows.TranslateAll();
    return chosen;
}
