// The operating-data thread on a drop file of valid bookings of 1, 10 and 60 MB (about 24,000
// bookings to the megabyte): how long closing the program waits for a poll under way, and how
// long one whole poll takes and how far it raises the process's peak memory. The close is the
// time from the end request, made while the poll reads the file, until the thread has ended.
#include "erp/shopfloor/bdeThreads.h"
#include "processMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <mutex>

namespace {

constexpr qint64 megabyte = 1 << 20;

// Writes bookings, one a second, each with its own key, until the file holds the bytes.
void WriteDropFile(const QString& fileName, qint64 bytes) {
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    qint64 written = 0;
    for (int booking = 0; written < bytes; ++booking) {
        const int second = booking % 86400;
        chunk += QStringLiteral("A%1-10#M%2#20251219%3%4%5#%6#Ute#1#0#B#k%7\r\n")
                     .arg(booking % 5000)
                     .arg(booking % 40)
                     .arg(second / 3600, 2, 10, QChar('0'))
                     .arg(second / 60 % 60, 2, 10, QChar('0'))
                     .arg(second % 60, 2, 10, QChar('0'))
                     .arg(booking % 300)
                     .arg(booking)
                     .toUtf8();
        if (chunk.size() >= megabyte || written + chunk.size() >= bytes) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
}

// Counts the thread's reports; the second follows its first poll.
class Reports {
public:
    TviewerThreadReport Callback() {
        return [this](const TviewerThreadState&) {
            {
                std::lock_guard guard(mutex_);
                ++count_;
            }
            arrived_.notify_all();
        };
    }
    void WaitFor(int count) {
        std::unique_lock guard(mutex_);
        arrived_.wait(guard, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

std::unique_ptr<TviewerThreadBDEText>
TextThread(const QString& fileName, TviewerBDEmessageList& messages, Reports& reports) {
    TviewerPollConfig poll;
    poll.maxPrevDays = 1000;
    TviewerBDEtextConfig text;
    text.filename = fileName;
    return std::make_unique<TviewerThreadBDEText>(std::move(poll), 0, false, messages,
                                                  reports.Callback(), false, std::move(text));
}

// One whole poll of the file, with the peak memory it adds to what the process held before, and
// the memory the bookings taken still hold in the shared list once it has ended.
void WholePoll(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("BDEmessages.txt"));
    qint64 peakBytes = 0;
    qint64 heldBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WriteDropFile(fileName, state.range(0) * megabyte);
        ReleaseFreedMemory();
        ResetPeakResident();
        const qint64 before = PeakResidentBytes();
        TviewerBDEmessageList messages(nullptr, nullptr);
        Reports reports;
        auto thread = TextThread(fileName, messages, reports);
        state.ResumeTiming();
        thread->start();
        reports.WaitFor(2);
        state.PauseTiming();
        peakBytes = std::max(peakBytes, PeakResidentBytes() - before);
        heldBytes = std::max(heldBytes, ResidentBytes() - before);
        thread->Terminate();
        thread->wait();
        state.counters["bookings"] = messages.Count();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = static_cast<double>(peakBytes) / megabyte;
    state.counters["held_MiB"] = static_cast<double>(heldBytes) / megabyte;
}

// The end request made while the poll reads the file; the time until the thread has ended.
void CloseDuringPoll(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("BDEmessages.txt"));
    for (auto _ : state) {
        WriteDropFile(fileName, state.range(0) * megabyte);
        TviewerBDEmessageList messages(nullptr, nullptr);
        Reports reports;
        auto thread = TextThread(fileName, messages, reports);
        thread->start();
        // The report before the first poll, then a moment for the poll to be reading the file; a
        // poll of the small file may have ended by then, and the close only wakes the wait.
        reports.WaitFor(1);
        QThread::msleep(20);
        QElapsedTimer closing;
        closing.start();
        thread->Terminate();
        thread->wait();
        state.SetIterationTime(static_cast<double>(closing.nsecsElapsed()) * 1e-9);
        QFile::remove(fileName);
    }
}

BENCHMARK(WholePoll)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CloseDuringPoll)
    ->Arg(1)
    ->Arg(10)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
