#pragma once
// A tmpfs of its own, mounted on a temporary folder while the object lives: a file system that
// a test can fill, or whose folder is a mount point. Mounting needs root (the CI runs as root);
// elsewhere Mounted() is false and Failure() says why, for the test's skip message.

#include "support/tempFolder.h"

#include <QString>
#include <string>

class TmpfsMount {
public:
    // Mounts a tmpfs of the size (as mount takes it: "256k", "4m").
    explicit TmpfsMount(const char* size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // The mounted folder; TempFolder's helpers write into the file system.
    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
    std::string failure_;
};
