#pragma once
// Sets the program's folder for a test that switches the user-interface language, and leaves
// the process as it found it: the executable's folder, the real system language and German.

#include "foundation/languages.h"
#include "foundation/pathPolicy.h"
#include "foundation/translate.h"

class UiLanguageScope {
public:
    explicit UiLanguageScope(const QString& programFolder) { SetProgramFolder(programFolder); }
    ~UiLanguageScope() {
        SwitchTranslationCatalogue(QStringLiteral("de"));
        SetSystemLanguage(QString());
        SetProgramFolder(QString());
    }
    UiLanguageScope(const UiLanguageScope&) = delete;
    UiLanguageScope& operator=(const UiLanguageScope&) = delete;
};
