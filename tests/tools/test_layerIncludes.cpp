/*
 * Holds the includes of a source tree to a table of layers, once on the project's own source
 * folder and once on a small tree written for the purpose. Both tests hand FindLayerBreaches a
 * source folder, a table and a folder of Qt headers, and read back the breaches with file and
 * line. The project run expects none; the small tree mixes allowed and forbidden includes, so a
 * checker that reports too little or too much fails there.
 */
#include "layerIncludes.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The table of cmake/layers.cmake, handed to the test by the build.
TLayerTable ProjectLayerTable() {
    // Splits a comma-separated build definition. Empty parts are skipped, so an empty definition
    // gives an empty list and not a list with one empty name.
    const auto list = [](const char* names) {
        return QString::fromUtf8(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    return {list(VIEWER_LAYERS), list(VIEWER_CORE_LAYERS), list(VIEWER_WINDOW_QT_MODULES)};
}

QStringList BreachTexts(const std::vector<TLayerBreach>& breaches) {
    QStringList texts;
    for (const TLayerBreach& breach : breaches)
        texts.append(breach.Text());
    return texts;
}

TEST(LayerIncludes, EveryFileOfSrcKeepsToTheLayerTable) {
    const TLayerTable table = ProjectLayerTable();
    // With an empty table the loop below would check nothing, so the test stops here.
    ASSERT_FALSE(table.layers.isEmpty());
    for (const QString& layer : table.layers)
        EXPECT_TRUE(QFileInfo(QDir(VIEWER_SOURCE_FOLDER).filePath(layer)).isDir())
            << layer.toStdString();

    const QStringList breaches =
        BreachTexts(FindLayerBreaches(VIEWER_SOURCE_FOLDER, table, VIEWER_QT_HEADERS));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

// A file with one include on its second line; `breaks` when the table forbids it.
struct IncludeCase {
    const char* file;
    const char* include;
    bool breaks;
};

// Read against the table in the test below, lowest layer first: foundation, data, views, ui. An
// include may point to the same layer or a lower one. Foundation and data may not use Gui or
// Widgets headers, except in foundation/widgets, and data may not include from that folder either.
// A widgets folder does not lift the order of layers: views/widgets/frame.cpp still breaks by
// including ui.
const IncludeCase includeCases[] = {
    {"data/lower.h", R"(#include "foundation/text.h")", false},
    {"data/same.cpp", R"(#include "data/entity.h")", false},
    {"data/higher.cpp", R"(#include "ui/window.h")", true},
    {"data/spaced.cpp", R"(  #  include "views/chart.h")", true},
    {"data/bare.cpp", R"(#include "bare.h")", true},
    {"data/unknownLayer.cpp", R"(#include "misc/tool.h")", true},
    {"data/qtCore.cpp", "#include <QString>", false},
    {"data/standard.cpp", "#include <vector>", false},
    {"data/qtGui.cpp", "#include <QtGui/QColor>", true},
    {"foundation/qtWidgets.cpp", "#include <QWidget>", true},
    {"foundation/widgets/qtWidgets.cpp", "#include <QWidget>", false},
    {"views/qtGui.cpp", "#include <QPainter>", false},
    {"data/coreWindow.cpp", R"(#include "foundation/widgets/statusWindow.h")", true},
    {"foundation/widgets/sameWindow.cpp", R"(#include "foundation/widgets/statusWindow.h")", false},
    {"ui/upperWindow.cpp", R"(#include "foundation/widgets/statusWindow.h")", false},
    {"views/widgets/frame.cpp", R"(#include "ui/window.h")", true},
};

TEST(LayerIncludes, EachIncludeIsHeldToItsFilesLayer) {
    // Stands in for the Qt headers: the files are empty, and the folder holding a header tells its
    // module, so QWidget belongs to QtWidgets.
    const TempFolder qt;
    for (const char* header :
         {"QtCore/QString", "QtGui/QColor", "QtGui/QPainter", "QtWidgets/QWidget"})
        qt.WriteFile(QString::fromUtf8(header), {});
    const TempFolder source;
    QStringList expected;
    for (const IncludeCase& c : includeCases) {
        source.WriteFile(QString::fromUtf8(c.file),
                         QByteArray("// a file of the layer\n") + c.include + "\n");
        if (c.breaks)
            expected.append(QStringLiteral("%1:2").arg(QString::fromUtf8(c.file)));
    }
    source.WriteFile(QStringLiteral("misc/outside.h"), "#pragma once\n");
    expected.append(QStringLiteral("misc/outside.h:0"));
    const TLayerTable table{
        {"foundation", "data", "views", "ui"}, {"foundation", "data"}, {"Gui", "Widgets"}};

    const std::vector<TLayerBreach> breaches = FindLayerBreaches(source.Path(), table, qt.Path());

    QStringList found;
    for (const TLayerBreach& breach : breaches)
        found.append(QStringLiteral("%1:%2").arg(breach.file).arg(breach.line));
    // Both lists are sorted because the order in which breaches are found does not matter here.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected) << BreachTexts(breaches).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(BreachTexts(breaches).contains(QStringLiteral(
        R"(data/higher.cpp:2: "ui/window.h": the layer ui is above the file's layer data)")));
}

} // namespace
