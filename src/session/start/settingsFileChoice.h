#pragma once
// Which settings file the program reads, and the first start without one.

#include <QString>
#include <QStringList>

class TConfig;

struct TviewerSettingsFileChoice {
    QString fileName;
    // "/ini" parameters that name no usable file; the caller warns about each.
    QStringList unusableParameters;
};

// The file of the last usable "/ini=<name>" parameter, else vorlix_viewer.ini beside the
// program. `arguments` are the parameters without the program's own name.
TviewerSettingsFileChoice ChooseSettingsFile(const QStringList& arguments);

// Logs a warning for each unusable "/ini" parameter of the choice.
void WarnAboutUnusableSettingsFiles(const TviewerSettingsFileChoice& choice);

// Loads the settings from fileName. When the file does not exist yet, the defaults are written
// there, or into the user's data folder when the program's folder is not writable. Returns the
// file the settings belong to from now on.
QString LoadOrCreateSettings(TConfig& config, const QString& fileName);
