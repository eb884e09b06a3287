#include "exchange/import/productionlist/productionListChains.h"

#include "exchange/import/records/recordLoop.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

TviewerDataAG* OperationOf(const TviewerDataReservierung& row) {
    return dynamic_cast<TviewerDataAG*>(row.vorlixObject);
}

// The last row of the chain that the row is in. A circle is cut in front of the row: the walks
// reach a circle first at its first row in key order.
TviewerDataReservierung& LastOfChain(TviewerDataReservierung& first) {
    TviewerDataReservierung* row = &first;
    while (row->nachfolger && row->nachfolger != &first)
        row = row->nachfolger;
    if (row->nachfolger == &first) {
        LogImportWarning(
            TranslateLater("Die Nachfolger der Fertigungsliste bilden ab Zeile %s einen Kreis; "
                           "die Kette wird vor dieser Zeile getrennt."),
            {first.originalID});
        row->nachfolger = nullptr;
        first.vorgaenger = nullptr;
    }
    return *row;
}

// The requirement of the operation that the material row (or a row whose key named nothing)
// stands for.
TviewerDataBedarf* AddRequirement(TviewerDataAG& operation, const TviewerDataReservierung& row) {
    auto requirement = std::make_unique<TviewerDataBedarf>();
    requirement->Artikel = dynamic_cast<TviewerDataArtikel*>(row.vorlixObject);
    requirement->menge = row.menge;
    requirement->offeneMenge = row.offeneMenge;
    requirement->originalID = row.originalID;
    requirement->allowWriteBack = row.allowWriteBack;
    requirement->useInSim = row.useInSim;
    requirement->originalBedarfDatum = row.reservierungsZeit;
    requirement->istLieferantenbeistellung = row.istLieferantenbeistellung;
    requirement->SetRequirementSeldom(&TviewerDataBedarfSeldom::mat_transportLiegezeit,
                                      row.mat_transportLiegezeit);
    requirement->SetRequirementSeldom(&TviewerDataBedarfSeldom::mat_Ueberlappung,
                                      row.mat_Ueberlappung);
    requirement->SetRequirementSeldom(&TviewerDataBedarfSeldom::mat_ZeitmodusTransportzeit,
                                      row.mat_ZeitmodusTransportzeit);
    TviewerDataBedarf* made = requirement.get();
    operation.TakeOverRequirement(std::move(requirement));
    return made;
}

// Work on the operation has begun: part of its quantity is done, or the shop floor confirmed
// it without interruption.
bool HasStarted(const TviewerDataAG& operation) {
    return operation.offeneMenge != operation.menge ||
           (operation.TimingExtras().Angestempelt != 0 &&
            operation.Seldom().AngestempeltUnterbrochen <= 0);
}

// One walk back over a chain, from its end to its first row.
class TChainWalk {
public:
    TChainWalk(TviewerProductionListRows& rows, const TConfigValues& settings)
        : rows_(rows), settings_(settings) {}

    void Walk(TviewerDataReservierung& last) {
        TviewerDataReservierung* row = &last;
        for (; row && !OperationOf(*row); row = row->vorgaenger)
            row->visited = true;
        for (; row; row = row->vorgaenger) {
            row->visited = true;
            Assign(*row);
        }
        MakeCurrent(nullptr);
    }

private:
    void Assign(TviewerDataReservierung& row) {
        TviewerDataERPObject* entity = row.vorlixObject;
        if (auto* operation = dynamic_cast<TviewerDataAG*>(entity)) {
            if (current_)
                operation->AddSuccessor(current_);
            MakeCurrent(operation);
        } else if (auto* resource = dynamic_cast<TviewerDataRessource*>(entity)) {
            if (!current_->RessourceMaschine().contains(resource))
                current_->AddResource(*resource);
        } else if (auto* setup = dynamic_cast<TviewerDataSetupSubAG*>(entity)) {
            AttachSetup(*setup);
        } else {
            row.vorlixObject = AddRequirement(*current_, row);
        }
    }

    // The setup of an operation that has not begun grows by the sub-operation's time, and the
    // operation starts with the sub-operation when that starts earlier.
    void AttachSetup(TviewerDataSetupSubAG& setup) {
        TviewerDataAG& operation = *current_;
        setup.owner = &operation;
        operation.EditSetupData().setupSubAGlist.Add(rows_.TakeSetup(&setup));
        if (HasStarted(operation))
            return;
        operation.t_r += setup.Dauer;
        operation.t_r_original = operation.t_r;
        if (setup.Start > 0 && setup.Start < operation.StartIst)
            operation.StartIst = setup.Start;
        setupGrew_ = true;
    }

    // The positions walked next belong to the operation. The operation they belonged to so far
    // is complete; it is laid again when its setup grew.
    void MakeCurrent(TviewerDataAG* operation) {
        if (setupGrew_)
            LayFromStart(*current_, settings_);
        setupGrew_ = false;
        current_ = operation;
    }

    TviewerProductionListRows& rows_;
    const TConfigValues& settings_; // the rules a setup-grown operation is laid again by
    TviewerDataAG* current_ = nullptr;
    bool setupGrew_ = false;
};

} // namespace

void ChainProductionListRows(TviewerProductionListRows& rows) {
    TviewerDataReservierungList& list = rows.List();
    list.SortByOriginalID();
    for (TviewerDataReservierung* row : list) {
        if (TviewerRecordFields::IsEmptyKey(row->nachfolgerID))
            continue;
        TviewerDataReservierung* next = list.GetItemByOrigID(row->nachfolgerID);
        if (!next)
            continue;
        if (next->vorgaenger) {
            LogImportWarning(
                TranslateLater("Die Zeile %s der Fertigungsliste wird mehrfach als Nachfolger "
                               "genannt; die Zeile %s wird nicht mit ihr verkettet."),
                {next->originalID, row->originalID});
            continue;
        }
        row->nachfolger = next;
        next->vorgaenger = row;
    }
}

void AssignProductionListRows(TviewerProductionListRows& rows, const TConfigValues& settings) {
    TChainWalk walk(rows, settings);
    for (TviewerDataReservierung* row : rows.List())
        if (!row->visited)
            walk.Walk(LastOfChain(*row));
}
