// The shared part of the fuzz targets: see fuzzHarness.h.

#include "fuzzHarness.h"

#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

// In memory where the system offers it: every input writes and removes its files.
QTemporaryDir& ScratchRoot() {
    static QTemporaryDir root((QDir(QStringLiteral("/dev/shm")).exists()
                                   ? QStringLiteral("/dev/shm")
                                   : QDir::tempPath()) +
                              QStringLiteral("/vorlix-fuzz-XXXXXX"));
    return root;
}

// The folder of the current input below the scratch root, made anew for every input.
QString InputFolderPath() {
    return ScratchRoot().filePath(QStringLiteral("input"));
}

void MakeEmptyInputFolder() {
    QDir folder(InputFolderPath());
    folder.removeRecursively();
    if (!QDir().mkpath(folder.path()))
        qFatal("fuzz harness: cannot make the folder %s", qPrintable(folder.path()));
}

bool IsPlainFileName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,100}$"));
    return plain.match(name).hasMatch() && name != u"." && name != u"..";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The application object lives as long as the process; no display is needed.
    static QCoreApplication app(*argc, *argv);
    if (!ScratchRoot().isValid())
        qFatal("fuzz harness: cannot make a scratch folder");
    return 0;
}

QList<TFuzzFile> SplitFuzzFiles(const QByteArray& input) {
    static const QByteArray head("== ");
    // Where the next head line begins after `from`; -1 when none does.
    const auto nextHead = [](const QByteArray& bytes, qsizetype from) {
        const qsizetype lineBreak = bytes.indexOf("\n" + head, from);
        return lineBreak < 0 ? lineBreak : lineBreak + 1;
    };
    QList<TFuzzFile> files;
    qsizetype start = input.startsWith(head) ? 0 : nextHead(input, 0);
    while (start >= 0) {
        const qsizetype nameStart = start + head.size();
        const qsizetype nameEnd = input.indexOf('\n', nameStart);
        if (nameEnd < 0)
            break;
        const qsizetype next = nextHead(input, nameEnd);
        const qsizetype contentEnd = next < 0 ? input.size() : std::max(nameEnd + 1, next - 1);
        const QString name = QString::fromLatin1(input.mid(nameStart, nameEnd - nameStart));
        if (IsPlainFileName(name))
            files.append({name, input.mid(nameEnd + 1, contentEnd - nameEnd - 1)});
        start = next;
    }
    return files;
}

QString TFuzzFolder::Path() const {
    return InputFolderPath();
}

QString TFuzzFolder::FilePath(const QString& name) const {
    return QDir(Path()).filePath(name);
}

QString TFuzzFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("fuzz harness: cannot write %s", qPrintable(path));
    return path;
}

void TFuzzFolder::WriteAll(const QList<TFuzzFile>& files) const {
    for (const TFuzzFile& file : files)
        Write(file.name, file.bytes);
}

void TFuzzFolder::CopyFrom(const QString& sourceFolder) const {
    const QDir source(sourceFolder);
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile file(source.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fuzz harness: cannot read %s", qPrintable(file.fileName()));
        Write(name, file.readAll());
    }
}

int RunFuzzInput(const std::uint8_t* data, std::size_t size,
                 const std::function<void(TFuzzInput&)>& body) {
    MakeEmptyInputFolder();
    SetProgramFolder(InputFolderPath());
    // Every input starts from the defaults, whatever the one before changed.
    const auto config = std::make_unique<TConfig>();
    TConfig* const previousConfig = std::exchange(Config, config.get());
    viewerLog().BindSettings(config.get());
    const TFuzzFolder folder;
    TFuzzInput input{QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     *config, folder};
    try {
        body(input);
    } catch (const EViewerError&) {
        // The reader refused the input, as it does for a planner.
    }
    viewerLog().BindSettings(nullptr);
    Config = previousConfig;
    return 0;
}
