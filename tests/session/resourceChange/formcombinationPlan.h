#pragma once
// The item of the form-combination tests: it makes its part on M1 (2 min per piece), M2
// (3 min) and M3 (1 min) with the form combinations "F1 120/H1 80" (primary), "F2 100/H1 80"
// and "F3 90/H2 70". Permitted forms: M1 all, M2 F2 F3 H1 H2, M3 F1 H1. Operation a (open
// quantity 10) runs on M1 with F1/H1 and its forms.

#include "data/order/dataMaster.h"
#include "session/resourceChange/resourceChangePlan.h"

#include <utility>

inline const QString f1h1 = QStringLiteral("F1 120/H1 80");
inline const QString f2h1 = QStringLiteral("F2 100/H1 80");
inline const QString f3h2 = QStringLiteral("F3 90/H2 70");

struct FormcombinationPlan : ResourceChangePlan {
    FormcombinationPlan() {
        order.Artikel = &item;
        item.Nummer = QStringLiteral("4711");
        item.kurzname = QStringLiteral("GEH");
        item.name = QStringLiteral("Gehäuse");
        for (auto [machine, minutes] :
             {std::pair{&m1, 2.0}, std::pair{&m2, 3.0}, std::pair{&m3, 1.0}})
            AddMachine(*machine, minutes);
        for (const QString& formcombination : {f1h1, f2h1, f3h2}) {
            auto alternative = std::make_unique<TviewerDataFormCombinationAlternative>();
            alternative->Formcombination = formcombination;
            alternative->IsPrimary = formcombination == f1h1;
            item.FormcombinationAltenativeList.Add(std::move(alternative));
        }
        for (const char* form : {"F1", "F2", "F3", "H1", "H2"}) {
            forms.append(&plan.build.Resource(NavResourceKey(
                TNavResourceKind::nrkWorkCenter, QString::fromLatin1(form), Separator())));
            forms.last()->Nummer = QString::fromLatin1(form);
        }
        Permit(m1, {"F1", "F2", "F3", "H1", "H2"});
        Permit(m2, {"F2", "F3", "H1", "H2"});
        Permit(m3, {"F1", "H1"});
        a.allowChangeResource = TviewerChangeResource::vcrFormCombination;
        a.EditSeldom().activeFormcombination = f1h1;
        a.offeneMenge = 10;
        a.ReplaceAllResources(plan.data.GetResourceListForFormCombination(f1h1, {&m1}),
                              {.settings = *Config});
    }

    // The key separator of the plan's data set, with which it finds the forms' resources.
    const QString& Separator() const { return plan.data.EntitySettings().navKeySeparator; }
    void AddMachine(TviewerDataRessource& machine, double minutes) {
        auto alternative = std::make_unique<TviewerDataAltRes>();
        alternative->Resources = {&machine};
        alternative->t_e = minutes / 1440;
        item.FormCombinationAltResList.Add(std::move(alternative));
    }
    void Permit(TviewerDataRessource& machine, std::initializer_list<const char*> parts) {
        for (const char* part : parts) {
            auto permission = std::make_unique<TviewerDataFormcombinationResource>(
                plan.data.FormkombinationRessourcenZuordnung.get());
            permission->originalID = NavResourceKey(TNavResourceKind::nrkWorkCenter,
                                                    QString::fromLatin1(part), Separator());
            machine.FormcombinationPermissionList.append(
                plan.data.FormkombinationRessourcenZuordnung->AppendUnsorted(
                    std::move(permission)));
        }
    }
    const TviewerDataAltRes* MachineAlternative(const TviewerDataRessource& machine) const {
        for (const TviewerDataAltRes* alternative : item.FormCombinationAltResList)
            if (alternative->Resources.first() == &machine)
                return alternative;
        return nullptr;
    }

    TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I"));
    QList<TviewerDataRessource*> forms;
};
