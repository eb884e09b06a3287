#pragma once
// One read of a folder's names, for finding many files in it regardless of letter case: a load
// looks up some sixty names in the exchange folder, most of them missing, and a folder crowded
// with old data sets would be read anew at every miss. The listing is a snapshot: a name found
// here may lead elsewhere by the time it is opened, so whoever opens it still checks what lies
// there.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFolderListing {
public:
    // Reads the names of the local folder's entries other than folders, hidden ones included; a
    // folder that cannot be read lists none. O(n log n) in its entries, which share a few
    // allocations: a folder of 100,000 old files costs a load little beside reading the folder.
    explicit TFolderListing(const QString& localFolder);

    // The listed folder: absolute, without trailing separator.
    const QString& Folder() const { return folder_; }

    // The file of the local path, as FindFileIgnoringCase finds it: the path itself where it is
    // listed, else the first listed name in ordinal order that equals its name regardless of
    // letter case; none when neither is there. O(log n) for a path in the listed folder; a path
    // elsewhere is looked up in its own folder.
    std::optional<QString> FindIgnoringCase(const QString& localPath) const;

private:
    // A listed name: the hash of its folded bytes, and where its bytes lie in names_.
    struct TEntry {
        std::size_t foldedHash;
        std::size_t name;
        std::size_t nameSize;
    };

    void Read();
    std::string_view Name(const TEntry& entry) const;

    QString folder_;
    std::string names_; // the names' bytes, one after the other
    // By the hash of the folded name: the names that differ in letter case only lie together.
    std::vector<TEntry> entries_;
};
