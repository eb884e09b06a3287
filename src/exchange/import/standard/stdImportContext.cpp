/*
 * Works out from a data file's name what kind of data it belongs to, and ties one import run
 * together by carrying progress and cancel signals between the reader and the display. The
 * constructor points the reader's hooks at the plain progress bar; BindEDPprogress overwrites them
 * when the EDP display is wanted. A press of the cancel button arrives in cancel_, and the begin
 * and update hooks as well as Cancelled hand it on to the reader.
 */
#include "exchange/import/standard/stdImportContext.h"

#include "data/data.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"

#include <QFileInfo>

TviewerStdImportName TviewerStdImportName::Parse(const QString& fileName) {
    TviewerStdImportName name;
    name.parts = SplitToArray(QFileInfo(LocalPath(fileName)).fileName(), QStringLiteral("."));
    // A database import may come without a file name.
    const QString last = name.parts.isEmpty() ? QString() : name.parts.last().toUpper();
    // The last part is tested first, so "plan.1.RM.SIM" is a simulation result and isRMdata stays
    // false, while "plan.1.RM.txt" has four parts and counts as feedback data.
    if (last == u"SIM") {
        name.mode = TMode::simulationResult;
    } else if (last == u"MAN") {
        name.mode = TMode::manualResult;
        name.manualSuffix = name.parts.value(2);
    } else {
        name.isRMdata = name.parts.size() >= 4 && name.parts[2].toUpper() == u"RM";
    }
    return name;
}

QString TviewerStdImportName::OrderResultFileName(const QString& exportName) const {
    switch (mode) {
    case TMode::simulationResult:
        return exportName + u'.' + Timestamp() + QStringLiteral(".SIM");
    case TMode::manualResult:
        return exportName + u'.' + Timestamp() + u'.' + manualSuffix + QStringLiteral(".MAN");
    case TMode::plain:
        break;
    }
    return QString();
}

namespace {

TFormatSettings ExchangeFormatSettings() {
    TFormatSettings settings = FormatSettings();
    settings.ThousandSeparator = u',';
    settings.DecimalSeparator = u'.';
    settings.TimeSeparator = u':';
    settings.LongDateFormat = QStringLiteral("yyyymmddhhnnss");
    return settings;
}

} // namespace

TviewerStdImportContext::TviewerStdImportContext(TviewerData& data,
                                                 std::unique_ptr<TviewerImportAbas> reader)
    : data_(data), convertSettings_(ExchangeFormatSettings()), reader_(std::move(reader)),
      cancelBinding_(viewerLog(), cancel_) {
    // The hooks hold this, so the context must stay at its address while the reader can call them;
    // it cannot be copied, and it owns the reader.
    reader_->procStatusBegin = [this](int aTotalCount, int) {
        ForwardCancel();
        data_.ImportProgressBegin(aTotalCount);
    };
    reader_->procStatusUpdate = [this](int aDoneCount) {
        data_.ImportProgressUpdate(aDoneCount);
        ForwardCancel();
    };
    reader_->procStatusClose = [this](int) { data_.ImportProgressClose(); };
}

void TviewerStdImportContext::BindEDPprogress() {
    constexpr double secondsPerDay = 86400.0;
    reader_->procStatusInit = [](int aAllTotalCount, int aAllTotalTime) {
        // The hooks receive seconds and the display takes days: 43200 seconds become 0.5.
        viewerLog().ShowEDPprogress(aAllTotalCount, aAllTotalTime / secondsPerDay);
    };
    reader_->procStatusBegin = [this](int aTotalCount, int aTotalTime) {
        ForwardCancel();
        viewerLog().InitEDPquery(aTotalCount, aTotalTime / secondsPerDay);
    };
    reader_->procStatusUpdate = [this](int aDoneCount) {
        data_.ImportProgressUpdateEDP(aDoneCount);
        ForwardCancel();
    };
    reader_->procStatusClose = [](int aDoneCount) { viewerLog().CloseEDPquery(aDoneCount); };
    reader_->procStatusFinish = [] { viewerLog().HideEDPprogress(); };
}

TviewerStdImportContext::~TviewerStdImportContext() {
    // Runs before the members are destroyed and does not rely on the reader's close hook, which an
    // exception may have skipped.
    data_.ImportProgressClose();
}

void TviewerStdImportContext::ForwardCancel() {
    // The second test keeps CancelImport from being called again at each later progress step.
    if (cancel_.IsCancelled() && !reader_->isCancelled())
        reader_->CancelImport();
}

bool TviewerStdImportContext::Cancelled() {
    ForwardCancel();
    return reader_->isCancelled();
}
