#pragma once
// The record filters by which NAV finds a record of the plan: a template with "%s" places,
// taken from NAV's web service or fixed, filled with the parts of the record's ERP key.

#include <QString>
#include <QStringList>

class TviewerDataERPObject;
struct TviewerNavCallSettings;

// The primary-key filter template of the NAV table from the web service when useWebService is
// asked for, nav uses the web service and the service has one; else the fixed text, so that a
// failed call never yields an empty filter that would open no record or the wrong one.
QString NavKeyTemplate(int navTable, bool useWebService, const QString& fixedText,
                       const TviewerNavCallSettings& nav);

// The parts of an ERP key, cut at the separator (navisionIDsep).
QStringList SplitNavKey(const QString& key, const QString& separator);
// The parts of a record's ERP key that are NAV's key fields. In a plan over several companies
// the import puts the separator and the company's index after the fields of most records, so
// a key of one part more than the record's fields that ends in the record's company index
// loses that part; keys the import leaves without it (jobs, structure heads) stay whole.
QStringList NavRecordKeyParts(const TviewerDataERPObject& record, qsizetype fieldCount,
                              const QString& separator);

// The job records of NAV. Their ERP keys are the kind ("J", "JSH", "JSL"), the separator and
// the record's number.
enum class TNavJobRecord { njrJob, njrStructureHead, njrStructureLine };

// The first part of the ERP key of a job record of the kind.
QString NavJobKeyKind(TNavJobRecord record);
// The NAV table of the job records of the kind: jobs (167), structure heads (5130115) or
// structure lines (5130116).
int NavJobTable(TNavJobRecord record);
// The filter of the job record of the kind with that number: the job table (167), the table
// of structure heads (5130115) or of structure lines (5130116).
QString NavJobRecordFilter(TNavJobRecord record, const QString& number, bool useWebService,
                           const TviewerNavCallSettings& nav);

// The filter of the job-structure line that an ERP key names ("JSL", the entry number, and the
// company suffix in a plan over several companies): how NAV finds the line that a production
// order or purchase serves. Empty, with the warning of NoNavRecordFilter, for another key.
QString NavStructureLineFilter(const QString& key, const TviewerNavCallSettings& nav);

// The empty filter for a key that lacks the parts of a NAV record, with a warning naming the
// key, so that a record that cannot be shown in NAV is explained. Callers count the parts
// before they read one.
QString NoNavRecordFilter(const QString& key);
