#include "foundation/files/pathPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace {

// Set by runs and tests; guarded because worker threads resolve file names too.
QMutex overrideMutex;
QString programFolderOverride;

QString ExecutableFolder() {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (or in tools without one) the kernel knows the file.
    static const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder;
}

bool IsDriveLetter(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

} // namespace

QString LocalPath(const QString& programPath) {
    QString path = programPath;
    path.replace(u'\\', u'/');
    if (IsDriveLetter(path)) {
        path.remove(0, 2);
        if (path.isEmpty())
            return QStringLiteral("/");
    }
    return path;
}

QString LocalPathIn(const QString& folder, const QString& name) {
    const QString local = LocalPath(name);
    return QDir::isAbsolutePath(local) ? local : QDir(folder).filePath(local);
}

QString ProgramFolder() {
    {
        QMutexLocker lock(&overrideMutex);
        if (!programFolderOverride.isEmpty())
            return programFolderOverride;
    }
    return ExecutableFolder();
}

QString SetProgramFolder(const QString& folder) {
    QMutexLocker lock(&overrideMutex);
    return std::exchange(programFolderOverride, folder);
}
