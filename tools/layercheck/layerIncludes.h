#pragma once
// The layer table of src/ (cmake/layers.cmake) held against the includes of the source files:
// a file belongs to the layer of its first folder below the source root and includes, with a
// path written from there, only files of its own layer and of the layers below it. A file of a
// layer that runs without a display includes no header of Qt's window modules and no file of a
// layer's widgets/ folder, unless it sits in its own layer's widgets/ folder.

#include <QString>
#include <QStringList>
#include <vector>

struct TLayerTable {
    QStringList layers;          // from the bottom up, each a folder of the source root
    QStringList coreLayers;      // the layers that run without a display
    QStringList windowQtModules; // Qt's modules that make windows: "Gui", "Widgets", ...
};

// One include that breaks the table, or a file outside every layer (line 0, no include).
struct TLayerBreach {
    QString file; // relative to the source root
    int line = 0;
    QString include; // as written, with its quotes or brackets
    QString reason;

    // "file:line: include: reason", for a test's failure message.
    QString Text() const;
};

// Reads every C++ file (.h, .cpp, .def) below sourceRoot and returns the breaches ordered by
// file and line. qtHeaders is the folder of Qt's module folders (QtCore, QtGui, ...), whose
// headers tell which module an include such as <QWidget> belongs to.
std::vector<TLayerBreach> FindLayerBreaches(const QString& sourceRoot, const TLayerTable& table,
                                            const QString& qtHeaders);
