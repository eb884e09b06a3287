#include "foundation/log/log.h"

#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "foundation/timers.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr QChar InfoMark = u'-';
constexpr QChar WarnMark = u'*';
constexpr QChar FailMark = u'!';

// Control characters other than tab and line breaks written as "\xNN": the texts of peers (a
// server's answer, a driver's message, a record's key) reach the log as they came, and a NUL or
// a terminal's escape sequence in a log file or on the console hides or disguises what follows.
// The text itself when it holds none, which is the usual case: one scan and no copy.
QString EscapedControls(const QString& text) {
    const auto isEscaped = [](QChar c) {
        const char16_t unit = c.unicode();
        return (unit < 0x20 && unit != u'\t' && unit != u'\r' && unit != u'\n') ||
               (unit >= 0x7F && unit < 0xA0);
    };
    if (std::none_of(text.cbegin(), text.cend(), isEscaped))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isEscaped(c))
            escaped += QStringLiteral("\\x") +
                       QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else
            escaped += c;
    }
    return escaped;
}

// The kind of a warning whose caller names none: the place that logs it.
QString KindOfSite(const TviewerCodeSite& site) {
    return QString::fromUtf8(site.file) + u':' + QString::number(site.line);
}

// A count for a label: empty when not positive.
QString PositiveCountText(int count) {
    return count > 0 ? QString::number(count) : QString();
}

// A duration in days for a label: empty when not positive.
QString PositiveDurationText(TDateTime duration) {
    return duration > 0 ? DurationToMinSec(duration) : QString();
}

// The bar's position for a count: the bar only moves when it has a maximum, and it stops at
// the maximum when a query delivers more records than the last time.
void MoveBar(TviewerEDPcounter& counter, int count) {
    if (counter.maximum > 0)
        counter.position = std::clamp(count, 0, counter.maximum);
}

class TStandardErrorConsole final : public TviewerLogConsole {
public:
    void WriteLine(const QString& line) override {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
};

TviewerLogConsole& StandardErrorConsole() {
    static TStandardErrorConsole console;
    return console;
}

} // namespace

QString LogComponentName(TviewerLogComponent component) {
    switch (component) {
    case TviewerLogComponent::vlcAll:
        return Translate(QStringLiteral("Alle"));
    case TviewerLogComponent::vlcLager:
        return Translate(QStringLiteral("Lager"));
    case TviewerLogComponent::vlcImport:
        return Translate(QStringLiteral("Daten-Import"));
    case TviewerLogComponent::vlcSim:
        return Translate(QStringLiteral("Simulation"));
    case TviewerLogComponent::vlcMBL:
        return Translate(QStringLiteral("Maschinenbelegung"));
    case TviewerLogComponent::vlcRemain:
        return Translate(QStringLiteral("Sonstiges"));
    }
    return QString();
}

Tviewer_log::Tviewer_log(QObject* parent) : QObject(parent), console_(&StandardErrorConsole()) {}

TviewerLogConsole* Tviewer_log::BindConsole(TviewerLogConsole* console) {
    return std::exchange(console_, console ? console : &StandardErrorConsole());
}

void Tviewer_log::BindSettings(TviewerLogSettings* settings) {
    settings_ = settings ? settings : &ownSettings_;
}

void Tviewer_log::BindCancel(TviewerCancelToken* token) {
    procCancel_ = token;
    Q_EMIT cancelAvailableChanged(token != nullptr);
}

// --- Messages -----------------------------------------------------------------------------

void Tviewer_log::AddMessageInfo(const QString& logMessage) {
    if (settings_->LogInfo)
        AddMessage(logMessage, InfoMark);
}

void Tviewer_log::AddMessageWarn(const QString& logMessage, TviewerLogComponent messageType,
                                 QAnyStringView kind, TviewerCodeSite site) {
    ++warningCount_;
    TviewerWarningTally& tally = warningCap_ ? warningCap_->tally_ : looseWarnings_;
    const bool admitted = kind.isEmpty() ? tally.Admits(KindOfSite(site), logMessage, messageType)
                                         : tally.Admits(kind, logMessage, messageType);
    if (admitted)
        WriteWarning(logMessage, messageType);
}

