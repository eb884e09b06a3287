#pragma once
// Sets the program's folder while it lives, then sets again the folder set before: a scope
// inside another hands the folder back to the outer one, not to the executable's.

#include "foundation/files/pathPolicy.h"

#include <QString>

class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const QString& folder) : previous_(SetProgramFolder(folder)) {}
    ~ProgramFolderScope() { SetProgramFolder(previous_); }
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

private:
    QString previous_;
};
