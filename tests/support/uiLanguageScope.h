#pragma once
// Sets the program's folder for a test that switches the user-interface language, and leaves
// the process as it found it: the program's folder set before, the real system language and
// German.

#include "foundation/text/languages.h"
#include "foundation/text/translate.h"
#include "support/programFolderScope.h"

class UiLanguageScope {
public:
    explicit UiLanguageScope(const QString& programFolder) : programFolder_(programFolder) {}
    ~UiLanguageScope() {
        SwitchTranslationCatalogue(QStringLiteral("de"));
        SetSystemLanguage(QString());
    }
    UiLanguageScope(const UiLanguageScope&) = delete;
    UiLanguageScope& operator=(const UiLanguageScope&) = delete;

private:
    ProgramFolderScope programFolder_;
};
