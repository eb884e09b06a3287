/*
 * Walks a source tree and reports includes that go against a table of layers, where a layer's
 * position in the list is its height. The entry function builds the rules once, then takes each
 * file's path relative to the root, whose first folder names its layer. Files outside the layers
 * become breaches themselves; the others are read line by line, with quoted includes going to the
 * project rule and bracketed ones to the Qt rule. Both rules answer with a reason, and an empty
 * reason means the include is allowed. The breaches gather in one vector, which is sorted at the
 * end.
 */
#include "layerIncludes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

// The headers of Qt's window modules, as an include names them: <QWidget>, <QtGui/QColor>,
// <QtWidgets>.
class TQtWindowHeaders {
public:
    TQtWindowHeaders(const QString& qtHeaders, const QStringList& modules) {
        const QDir root(qtHeaders);
        for (const QString& module : modules) {
            const QString folder = QStringLiteral("Qt") + module;
            folders_.insert(folder);
            // A folder that doesn't exist yields an empty list, so its module is then recognised
            // only by the folder name, as in <QtGui/QColor>.
            const QStringList headers = QDir(root.filePath(folder)).entryList(QDir::Files);
            headers_.unite(QSet<QString>(headers.begin(), headers.end()));
        }
    }

    bool Contains(const QString& header) const {
        // Without a slash, section 0 is the whole text, so this matches <QtWidgets> as well as
        // <QtWidgets/QWidget>.
        if (folders_.contains(header.section(QLatin1Char('/'), 0, 0)))
            return true;
        return !header.contains(QLatin1Char('/')) && headers_.contains(header);
    }

private:
    QSet<QString> folders_;
    QSet<QString> headers_;
};

// The table's rules for one file and one include, both as paths from the source root.
class TLayerRules {
public:
    // The table is kept by reference and must outlive this object; the Qt folders are read here,
    // once for all files.
    TLayerRules(const TLayerTable& table, const QString& qtHeaders)
        : table_(table), windowHeaders_(qtHeaders, table.windowQtModules) {}

    bool InSomeLayer(const QString& file) const {
        return file.contains(QLatin1Char('/')) && Rank(LayerOf(file)) >= 0;
    }

    // Why `file` may not include the project header `path`; empty when it may.
    QString ProjectIncludeBreach(const QString& file, const QString& path) const {
        const QString layer = LayerOf(file);
        const QString included = LayerOf(path);
        // This has to come before the rank comparison: an unknown folder has rank -1, which would
        // otherwise pass as lying below every layer.
        if (!path.contains(QLatin1Char('/')) || Rank(included) < 0)
            return QStringLiteral("an include path starts with the folder of a layer");
        // With layers {base, app}, a file in base (0) including app/x.h (1) is a breach; equal
        // ranks pass.
        if (Rank(included) > Rank(layer))
            return QStringLiteral("the layer %1 is above the file's layer %2").arg(included, layer);
        if (IsWindowFolder(path) && !HasWindows(file))
            return QStringLiteral("the windows of %1/widgets/ in a file of the layer %2, which "
                                  "runs without a display")
                .arg(included, layer);
        return {};
    }

    // Why `file` may not include the system or Qt header `header`; empty when it may.
    QString SystemIncludeBreach(const QString& file, const QString& header) const {
        if (HasWindows(file) || !windowHeaders_.Contains(header))
            return {};
        return QStringLiteral("a header of Qt's window modules in the layer %1, which runs "
                              "without a display")
            .arg(LayerOf(file));
    }

private:
    static QString LayerOf(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }
    // The index counts from the bottom layer, 0, and is -1 for a folder that is not in the table.
    int Rank(const QString& layer) const { return table_.layers.indexOf(layer); }

    // A file in the widgets/ folder of a layer that runs without a display.
    bool IsWindowFolder(const QString& path) const {
        const QString layer = LayerOf(path);
        // Only a widgets folder directly below the layer counts: core/widgets/a.h matches,
        // core/x/widgets/a.h does not.
        return table_.coreLayers.contains(layer) &&
               path.startsWith(layer + QStringLiteral("/widgets/"));
    }

    bool HasWindows(const QString& file) const {
        // Layers not listed in coreLayers may use windows anywhere; a listed one only in its
        // widgets folder.
        return !table_.coreLayers.contains(LayerOf(file)) || IsWindowFolder(file);
    }

    const TLayerTable& table_;
    TQtWindowHeaders windowHeaders_;
};

// Adds the breaches among the includes of one file.
void CheckIncludes(const QString& file, const QString& fullPath, const TLayerRules& rules,
                   std::vector<TLayerBreach>& breaches) {
    // Capture 1 is the opening delimiter and capture 2 the path. The anchor at the line start
    // skips includes behind a // comment.
    static const QRegularExpression includeLine(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QFile source(fullPath);
    if (!source.open(QIODevice::ReadOnly)) {
        breaches.push_back({file, 0, {}, QStringLiteral("the file cannot be read")});
        return;
    }
    int lineNumber = 0;
    while (!source.atEnd()) {
        const QString line = QString::fromUtf8(source.readLine());
        // Counted before the lines without an include are skipped, so the number is the 1-based
        // line in the file.
        ++lineNumber;
        const QRegularExpressionMatch include = includeLine.match(line);
        if (!include.hasMatch())
            continue;
        const bool quoted = include.captured(1) == QLatin1String("\"");
        const QString path = include.captured(2);
        const QString reason =
            quoted ? rules.ProjectIncludeBreach(file, path) : rules.SystemIncludeBreach(file, path);
        if (reason.isEmpty())
            continue;
        const QString written =
            quoted ? QStringLiteral("\"%1\"").arg(path) : QStringLiteral("<%1>").arg(path);
        breaches.push_back({file, lineNumber, written, reason});
    }
}

} // namespace

QString TLayerBreach::Text() const {
    // Include and reason are filled in by one call, so a percent sign in the include is not taken
    // for a placeholder of the reason.
    return QStringLiteral("%1:%2: %3: %4").arg(file).arg(line).arg(include, reason);
}

std::vector<TLayerBreach> FindLayerBreaches(const QString& sourceRoot, const TLayerTable& table,
                                            const QString& qtHeaders) {
    const TLayerRules rules(table, qtHeaders);
    const QDir root(sourceRoot);
    std::vector<TLayerBreach> breaches;
    QDirIterator files(sourceRoot,
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.def")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString fullPath = files.next();
        const QString file = root.relativeFilePath(fullPath);
        if (rules.InSomeLayer(file))
            CheckIncludes(file, fullPath, rules, breaches);
        else
            breaches.push_back(
                {file,
                 0,
                 {},
                 QStringLiteral("the file is in no layer's folder of cmake/layers.cmake")});
    }
    // The directory iterator promises no order, so sorting keeps the report independent of the
    // file system.
    std::sort(breaches.begin(), breaches.end(), [](const TLayerBreach& a, const TLayerBreach& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return breaches;
}