void Tviewer_log::AddMessageWarnOf(const char* messageId, const QStringList& values,
                                   TviewerLogComponent messageType) {
    AddMessageWarn(FormatPlaceholders(Translate(messageId), values), messageType,
                   QAnyStringView(messageId));
}

void Tviewer_log::WriteWarning(const QString& logMessage, TviewerLogComponent component) {
    if (settings_->LogWarning)
        AddMessage(logMessage, WarnMark);
    if (!warnlogName_.isEmpty())
        AppendLogLine(warnlogName_, logMessage, WarnMark);
    if (settings_->useMemLog)
        AddToMemLog(logMessage, component);
}

// The count lines are warnings themselves, but pass no cap: each says what a cap left out.
void Tviewer_log::WriteCountLines(TviewerWarningTally& tally, const QString& source) {
    for (const TviewerWarningTally::TCountLine& line : tally.TakeCountLines(source)) {
        ++warningCount_;
        WriteWarning(line.text, line.component);
    }
}

void Tviewer_log::AddMessageFail(const QString& logMessage) {
    if (settings_->LogFailure)
        AddMessage(logMessage, FailMark);
    if (!errorlogName_.isEmpty())
        AppendLogLine(errorlogName_, logMessage, FailMark);
}

void Tviewer_log::AddMessageFail(const QString& logMessage, TviewerLogComponent component) {
    AddMessageFail(logMessage);
    if (settings_->useMemLog)
        AddToMemLog(logMessage, component);
}

void Tviewer_log::AddMessageAlert(const QString& logMessage) {
    AddMessage(logMessage, FailMark);
    if (!errorlogName_.isEmpty())
        AppendLogLine(errorlogName_, logMessage, FailMark);
    Alert(logMessage);
}

void Tviewer_log::Alert(const QString& line) {
    console_->WriteLine(EscapedControls(line));
    Q_EMIT attentionNeeded();
}

void Tviewer_log::AddMessage(const QString& logMessage, QChar prefix) {
    Q_EMIT lineAdded(logMessage);
    if (settings_->useMessageLog && !settings_->MessageLogName.isEmpty())
        AppendLogLine(PathFromExeFolder(settings_->MessageLogName), logMessage, prefix);
    Refresh(TRefresh::Throttled);
}

const QString& Tviewer_log::LineStamp() {
    const TFormatSettings& settings = FormatSettings();
    const TDateTime now = Now();
    if (now != lastStamp_.at || settings.ShortDateFormat != lastStamp_.dateFormat ||
        settings.LongTimeFormat != lastStamp_.timeFormat)
        lastStamp_ = {
            settings.ShortDateFormat, settings.LongTimeFormat, now,
            FormatDateTime(settings.ShortDateFormat + u' ' + settings.LongTimeFormat, now)};
    return lastStamp_.text;
}

void Tviewer_log::AppendLogLine(const QString& fileName, const QString& logMessage, QChar mark) {
    // Built in one piece: a run that warns of every record writes thousands of lines.
    const QByteArray line =
        (mark % QLatin1StringView(" [") % LineStamp() % QLatin1StringView("] ") %
         EscapedControls(logMessage) % QLatin1StringView("\r\n"))
            .toUtf8();
    // One open, which never follows a link: a second try that did (say after a folder in the
    // way) would append to whatever a link planted meanwhile under the name points to.
    QString reason;
    if (AppendToFile(fileName, line, reason)) {
        unwritableFiles_.remove(fileName);
        return;
    }
    SayUnwritable(fileName, reason);
}

