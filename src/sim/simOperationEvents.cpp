// Operation events and successor availability. Not built yet on this branch: these stand in
// until it lands.

#include "sim/sim.h"

#include <stdexcept>

// Every handler here throws whatever its arguments, so a caller that reaches one gets an exception
// instead of a silently skipped event; the parameters stay unnamed because no body reads them.
void TviewerSim::CreateUpperProcStart(TviewerSimProcess&, TDateTime) {
    throw std::logic_error("CreateUpperProcStart: not built yet");
}

void TviewerSim::CreateNextAGoverlap(TviewerSimAG&) {
    throw std::logic_error("CreateNextAGoverlap: not built yet");
}

void TviewerSim::EventAGdone(TviewerSimAG&, TDateTime) {
    throw std::logic_error("EventAGdone: not built yet");
}

void TviewerSim::EventAGavailable(TviewerSimAG&, TDateTime) {
    throw std::logic_error("EventAGavailable: not built yet");
}

// SetFixStart calls this directly, with both flags false, when the start equals the current time;
// for a later start it queues an etFixedAGstart event instead. By then the operation is already
// marked simFix and added to its resources' fixed operations.
void TviewerSim::EventFixedAGstart(TviewerSimAG&, bool, bool, TDateTime) {
    throw std::logic_error("EventFixedAGstart: not built yet");
}

void TviewerSim::EventSameResAGstart(TviewerSimAG&, TDateTime) {
    throw std::logic_error("EventSameResAGstart: not built yet");
}

void TviewerSim::EventSkipEmptyOrder(TviewerSimOrder&, TDateTime) {
    throw std::logic_error("EventSkipEmptyOrder: not built yet");
}

void TviewerSim::EventSubProcDone(TviewerSimProcess&, TDateTime) {
    throw std::logic_error("EventSubProcDone: not built yet");
}

void TviewerSim::EventNonAGprocStart(TviewerSimProcess&, TDateTime) {
    throw std::logic_error("EventNonAGprocStart: not built yet");
}

void TviewerSim::EventNonAGprocDone(TviewerSimProcess&, TDateTime) {
    throw std::logic_error("EventNonAGprocDone: not built yet");
}

void TviewerSim::EventSoftFixAGstart(TviewerSimAG&, TDateTime) {
    throw std::logic_error("EventSoftFixAGstart: not built yet");
}

void TviewerSim::EventSimDone(TDateTime) {
    throw std::logic_error("EventSimDone: not built yet");
}
