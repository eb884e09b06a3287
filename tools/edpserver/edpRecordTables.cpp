/*
 * Answers EDP command lines from tables held in memory, one query at a time. An EXQ picks the
 * table, maps the requested fields to columns and gives the first block; each GNR carries on from
 * the shared read position. StartQuery and NextBlock take no lock themselves and rely on Answer
 * holding the mutex.
 */
#include "edpRecordTables.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
TEdpServerReply Acknowledge() {
    return {.lines = {QStringLiteral("ACK|1|")}};
}
} // namespace

void TEdpRecordTables::SetTable(const QString& aName, TTable aTable) {
    const std::lock_guard lock(mutex_);
    // The insert can replace or move the table that queried_ points to, so a running query is
    // ended first; its next GNR gets NAK.
    queried_ = nullptr;
    tables_.insert(aName, std::move(aTable));
}

TEdpRecordTables::TTable TEdpRecordTables::Table(const QString& aName) {
    const std::lock_guard lock(mutex_);
    return tables_.value(aName);
}

void TEdpRecordTables::SetFault(const QString& aTable, const QString& aTag,
                                TEdpServerReply aReply) {
    const std::lock_guard lock(mutex_);
    faults_.insert(aTable + u'|' + aTag, std::move(aReply));
}

void TEdpRecordTables::ClearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

TEdpServerReply TEdpRecordTables::Answer(const QString& aCommand) {
    const std::lock_guard lock(mutex_);
    const QString tag = aCommand.section(u'|', 0, 0);
    if (tag == u"EXQ") {
        const QString selection = aCommand.section(u'|', 2, 2);
        // Without a "," or ";" indexOf gives -1, and left(-1) keeps the whole selection as the
        // name.
        queriedName_ =
            selection.left(selection.indexOf(QRegularExpression(QStringLiteral("[,;]"))));
    }
    // A fault is returned before the position moves, so once it is cleared a GNR continues with
    // the same block.
    if (const auto fault = faults_.constFind(queriedName_ + u'|' + tag);
        fault != faults_.constEnd())
        return fault.value();
    if (tag == u"EXQ")
        return StartQuery(aCommand);
    if (tag == u"GNR")
        return NextBlock();
    if (tag == u"BRQ")
        queried_ = nullptr;
    return Acknowledge();
}

TEdpServerReply TEdpRecordTables::StartQuery(const QString& aCommand) {
    const QStringList fields = aCommand.split(u'|');
    const auto found = tables_.constFind(queriedName_);
    // The pointer leads into tables_ and stays good because only SetTable changes that hash.
    queried_ = found == tables_.constEnd() ? nullptr : &found.value();
    columns_.clear();
    for (const QString& name : fields.value(3).split(u',', Qt::SkipEmptyParts))
        columns_.append(queried_ ? static_cast<int>(queried_->fieldNames.indexOf(name)) : -1);
    bool isNumber = false;
    blockSize_ = fields.value(4).toInt(&isNumber);
    if (!isNumber || blockSize_ <= 0)
        blockSize_ = 100;
    position_ = 0;
    return NextBlock();
}

TEdpServerReply TEdpRecordTables::NextBlock() {
    const qsizetype count = queried_ ? queried_->rows.size() : 0;
    if (position_ > 0 && position_ >= count)
        return {.lines = {QStringLiteral("NAK|1|no more records|")}};
    TEdpServerReply reply{.lines = {QStringLiteral("BOD|1|")}};
    // With 250 rows and blocks of 100 the ends are 100, 200 and 250; the fourth request finds
    // position_ at 250 and is refused.
    const qsizetype end = std::min(count, position_ + blockSize_);
    for (; position_ < end; ++position_) {
        const QStringList& row = queried_->rows[position_];
        QString line = QStringLiteral("D|1|");
        for (const int column : columns_)
            line += (column >= 0 ? row.value(column) : QString()) + u'|';
        reply.lines.append(line);
    }
    // The first block of an empty query is still a block; the next GNR is refused.
    if (position_ == 0)
        position_ = 1;
    reply.lines.append(QStringLiteral("EOD|1|"));
    return reply;
}