void Tviewer_log::SayUnwritable(const QString& fileName, const QString& reason) {
    if (unwritableFiles_.contains(fileName))
        return;
    unwritableFiles_.insert(fileName);
    const QString failure =
        Translate(QStringLiteral("FEHLER: In die Log-Datei %s konnte nicht geschrieben werden."))
            .replace(QLatin1String("%s"), fileName) +
        QLatin1Char(' ') + Translate(QStringLiteral("Fehlermeldung:")) + QLatin1Char(' ') + reason;
    Q_EMIT lineAdded(failure);
    Alert(failure);
}

void Tviewer_log::ClearLog() {
    Q_EMIT logCleared();
}

// Each warning drops at most two of the oldest entries: one keeps a full list at the cap, the
// second lets a lowered cap shrink the list by one entry per warning. So a warning costs O(1)
// even right after the cap was lowered far below the list's length.
void Tviewer_log::AddToMemLog(const QString& logMessage, TviewerLogComponent component) {
    if (!memLogList_)
        return;
    memLogList_->Add({Now(), component, logMessage});
    for (int dropped = 0; dropped < 2 && memLogList_->Count() > settings_->MemLogMax; ++dropped)
        memLogList_->DeleteOldest();
}

// --- Jobs and progress --------------------------------------------------------------------

void Tviewer_log::ShowLog() {
    Q_EMIT jobStarted(CloseStatus());
    Refresh(TRefresh::Now);
    HideProgress();
}

void Tviewer_log::HideLog() {
    WriteCountLines(looseWarnings_, QString());
    PublishPendingProgress();
    Q_EMIT jobEnded(CloseStatus());
}

void Tviewer_log::ShowProgress(int maxValue) {
    progressPosition_ = 0;
    progressPending_ = false;
    Q_EMIT progressShown(maxValue);
    Refresh(TRefresh::Now);
}

void Tviewer_log::SetProgress(int newProgress) {
    progressPosition_ = newProgress;
    progressPending_ = true;
    Refresh(TRefresh::Throttled);
}

void Tviewer_log::HideProgress() {
    progressPending_ = false;
    Q_EMIT progressHidden();
    Refresh(TRefresh::Now);
}

void Tviewer_log::KeepResponsive() {
    Refresh(TRefresh::Throttled);
}

void Tviewer_log::ShowEDPprogress(int aExpectedTotal, TDateTime aExpectedTotalDuration) {
    edp_ = {};
    edp_.all.lastTime = PositiveCountText(aExpectedTotal);
    edp_.all.expectedTime = PositiveDurationText(aExpectedTotalDuration);
    edp_.all.maximum = std::max(aExpectedTotal, 0);
    totalCountPrevQueries_ = 0;
    lastTotalCount_ = 0;
    importStartTime_ = Now();
    edpShown_ = true;
    edpPending_ = false;
    Q_EMIT edpProgressShown(edp_);
    Refresh(TRefresh::Now);
}

// The count of the query closed before is added once: a query that ends without
// CloseEDPquery must not count its predecessor a second time.
void Tviewer_log::InitEDPquery(int aExpectedCount, TDateTime aExpectedDuration) {
    totalCountPrevQueries_ += std::exchange(lastTotalCount_, 0);
    queryStartTime_ = Now();
    edp_.current.lastTime = PositiveCountText(aExpectedCount);
    edp_.current.expectedTime = PositiveDurationText(aExpectedDuration);
    edp_.current.count.clear();
    edp_.current.position = 0;
    edp_.current.maximum = std::max(aExpectedCount, 0);
    edpPending_ = true;
    Refresh(TRefresh::Now);
}

void Tviewer_log::SetProgressEDP(int aCount) {
    const int allCount = aCount + totalCountPrevQueries_;
    const TDateTime now = Now();
    edp_.current.count = QString::number(aCount);
    edp_.all.count = QString::number(allCount);
    MoveBar(edp_.current, aCount);
    MoveBar(edp_.all, allCount);
    edp_.current.time = DurationToMinSec(now - queryStartTime_);
    edp_.all.time = DurationToMinSec(now - importStartTime_);
    edpPending_ = true;
    Refresh(TRefresh::Throttled);
}

