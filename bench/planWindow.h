#pragma once
// A main window with a generated plan open in it, for the window benchmarks: shown at
// 1200 x 800 (offscreen), in a program folder of its own so that the settings are those of a
// new installation.

#include "foundation/files/pathPolicy.h"
#include "processCpu.h"
#include "ui/mainwindow/main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

// The program's folder set to a fresh one while it lives.
class FreshProgramFolder {
public:
    FreshProgramFolder() : previous_(SetProgramFolder(folder_.path())) {}
    ~FreshProgramFolder() { SetProgramFolder(previous_); }
    FreshProgramFolder(const FreshProgramFolder&) = delete;
    FreshProgramFolder& operator=(const FreshProgramFolder&) = delete;

private:
    QTemporaryDir folder_;
    QString previous_;
};

// A new window, shown and settled, with nothing loaded; it goes before its program folder.
struct TBenchWindow {
    TBenchWindow() : window(std::make_unique<Tviewer_main>(QStringList{})) {
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    ~TBenchWindow() { window.reset(); }
    TBenchWindow(const TBenchWindow&) = delete;
    TBenchWindow& operator=(const TBenchWindow&) = delete;

    // Opens the plan's data file silently; whether it loaded.
    bool Open(const QString& dataFile, bool buildViews = true) {
        TviewerOpenDataSetArgs args;
        args.fileName = dataFile;
        args.silent = true;
        args.buildViews = buildViews;
        return window->OpenDataSet(args) == TviewerLoadOutcome::loaded;
    }
    // Hands on every pending event and paints the window: what the planner waits for.
    void Settle() {
        QApplication::processEvents();
        window->repaint();
        QApplication::processEvents();
    }

    FreshProgramFolder program;
    std::unique_ptr<Tviewer_main> window;
};
