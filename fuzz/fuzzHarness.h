#pragma once
// What every fuzz target shares: the Qt application object, a scratch folder that is the
// program's folder and holds the files of one input, a fresh settings object per input, and the
// container format that packs several named files into one input. fuzzPlans.h adds the plans
// that targets read their input onto.
//
// A reader's refusal of bad input (EViewerError) is the answer the program gives a planner and
// ends the input quietly; anything else that escapes (another exception, a sanitizer report, a
// hang) is a finding.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

class TConfig;

// One file of a container input.
struct TFuzzFile {
    QString name;
    QByteArray bytes;
};

// Splits a container input into its files. A file begins with a line "== <name>" and holds
// every byte up to the line break before the next such line (or to the end of the input).
// Bytes before the first head line are ignored, and so is a file whose name is not a plain file
// name (letters, digits, ".", "_", "-"; at most 100 characters), so that no input can reach
// beyond the scratch folder.
QList<TFuzzFile> SplitFuzzFiles(const QByteArray& input);

// The folder of one input: empty when the input starts, the program's folder while it runs.
class TFuzzFolder {
public:
    QString Path() const;
    QString FilePath(const QString& name) const;
    // Writes the file and returns its full path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // Writes every file of the list.
    void WriteAll(const QList<TFuzzFile>& files) const;
    // Copies every file of a folder of the repository (a sample plan) into this folder.
    void CopyFrom(const QString& sourceFolder) const;
};

// What a target's body gets for one input.
struct TFuzzInput {
    QByteArray bytes;
    TConfig& config; // every default, bound as the process-wide Config
    const TFuzzFolder& folder;
};

// Runs the body for one input of a target; the return value of LLVMFuzzerTestOneInput.
int RunFuzzInput(const std::uint8_t* data, std::size_t size,
                 const std::function<void(TFuzzInput&)>& body);
