// Operation events and successor availability. Not built yet on this branch: these stand in
// until it lands.

#include "sim/sim.h"

#include <stdexcept>

void TviewerSim::CreateUpperProcStart(TviewerSimProcess&, TDateTime) {
    throw std::logic_error("CreateUpperProcStart: not built yet");
}

void TviewerSim::CreateNextAGoverlap(TviewerSimAG&) {
    throw std::logic_error("CreateNextAGoverlap: not built yet");
}
