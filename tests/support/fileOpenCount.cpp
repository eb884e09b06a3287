/*
 * Watches one folder through inotify and turns the waiting events into a number of opens per file
 * name. Each call of Opens reads the queue until it is empty, so the next call counts only later
 * events.
 */
#include "support/fileOpenCount.h"

#include <QFile>
#include <array>
#include <cstring>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

FileOpenCount::FileOpenCount(const QString& folder)
    : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (descriptor_ < 0 ||
        inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(),
                          IN_OPEN | IN_ACCESS | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
        throw std::runtime_error("cannot watch the folder " + folder.toStdString());
}

FileOpenCount::~FileOpenCount() {
    ::close(descriptor_);
}

QHash<QString, int> FileOpenCount::Opens() {
    QHash<QString, int> opens;
    alignas(inotify_event) std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t length = ::read(descriptor_, buffer.data(), buffer.size());
        if (length <= 0)
            return opens; // none pending: the watch never blocks
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // The kernel has dropped events here, so a count would be too low.
            if ((event.mask & IN_Q_OVERFLOW) != 0)
                throw std::runtime_error("too many file events to count");
            if ((event.mask & IN_OPEN) != 0)
                ++opens[event.len > 0 ? QFile::decodeName(buffer.data() + at + sizeof event)
                                      : QString()];
            // The length of the name includes its padding of zero bytes, so this step lands on the
            // start of the next event.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}
