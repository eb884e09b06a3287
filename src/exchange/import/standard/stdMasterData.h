#pragma once
// The master data of the standard interface that the import reads itself, without a record
// mapper of its own: master operations, the factory calendar, departments, resource volumes and
// resource groups, the departments taken as resource groups, operation packages and order
// states.
//
//   master operations  viqOperationMaster     0 key  2 short name  3 name
//   departments        viqDepartments         0 key  2 short name  3 name
//   factory calendar   viqOperationsCalendar  1 first closed day  2 last closed day (empty:
//                                             the first), time stamps
//   volumes            viqResourceVolumes     0 resource key  1 start  2 stop  3 volume
//                                             4 unit  5 optional efficiency %
//   resource groups    viqResourceGroups      0 group key  1 name  2... member keys, up to the
//                                             first empty field
//   operation packages viqSetupGroups         0 key  1 name, also the short name
//   order states       viqOrderStatus         0 key  1 short name  2 name  3 colour
//                                             "RRR GGG BBB"

#include "foundation/dateTime.h"
#include "foundation/text/formatSettings.h"

class TviewerData;
class TviewerDataZuAbschlagList;
class TviewerImportAbas;

class TviewerStdMasterData {
public:
    // The data set to fill and the reader to read from; both must outlive this object.
    TviewerStdMasterData(TviewerData& data, TviewerImportAbas& reader,
                         const TFormatSettings& convertSettings);

    // `StammAGs`, in key order; warns when there are none.
    void ImportMasterOperations();
    // `Abteilungen`, in key order.
    void ImportDepartments();
    // `Betriebskalender`: one closure per record, from the start of its first day to the
    // midnight after its last day, in order of time; a record ending before it starts is
    // dropped with a warning. Warns when there is no calendar. With closure times (times of
    // day, see AdjustClosureTimes) the closures are widened to them.
    void ImportFactoryCalendar(TDateTime closureStart, TDateTime closureStop);
    // Every department becomes a work centre of the same key unless a resource has that key
    // already; the resources of a department then belong to it, and each work centre with
    // members takes its values from them.
    void AddDepartmentsAsGroups();
    // `Volumen` of the resources, in order of start; a volume of an unknown resource is
    // skipped with a warning.
    void ImportVolumes();
    // Each record is a work centre (unless a resource of its key exists) with its members; an
    // unknown member is skipped with a warning. Each group then takes its values from its
    // members.
    void ImportResourceGroups();
    // `Pakete`, in key order; the operations join the packages of their keys.
    void ImportPackages();
    // `Auftragsstati`, in key order. A colour of fewer than three numbers gives the state no
    // colour; a part that is no number ends the import with the conversion error.
    void ImportOrderStates();

private:
    TviewerData& data_;
    TviewerImportAbas& reader_;
    const TFormatSettings& convertSettings_;
};

// Widens the closures of a factory calendar in order of time to the closure times: a closure
// that does not directly follow another (more than half a day apart, beginning at midnight)
// begins at closureStart on its first day, or on the evening before when closureStart is after
// noon; a closure not directly followed by another ends at closureStop after its last day, on
// the following morning when closureStop is at noon or earlier. Closures that follow each other
// keep their common border. Nothing when both times are midnight.
void AdjustClosureTimes(TviewerDataZuAbschlagList& calendar, TDateTime closureStart,
                        TDateTime closureStop);
