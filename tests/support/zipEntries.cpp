/*
 * Opens an archive read-only through libzip and copies the content and time of its entries into a
 * map, reporting trouble as test failures instead of exceptions.
 */
#include "support/zipEntries.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <zip.h>

namespace {

struct ZipDiscard {
    // Discarding closes the archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

QMap<QString, ZipEntry> ZipEntries(const QString& archive) {
    int error = 0;
    const std::unique_ptr<zip_t, ZipDiscard> zip(
        zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error));
    if (!zip) {
        ADD_FAILURE() << "cannot open " << archive.toStdString() << ", libzip error " << error;
        return {};
    }
    QMap<QString, ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Declared inside the loop, so each entry is closed before the next is opened and before
        // the archive itself goes.
        const std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(zip.get(), index, 0));
        if (zip_stat_index(zip.get(), index, 0, &stat) != 0 || !file) {
            ADD_FAILURE() << "cannot read entry " << index << " of " << archive.toStdString();
            return {};
        }
        // Entries are keyed by name, so of two with the same name the later content replaces the
        // earlier.
        ZipEntry& entry = entries[QString::fromUtf8(stat.name)];
        entry.content.resize(static_cast<qsizetype>(stat.size));
        // stat.size is the uncompressed size, so one read fetches the whole entry; a short one
        // fails the test but stays in the map.
        if (zip_fread(file.get(), entry.content.data(), stat.size) !=
            static_cast<zip_int64_t>(stat.size))
            ADD_FAILURE() << "short entry " << stat.name << " in " << archive.toStdString();
        // libzip marks which fields of stat it filled in; without this flag the time stays
        // invalid.
        if (stat.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(stat.mtime);
    }
    return entries;
}
