#pragma once
// The setup-time calculation pairs the setup values of two operations, and an operation's
// values with its resource's setup times, by walking both lists by property ID; the import
// puts the lists it read into that order.

#include "data/resource/dataSetup.h"

template <class SetupList> void SortSetupByProperty(SetupList& list) {
    list.Sort([](const TviewerDataSetupBase* a, const TviewerDataSetupBase* b) {
        return (a->propertyID() > b->propertyID()) - (a->propertyID() < b->propertyID());
    });
}