void Tviewer_log::CloseEDPquery(int aTotalCount) {
    lastTotalCount_ = aTotalCount;
    edp_.current.count = QString::number(aTotalCount);
    edpPending_ = true;
    PublishPendingProgress();
}

void Tviewer_log::HideEDPprogress() {
    if (!edpShown_)
        return;
    edpShown_ = false;
    edpPending_ = false;
    Q_EMIT edpProgressHidden();
    Refresh(TRefresh::Now);
}

void Tviewer_log::Refresh(TRefresh when) {
    const qint64 now = SteadyMilliseconds();
    if (when == TRefresh::Throttled && lastRefreshMs_ && now - *lastRefreshMs_ < refreshIntervalMs_)
        return;
    lastRefreshMs_ = now;
    PublishPendingProgress();
    Q_EMIT refreshRequested();
    if (viewVisible_)
        QCoreApplication::processEvents();
}

void Tviewer_log::PublishPendingProgress() {
    if (std::exchange(progressPending_, false))
        Q_EMIT progressMoved(progressPosition_);
    if (std::exchange(edpPending_, false))
        Q_EMIT edpProgressChanged(edp_);
}

// --- Clicks of the view -------------------------------------------------------------------

// Only sets the flag: the job notices it at its next check, outside this call.
void Tviewer_log::ButtonCancelClick() {
    if (procCancel_)
        procCancel_->Cancel();
}

// The planner changes the setting on purpose here, and it is saved at once. A settings file that
// cannot be saved is reported in the log: the click comes from the event loop, which must not
// see an exception.
void Tviewer_log::CheckAutoCloseClick(bool checked) {
    if (run_.closeStatus) {
        run_.closeStatus = checked;
        return;
    }
    settings_->closeStatus = checked;
    if (!saveSettings_)
        return;
    try {
        saveSettings_();
    } catch (const EViewerError& error) {
        AddMessageFail(error.Message());
    }
}

// --- Caps of repeated warnings ------------------------------------------------------------

bool TviewerWarningTally::Admits(QAnyStringView kind, const QString& logMessage,
                                 TviewerLogComponent component) {
    TKey key{static_cast<int>(component), kind.toString()};
    auto found = kinds_.find(key);
    if (found == kinds_.end()) {
        kindOrder_.append(key);
        found = kinds_.insert(std::move(key), {.first = logMessage});
    }
    if (found->written < warningsPerKind) {
        ++found->written;
        return true;
    }
    ++found->leftOut;
    return false;
}

QList<TviewerWarningTally::TCountLine> TviewerWarningTally::TakeCountLines(const QString& source) {
    QList<TCountLine> lines;
    for (const TKey& key : std::as_const(kindOrder_)) {
        const TKind& counted = kinds_[key];
        if (counted.leftOut == 0)
            continue;
        const auto component = static_cast<TviewerLogComponent>(key.first);
        lines.append({Translate(QStringLiteral("%1: %2 weitere Warnungen dieser Art wurden "
                                               "ausgelassen; die erste lautete: %3"))
                          .arg(source.isEmpty() ? LogComponentName(component) : source,
                               QString::number(counted.leftOut), counted.first),
                      component});
    }
    kinds_.clear();
    kindOrder_.clear();
    return lines;
}

TviewerWarningCap::TviewerWarningCap(Tviewer_log& log, QString source)
    : log_(log), source_(std::move(source)), outer_(std::exchange(log.warningCap_, this)) {}

TviewerWarningCap::~TviewerWarningCap() {
    // Unlinked first, so that the counts are written whatever an outer cap holds. A cap that
    // ends while one opened later lives is taken out of the chain where it stands.
    TviewerWarningCap** link = &log_.warningCap_;
    while (*link && *link != this)
        link = &(*link)->outer_;
    if (*link)
        *link = outer_;
    log_.WriteCountLines(tally_, source_);
}

Tviewer_log& viewerLog() {
    static Tviewer_log log;
    return log;
}
