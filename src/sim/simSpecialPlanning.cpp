// Special planning of operations that need several resources, start together with others or
// begin a successor chain. Not built yet: these stand in until it is.

#include "sim/sim.h"

#include <stdexcept>

bool TviewerSim::MultiCapaPlanning(TviewerSimAG&, TviewerSimResource&, int, TDateTime) {
    throw std::logic_error("MultiCapaPlanning: not built yet");
}

bool TviewerSim::ParallelStartPlanning(TviewerSimAG&, TviewerSimResource*, TDateTime) {
    throw std::logic_error("ParallelStartPlanning: not built yet");
}

bool TviewerSim::ChainPlanning(TviewerSimAG&, TviewerSimResource&, int, TDateTime) {
    throw std::logic_error("ChainPlanning: not built yet");
}
