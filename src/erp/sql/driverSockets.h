#pragma once
// The sockets an ODBC driver opened for one connection. No driver hands out its socket, so they
// are found as the stream sockets that appear in the process while the connection is made. A
// socket another thread opens in that moment would be taken too; cutting it only makes that
// peer's wait end with an error, as a dropped network would.

#include <sys/types.h>
#include <vector>

class TDriverSockets {
public:
    // The stream sockets open in the process now.
    static TDriverSockets Present();
    // The sockets of now that were not in before.
    TDriverSockets NewSince(const TDriverSockets& before) const;
    // Shuts every socket down for reading and writing, so that a wait on it ends at once. A
    // socket closed since (its number now used by another file) is left alone. Any thread.
    void ShutDown() const;

private:
    struct TSocket {
        int fd;
        ino_t inode; // tells the socket from a later file under the same number
    };
    std::vector<TSocket> sockets_;
};
