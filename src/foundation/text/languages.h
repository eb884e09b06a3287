#pragma once
// The user-interface languages the planner can choose, the switch of the language at run time,
// and the list of windows that translate themselves again after a switch. A language is offered
// when its folder locale/<code> exists in the program's folder; German, the source language,
// and English are always accepted.

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

struct TLanguageConfig {
    QString name; // in the current user-interface language
    QString code; // two letters, "de"
};

// Case-sensitive ordinal comparison of the names: negative, zero or positive.
int CompareLanguageNames(const TLanguageConfig& a, const TLanguageConfig& b);

// The languages offered, sorted by name once filled by AddAll.
class TLanguageList {
public:
    // Adds the language when its folder exists; returns whether it was added.
    bool AddLanguage(const QString& addName, const QString& addCode);
    // Empties the list and adds every known language that is installed, with its name in the
    // current language, sorted by CompareLanguageNames.
    void AddAll();
    // Index of the first entry with exactly this code, else -1.
    int GetIndexByCode(const QString& searchCode) const;

    int Count() const { return int(items_.size()); }
    const TLanguageConfig& Items(int index) const { return items_.at(index); }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TLanguageConfig> items_;
};

// The windows to translate again after a language switch, in the order they registered. The
// list refers to its windows without owning them; a window that is destroyed leaves the list
// by itself, so the list never calls into a window that is gone.
class TTranslateWindowList {
public:
    using TTranslateCallback = std::function<void()>;

    TTranslateWindowList() = default;
    TTranslateWindowList(const TTranslateWindowList&) = delete;
    TTranslateWindowList& operator=(const TTranslateWindowList&) = delete;
    ~TTranslateWindowList();

    // Registers a window with the call that translates its texts; a window registered again
    // keeps its place and gets the new call.
    void Add(QObject* window, TTranslateCallback translate);
    void Remove(QObject* window);
    int Count() const { return int(entries_.size()); }
    // Translates every registered window, in registration order. A callback may register or
    // remove windows, or destroy one; a window destroyed meanwhile is skipped.
    void TranslateAll() const;

private:
    struct TEntry {
        QObject* window;
        TTranslateCallback translate;
        QMetaObject::Connection removeOnDestroy;
    };
    std::vector<TEntry> entries_;
};

// The system's language as a locale name ("it_IT"); QLocale::system() unless set.
QString SystemLanguage();
// Sets the system's language for a run or a test; an empty text restores QLocale::system().
void SetSystemLanguage(const QString& localeName);

// Switches the user-interface language to a code, or with "default" to the system's language
// cut to two letters. A language other than German and English that `languages` does not offer
// falls back to English. Every registered window is translated again. Returns the code chosen.
QString SwitchUILanguage(const QString& code, const TLanguageList& languages,
                         const TTranslateWindowList& windows);
// SwitchUILanguage, then `languages` is filled again, so that the names follow the new
// language: the planner's choice of a language.
QString SetUILanguage(const QString& code, TLanguageList& languages,
                      const TTranslateWindowList& windows);
