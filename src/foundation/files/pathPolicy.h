#pragma once
// Paths in settings and files are written as on the planner's Windows installation: "\" or "/"
// as separator, perhaps a drive letter or a UNC name. This policy turns them into the local
// paths used for file access, and knows the program's folder.

#include <QString>

// The local path for file access: "\" becomes "/", a drive letter "X:" is dropped so that the
// rest counts from the root, and a UNC name "\\server\share" becomes "//server/share".
QString LocalPath(const QString& programPath);

// The local path of a name from settings or files, counted from the folder unless it names a
// folder of its own.
QString LocalPathIn(const QString& folder, const QString& name);

// The program's folder without a trailing separator: the folder of the executable unless a
// run or a test has set another.
QString ProgramFolder();

// Sets the program's folder; an empty text restores the executable's folder. Returns the folder
// set before (empty: the executable's), to be set again afterwards.
QString SetProgramFolder(const QString& folder);
