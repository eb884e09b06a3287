// Next-operation selection and package forming. Not built yet on this branch: these stand in
// until it lands.

#include "sim/sim.h"

#include <stdexcept>

TviewerSimAG* TviewerSimResource::SelectNextAG(int&, int&, TDateTime) {
    throw std::logic_error("SelectNextAG: not built yet");
}

void TviewerSimResource::AddRecentGroup(TviewerDataPaket*, TDateTime) {
    throw std::logic_error("AddRecentGroup: not built yet");
}

bool TviewerSim::PerformAGPackageTests(const TviewerSimAG&, TviewerSimResource&) {
    throw std::logic_error("PerformAGPackageTests: not built yet");
}
