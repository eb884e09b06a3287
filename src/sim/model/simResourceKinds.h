#pragma once
// The kinds of capacity a resource has, as the simulation asks for them.

#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"

inline bool IsUnlimitedResource(const TviewerDataRessource& resource) {
    return resource.capaType == TRessourceCapacityType::rctUnlimitedCapacity;
}

inline bool IsVolumeBasedResource(const TviewerDataRessource& resource) {
    return resource.capaType == TRessourceCapacityType::rctVolumeBased;
}

// The volume a period gives at its efficiency.
inline double AvailableVolume(const TviewerDataVolume& period) {
    return period.volume * period.leistungsgrad / 100;
}
