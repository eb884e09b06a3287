/*
 * Lists the process's stream sockets from /proc/self/fd, subtracts an earlier list from a later
 * one, and shuts down what is left. A socket is known by its descriptor and inode together,
 * because the number alone may be reused.
 */
#include "erp/sql/driverSockets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {
// The inode of a stream socket under the number; none for any other file.
std::optional<ino_t> StreamSocket(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return std::nullopt;
    return status.st_ino;
}
} // namespace

TDriverSockets TDriverSockets::Present() {
    TDriverSockets present;
    std::error_code error;
    // With the error argument, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string number = entry.path().filename().string();
        const int fd = std::atoi(number.c_str());
        if (const std::optional<ino_t> inode = StreamSocket(fd))
            present.sockets_.push_back({fd, *inode});
    }
    return present;
}

TDriverSockets TDriverSockets::NewSince(const TDriverSockets& before) const {
    TDriverSockets added;
    for (const TSocket& socket : sockets_)
        if (std::none_of(before.sockets_.begin(), before.sockets_.end(), [&](const TSocket& old) {
                return old.fd == socket.fd && old.inode == socket.inode;
            }))
            added.sockets_.push_back(socket);
    return added;
}

void TDriverSockets::ShutDown() const {
    // StreamSocket looks again at what the number stands for now; a closed descriptor gives no
    // inode, which equals none, and is passed over.
    for (const TSocket& socket : sockets_)
        if (StreamSocket(socket.fd) == socket.inode)
            shutdown(socket.fd, SHUT_RDWR);
}
