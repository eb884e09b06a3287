#pragma once
// The keys of the settings file and their conversions, shared by the reader and the writer of
// TConfig. Single-valued keys come from the section tables (configSections.h); list keys repeat
// once per element.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <span>

class QIODevice;

class TConfig;

// Writes the lines of a settings file: "key=value" in UTF-8, each ending in CR LF, values never
// escaped. The device reports write errors itself (the atomic writer when it commits).
class TConfigLineWriter {
public:
    explicit TConfigLineWriter(QIODevice& device) : device_(device) {}

    void AddLine(QStringView key, const QString& value) { AddLine(key, value.toUtf8()); }
    // The value's bytes as they are, NUL characters included.
    void AddLine(QStringView key, const QByteArray& utf8Value);

private:
    QIODevice& device_;
};

// A number in the program's fixed format ("." as the decimal separator, whatever the locale);
// raises EConvertError for any other text.
double TextToFloat(const QString& text);

// Gives every column list and print layout that has no element its default set; the export
// companions (AGC, AUC) and the batch export have none.
void SetDefaultColumnsWhereEmpty(TConfig& config);

// One single-valued key: where the writer puts it and how its value converts.
struct TConfigKey {
    QStringView key;
    int group;    // 1 to ConfigKeyGroupCount
    int position; // within the group, from 1
    bool numeric; // a number, with a valid range (configRanges.h)
    QString (*write)(const TConfig&);
    // Raises EConvertError for a value that does not convert; the target is unchanged then.
    void (*read)(TConfig&, const QString& value);
};

inline constexpr int ConfigKeyGroupCount = 26;

// Every single-valued key in the order of the written file: by group, then position.
std::span<const TConfigKey> ConfigKeys();
// The single-valued key of exactly that name, or nullptr. O(1).
const TConfigKey* FindConfigKey(QStringView name);

// A key repeated once per element of a list (or a set written as one line).
struct TConfigListKey {
    QStringView key;
    // Empties the list before the file is read.
    void (*clear)(TConfig&);
    // Adds the element of one line; nullptr for a key that is written but never read. Raises
    // EConvertError for an element that does not convert; nothing is added then.
    void (*add)(TConfig&, const QString& value);
    // Appends the key's lines; a list with no element appends none.
    void (*write)(const TConfig&, QStringView key, TConfigLineWriter& lines);
};

// Every list key in the order of the written file.
std::span<const TConfigListKey> ConfigListKeys();
// The list key of exactly that name, or nullptr. O(1).
const TConfigListKey* FindConfigListKey(QStringView name);
