#pragma once
// The NAV server, database and company that the calls to NAV of a run go to.

#include <QString>
#include <optional>

struct TviewerNavConnection {
    QString server;
    QString database;
    QString mandant;
};

// What the command line names of the NAV connection ("/navserver=", "/navdb=", "/navmandant=")
// for one run: each value named stands over the configured one. It stays with the session and
// never enters the settings, so that no save of the settings keeps it.
struct TviewerNavConnectionOverrides {
    std::optional<QString> server;
    std::optional<QString> database;
    std::optional<QString> mandant;

    TviewerNavConnection Over(const TviewerNavConnection& configured) const {
        return {server.value_or(configured.server), database.value_or(configured.database),
                mandant.value_or(configured.mandant)};
    }
};
