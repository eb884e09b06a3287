// The download of an update file against a file server on the loopback address, its windows
// driven by manual timers: the rate rule holds over the whole download, redirects included.

#include "update/httpDownload.h"

#include "support/gzip.h"
#include "support/heapPeak.h"
#include "support/loopbackHttpServer.h"
#include "support/manualTimers.h"
#include "support/tempFolder.h"

#include <QFile>
#include <QFileInfo>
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
    // The window ends while the third address is asked. It is the one armed at the first
    // request: a manual timer expires whenever it is fired, so only the count of starts shows
    // that no redirect armed it anew.
    QObject::connect(&server, &LoopbackHttpServer::AnswerWritten, &server, [&] {
        if (server.requests.size() < 3)
            return;
        EXPECT_EQ(timers.Starts(rateWindowMs), 1);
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

// A compressed file is inflated as it comes and counted as it inflates: one that inflates past
// the cap ends at once with the cap's reason and leaves no file; one within it lies inflated in
// its place. (The wait for bytes is Qt's real one here, a fail-safe only.)
TEST(HttpDownload, ACompressedFileIsCountedAsItInflates) {
    ManualTimers timers; // the rate window never ends
    LoopbackHttpServer server;
    const auto compressed = [](const QByteArray& gzip) {
        Answer answer = Answer::Status(200, "OK", gzip);
        answer.headers = {{"Content-Encoding", "gzip"}};
        return answer;
    };
    server.Script({compressed(Gzip(QByteArray(1 << 20, '\0'), 64)),
                   compressed(Gzip("neues Programm", 1000))});
    TempFolder folder;
    const QString target = folder.FilePath(QStringLiteral("vorlix_viewer.update"));
    THttpDownloader downloader({.stallMilliseconds = 60'000,
                                .rateWindowMilliseconds = rateWindowMs,
                                .minBytesPerWindow = 1});
    const TDownloadRequest request{.url = server.Url(QStringLiteral("/a")).toString(),
                                   .targetFile = target,
                                   .maxBytes = qint64(8) << 20};

    const TDownloadResult refused = downloader.Download(request);
    EXPECT_EQ(refused.code, -1);
    EXPECT_EQ(refused.reason, QStringLiteral("Die Datei ist größer als erlaubt."));
    EXPECT_FALSE(QFile::exists(target));

    const TDownloadResult written = downloader.Download(request);
    EXPECT_EQ(written.code, 0) << written.reason.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("neues Programm").repeated(1000));
    EXPECT_EQ(server.requests[0].headers.value("accept-encoding"), "gzip, deflate");
}

// A compressed file goes to the file a step at a time as it inflates: neither a body that
// inflates far past the cap nor a whole valid one ever lies in memory, and the heap grows by far
// less than either while the file is written.
TEST(HttpDownload, ACompressedFileInflatesStraightToTheFile) {
    if (!HeapPeak::Counts())
        GTEST_SKIP() << "the heap is counted by the sanitizers' allocator";
    ManualTimers timers; // the rate window never ends
    LoopbackHttpServer server;
    constexpr qint64 cap = qint64(64) << 20;
    struct Case {
        const char* name;
        int megabytesOfZeros; // what the body inflates to
        const char* reason;   // empty: downloaded
    };
    const Case cases[] = {
        {"past the cap", 256, "Die Datei ist größer als erlaubt."},
        {"within it", 64, ""},
    };
    TempFolder folder;
    const QString target = folder.FilePath(QStringLiteral("vorlix_viewer.update"));
    THttpDownloader downloader({.rateWindowMilliseconds = rateWindowMs, .minBytesPerWindow = 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer =
            Answer::Status(200, "OK", Gzip(QByteArray(1 << 20, '\0'), c.megabytesOfZeros));
        answer.headers = {{"Content-Encoding", "gzip"}};
        server.Script({answer});
        HeapPeak heap;
        const TDownloadResult result =
            downloader.Download({.url = server.Url(QStringLiteral("/a")).toString(),
                                 .targetFile = target,
                                 .maxBytes = cap});
        EXPECT_LT(heap.Growth(), qint64(8) << 20);
        EXPECT_EQ(result.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(QFileInfo(target).size(), *c.reason ? 0 : qint64(c.megabytesOfZeros) << 20);
    }
}
