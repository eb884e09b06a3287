#include "foundation/files/folderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>

namespace {

// An absolute path without "." or ".." and without trailing separator, for telling folders
// apart however their paths were written.
QString CleanAbsolutePath(const QString& localPath) {
    return QDir::cleanPath(QDir(localPath).absolutePath());
}

// The name folded for comparing regardless of letter case, in the buffer, which is reused from
// name to name. The names the ERP writes are ASCII, folded byte by byte; any other name is folded
// by its characters, as QString compares them.
std::string_view Folded(std::string_view name, std::string& buffer) {
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](char byte) {
        return static_cast<unsigned char>(byte) < 0x80;
    });
    if (!ascii) {
        buffer = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                     .toCaseFolded()
                     .toStdString();
        return buffer;
    }
    buffer.assign(name);
    for (char& byte : buffer)
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    return buffer;
}

std::size_t HashOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

// Whether the entry is a folder or a link to one, which a listing of files leaves out. Only a
// link, or an entry whose kind the folder does not tell, costs a look at the entry.
bool IsFolder(DIR* folder, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return ::fstatat(::dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

TFolderListing::TFolderListing(const QString& localFolder)
    : folder_(CleanAbsolutePath(localFolder)) {
    Read();
    std::sort(entries_.begin(), entries_.end(),
              [](const TEntry& a, const TEntry& b) { return a.foldedHash < b.foldedHash; });
}

void TFolderListing::Read() {
    DIR* folder = ::opendir(QFile::encodeName(folder_).constData());
    if (!folder)
        return;
    std::string folded;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || IsFolder(folder, *entry))
            continue;
        entries_.push_back({HashOf(Folded(name, folded)), names_.size(), name.size()});
        names_ += name;
    }
    ::closedir(folder);
}

std::string_view TFolderListing::Name(const TEntry& entry) const {
    return std::string_view(names_).substr(entry.name, entry.nameSize);
}

std::optional<QString> TFolderListing::FindIgnoringCase(const QString& localPath) const {
    const QFileInfo file(localPath);
    if (CleanAbsolutePath(file.path()) != folder_)
        return TFolderListing(file.path()).FindIgnoringCase(localPath);
    const QByteArray nameBytes = QFile::encodeName(file.fileName());
    const std::string_view name(nameBytes.constData(), static_cast<std::size_t>(nameBytes.size()));
    std::string foldedBuffer;
    const std::string_view folded = Folded(name, foldedBuffer);
    // O(log n) to the names of the folded name's hash, a handful at most.
    const auto [first, end] = std::equal_range(
        entries_.cbegin(), entries_.cend(), TEntry{HashOf(folded), 0, 0},
        [](const TEntry& a, const TEntry& b) { return a.foldedHash < b.foldedHash; });
    std::optional<std::string_view> firstOfCase;
    std::string listedFolded;
    for (auto entry = first; entry != end; ++entry) {
        const std::string_view listed = Name(*entry);
        if (listed == name)
            return file.filePath();
        if (Folded(listed, listedFolded) == folded && (!firstOfCase || listed < *firstOfCase))
            firstOfCase = listed;
    }
    if (!firstOfCase)
        return std::nullopt;
    return QDir(file.path())
        .filePath(QFile::decodeName(
            QByteArray(firstOfCase->data(), static_cast<qsizetype>(firstOfCase->size()))));
}
