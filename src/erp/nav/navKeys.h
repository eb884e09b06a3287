#pragma once
// The keys under which entities read from Dynamics NAV are kept: the NAV key fields joined by
// the key separator (TConfig.navisionIDsep), with a prefix where two NAV tables share one list,
// and, in a plan over several companies, the separator and the company's index at the end. The
// lists are sorted by these keys and the write-back splits them again (SplitNavKey), so every
// reader builds a key through TNavKeyScheme and nowhere else. Keys compare case-sensitively.

#include <QString>
#include <QStringList>

// The prefixes of the kinds that share a list with another kind.
namespace NavKeyPrefix {
inline const QString workCenter = QStringLiteral("0");
inline const QString machineCenter = QStringLiteral("1");
inline const QString departmentGroup = QStringLiteral("2");
inline const QString jobResource = QStringLiteral("R");
inline const QString jobResourceGroup = QStringLiteral("RG");
inline const QString jobStructureLine = QStringLiteral("JSL");
} // namespace NavKeyPrefix

// "" for company 0 of a plan of one company; separator + index with several companies.
QString NavCompanySuffix(const QString& separator, bool multiCompany, int companyIndex);

// How the keys of one company are built.
struct TNavKeyScheme {
    QString separator = QStringLiteral("__");
    QString suffix; // the company suffix, empty for a plan of one company

    // The parts joined by the separator, followed by the company suffix.
    QString Key(const QStringList& parts) const { return Bare(parts) + suffix; }
    // The parts joined by the separator, without company suffix (order statuses, machine
    // states, the operation lines of a job structure).
    QString Bare(const QStringList& parts) const { return parts.join(separator); }
};
