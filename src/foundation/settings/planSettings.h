#pragma once
// What a loaded plan brings besides its entities: the abas installation that wrote its exchange
// files (the INIT file), the planner's rules for its run (the simulation-administration file),
// the sort of its operations in the order views and the date of its time stamp. They belong to
// the plan: the data set keeps them and forgets them with the plan, they count over the
// settings while the plan is loaded, and they never enter the settings object, so that no save
// of the settings writes them into the settings file.

#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QString>
#include <optional>

class TConfig;
struct TConfigValues;

// The first line of the INIT file.
struct TviewerAbasInstallation {
    int majorVersion = 0; // interface version: optional "AP", then major "." minor
    int minorVersion = 0;
    bool isAPinterface = false;
    QString abasInstallationNo;
    QString mandant;      // the client (company)
    QString server;       // the client's DDE server
    QString path;         // the client's program path, "\" as separator
    QString languageCode; // the user's language; empty: none named
    QString showCommand;  // "<...>"; empty: as configured
    QString editCommand;

    // Client, server and path named: the plan comes from that abas installation.
    bool Complete() const { return !path.isEmpty() && !mandant.isEmpty() && !server.isEmpty(); }
};

// The first line of the simulation-administration file.
struct TviewerSimAdministration {
    QString fileName; // the file it was read from
    // The order date preference of delivery and comparison; none: the configured ones.
    std::optional<TviewerOrderDatePreference> orderDatePreference;
    TDateTime abasSimStart = 0; // 0: none
    QString simStartText;       // the start as the file writes it
    double PAUFprio = 0;        // the discount of planned orders and release proposals
    bool manualPrio = false;    // the order, customer and article supplements
};

struct TviewerPlanSettings {
    std::optional<TviewerAbasInstallation> abasInstallation;
    std::optional<TviewerSimAdministration> simAdministration;
    // The simulation-administration file the load looked for and found no file under (nothing,
    // or a named pipe, a folder, a socket); empty when it found one or looked for none.
    QString missingSimAdministration;
    // How the order views sort an order's operations, as the plan's import asks.
    TviewerSortAGImport orderSortAGs = TviewerSortAGImport::vsaTime;
    bool orderAlwaysSortBAbyASnr = false;
    TDateTime fileDate = 0; // the plan's time stamp; 0: none
};

// The abas client as the calls to it are made: the plan's installation where it names the
// value, else the settings.
struct TviewerAbasClientCall {
    QString mandant;
    QString server;
    QString path;
    QString showCommand;
    QString editCommand;
};
TviewerAbasClientCall AbasClientCall(const TConfigValues& config, const TviewerPlanSettings& plan);
// The same over the client as the settings name it (AbasClientCall(config, {})), for a caller
// that keeps those values instead of the settings.
TviewerAbasClientCall AbasClientCall(const TviewerAbasClientCall& configured,
                                     const TviewerPlanSettings& plan);

// The ERP the program works with: abas while the plan comes from a complete abas installation,
// else the configured one.
TviewerERPType ActiveERPType(const TConfigValues& config, const TviewerPlanSettings& plan);

// The order date preferences of delivery and comparison: both the plan's when its
// administration data name one, both the configured delivery preference when they were read
// without naming one, else the configured ones.
TviewerOrderDatePreference OrderDatePrefDelivery(const TConfigValues& config,
                                                 const TviewerPlanSettings& plan);
TviewerOrderDatePreference OrderDatePrefCompare(const TConfigValues& config,
                                                const TviewerPlanSettings& plan);

// Reads the first line of the INIT file; nothing when the file does not exist. Raises EFileError
// when it exists but cannot be read or its first line is empty, and for a link under its name:
// the file lies in the exchange folder, and a link there would show another file.
std::optional<TviewerAbasInstallation> ReadStd30INIT(const QString& fileName);
// Reads the first line of the simulation-administration file; nothing when the file does not
// exist. A start that is no time stamp, or one before the first day of the program's dates
// (30.12.1899, which stands for none), is logged and left out. Raises EFileError as
// ReadStd30INIT.
std::optional<TviewerSimAdministration> ReadStd30SAD(const QString& fileName);
