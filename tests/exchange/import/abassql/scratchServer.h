#pragma once
// The PostgreSQL server of this test program: started by the first test that asks for it and
// stopped when the program ends. A machine without PostgreSQL's server programs fails the
// tests that need it, with the reason, rather than skipping them.

#include "exchange/import/abassql/pgDatabase.h"
#include "foundation/settings/config.h"
#include "scratchPostgres.h"

#include <exception>
#include <gtest/gtest.h>
#include <memory>

inline TScratchPostgres* ScratchServer() {
    static std::unique_ptr<TScratchPostgres> server;
    static std::string failure;
    if (!server && failure.empty()) {
        try {
            server = std::make_unique<TScratchPostgres>();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    if (!server)
        ADD_FAILURE() << "The test PostgreSQL server did not start: " << failure;
    return server.get();
}

// The settings' connection values for the server.
inline void SetLogin(TConfig& config, const TAbasSqlLogin& login) {
    config.abasSQLserver = login.server;
    config.abasSQLport = login.port;
    config.abasSQLdatabase = login.database;
    config.abasSQLusername = login.username;
    config.abasSQLpassword = login.password;
}

// A connection of the test's own to the server, to set up tables.
inline std::unique_ptr<TPgDatabase> ConnectToScratchServer() {
    auto database = std::make_unique<TPgDatabase>();
    database->Connect(ScratchServer()->Login());
    return database;
}
