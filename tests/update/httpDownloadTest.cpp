// The download of an update file against a file server on the loopback address, its windows
// driven by manual timers: the rate rule holds over the whole download, redirects included.

#include "update/httpDownload.h"

#include "support/loopbackHttpServer.h"
#include "support/manualTimers.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using Answer = LoopbackHttpServer::Answer;
constexpr int rateWindowMs = 120'000;
} // namespace

// Redirects within the server that each take their time send no byte of the file: they count
// against the rate window as a slow answer does, and the download ends at the end of the window
// with the reason, leaving no file.
TEST(HttpDownload, RedirectsCountAgainstTheRateWindow) {
    ManualTimers timers;
    LoopbackHttpServer server;
    server.Script({Answer::Redirect(302, server.Url(QStringLiteral("/b"))),
                   Answer::Redirect(307, server.Url(QStringLiteral("/c"))), Answer::NeverAnswer()});
    // The window ends while the third address is asked.
    QObject::connect(&server, &LoopbackHttpServer::AnswerWritten, &server, [&] {
        if (server.requests.size() < 3)
            return;
        int fired = 0;
        for (ManualTimers::Timer* timer : timers.Armed())
            fired += timer->interval == rateWindowMs && timer->Fire() ? 1 : 0;
        EXPECT_EQ(fired, 1);
    });
    TempFolder folder;
    const QString target = folder.FilePath(QStringLiteral("vorlix_viewer.update"));
    THttpDownloader downloader({.stallMilliseconds = 3'600'000,
                                .rateWindowMilliseconds = rateWindowMs,
                                .minBytesPerWindow = qint64(256) << 10});

    const TDownloadResult result =
        downloader.Download({.url = server.Url(QStringLiteral("/a")).toString(),
                             .targetFile = target,
                             .maxBytes = qint64(1) << 30});

    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.reason, QStringLiteral("Der Server %1 sendet seit 120 Sekunden weniger als "
                                            "256 KB.")
                                 .arg(server.Url(QStringLiteral("/c")).toString()));
    EXPECT_EQ(server.requests.size(), 3);
    EXPECT_FALSE(QFile::exists(target));
}
