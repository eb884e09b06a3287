#pragma once
// The message of the program's error that an action raises.

#include "foundation/exceptions.h"

#include <QString>

// The message of the EViewerError that action raises, empty when it raises none.
template <class Action> QString RaisedMessage(Action action) {
    try {
        action();
    } catch (const EViewerError& error) {
        return error.Message();
    }
    return {};
}
