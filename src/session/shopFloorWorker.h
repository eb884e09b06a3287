#pragma once
// A shop-floor polling thread as the main window sees it: the operating-data (BDE) and the
// machine-data (MDE) connection each run one, with a message list the thread appends to and
// the main window applies. Messages refer to operations and resources of the data set, so a
// worker is stopped and its messages emptied before the data set is cleared or freed.

// The state of an outside database connection, as the polling threads report it.
enum class TviewerDBConnectState { vdbConnected, vdbError, vdbOffline };

class TviewerShopFloorWorker {
public:
    virtual ~TviewerShopFloorWorker() = default;

    virtual bool Running() const = 0;
    // Starts polling for the loaded plan.
    virtual void Start() = 0;
    // Returns once the thread has ended; harmless when it does not run.
    virtual void Stop() = 0;
    // Empties the message list and forgets the time of the last query.
    virtual void ClearMessages() = 0;
};
