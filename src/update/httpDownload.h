#pragma once
// The download of an update file over HTTP(S), streamed to disk as it arrives: the file is never
// held in memory, never grows past its cap, and counts only when every announced byte came.

#include "update/updateService.h"

class THttpDownloader final : public TUpdateDownloader {
public:
    // stallMilliseconds: a server that sends nothing for this long has failed.
    explicit THttpDownloader(int stallMilliseconds = 60'000)
        : stallMilliseconds_(stallMilliseconds) {}

    // Runs its own event loop, so it may be called from any thread.
    TDownloadResult Download(const TDownloadRequest& request) override;

private:
    int stallMilliseconds_;
};
