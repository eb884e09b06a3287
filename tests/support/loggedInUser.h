#pragma once
// The logged-in user for the scope, then the user logged in before again.

#include "foundation/user.h"

class LoggedInUser {
public:
    explicit LoggedInUser(const TviewerUser& user) : previous_(viewerCurrentUser) {
        viewerCurrentUser = &user;
    }
    // The planner "planer", with or without the right to start the simulation.
    explicit LoggedInUser(bool allowSim) : LoggedInUser(own_) {
        own_.ID = QStringLiteral("planer");
        own_.allowSim = allowSim;
    }
    ~LoggedInUser() { viewerCurrentUser = previous_; }
    LoggedInUser(const LoggedInUser&) = delete;
    LoggedInUser& operator=(const LoggedInUser&) = delete;

private:
    const TviewerUser* previous_;
    TviewerUser own_;
};
