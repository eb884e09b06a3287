/*
 * Mounts a tmpfs of limited size over a temporary folder and detaches it at the end, with an empty
 * failure text as the sign of success.
 */
#include "support/tmpfsMount.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

TmpfsMount::TmpfsMount(const char* size) {
    if (geteuid() != 0) {
        failure_ = "mounting a file system needs root; the CI runs this test as root";
        return;
    }
    const std::string options = std::string("size=") + size;
    if (mount("tmpfs", QFile::encodeName(folder_.Path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.c_str()) != 0)
        failure_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

TmpfsMount::~TmpfsMount() {
    // MNT_DETACH works even while a file in it is open; folder_ is destroyed after this body, once
    // the mount is off it.
    if (Mounted())
        umount2(QFile::encodeName(folder_.Path()).constData(), MNT_DETACH);
}
