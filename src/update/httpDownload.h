#pragma once
// The download of an update file over HTTP(S), streamed to disk as it arrives: the file is never
// held in memory, never grows past its cap (a compressed one is inflated as it comes and counted
// as it inflates), and counts only when it is complete (every announced byte, or a chunked body
// read to its end). A server that falls silent, or stays below the
// minimum rate for a whole window (counted from the first request, over every redirect), ends
// the download; so does a cancel request, at once. Up to
// five redirects are followed, each with a request of its own, and every one must lead to an
// address the request accepts. The file is written only under its own name: a link or a named
// pipe there fails the download.

#include "update/updateService.h"

struct THttpDownloadBounds {
    int stallMilliseconds = 60'000; // a server that sends nothing for this long has failed
    int rateWindowMilliseconds = 120'000;
    qint64 minBytesPerWindow = qint64(256) << 10; // fewer in a whole window: too slow
};

class THttpDownloader final : public TUpdateDownloader {
public:
    explicit THttpDownloader(THttpDownloadBounds bounds = {}) : bounds_(bounds) {}

    // Runs its own event loop, so it may be called from any thread.
    TDownloadResult Download(const TDownloadRequest& request) override;

private:
    THttpDownloadBounds bounds_;
};
