#pragma once
// What a neighbour sharing the program's folder may rename over the update file once it is
// written: a link to a file elsewhere that only its owner may read and write, or another program,
// one the check would pass. Each must be refused naming the update file, and the file elsewhere
// must keep its mode and bytes.

#include "probeProgram.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

class PlantsOverUpdate {
public:
    struct Plant {
        const char* name;
        std::function<QString(const TempFolder&)> make; // the entry made in the folder
        const char* reason;                             // how the refusal ends
    };

    PlantsOverUpdate() : ownerOnly_(elsewhere_.WriteFile("private", "geheim")) {
        EXPECT_EQ(::chmod(QFile::encodeName(ownerOnly_).constData(), 0600), 0);
    }

    std::vector<Plant> Plants() const {
        return {{"a link to an owner-only file elsewhere",
                 [target = ownerOnly_](const TempFolder& folder) {
                     return folder.MakeLink("planted", target);
                 },
                 "kann nicht gelesen werden: sie ist ein symbolischer Verweis und keine "
                 "gewöhnliche Datei."},
                {"another program",
                 [](const TempFolder& folder) {
                     return WriteRunnable(folder, "planted", ProbeProgram());
                 },
                 "kann nicht geöffnet werden. Unter diesem Namen liegt inzwischen eine andere "
                 "Datei."}};
    }

    // The error line that refuses the update file for what was planted.
    static QString Refusal(const QString& update, const Plant& plant) {
        return "Updateservice:Die heruntergeladene Datei wird nicht installiert: Die Datei \"" +
               update + "\" " + QString::fromUtf8(plant.reason);
    }

    void ExpectOwnerOnlyFileAsItWas() const {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(ownerOnly_).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(elsewhere_.ReadFile("private"), "geheim");
    }

private:
    TempFolder elsewhere_;
    QString ownerOnly_;
};
