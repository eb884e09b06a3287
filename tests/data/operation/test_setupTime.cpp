// The setup time of an operation after a predecessor: the fallback chain from the resource's
// matrices to the default, the hood rule for form changes, and what is stored on the operation.
#include "data/base/dataRoutines.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "support/planBuilder.h"
#include "support/planDay.h"
#include "support/setupDataBuilder.h"

#include <gmock/gmock.h>

namespace {

// An operation on the resource M1 with 5 hours of setup; the default setup time is 30 minutes.
struct SetupScene {
    // The member initializers below have already run when this body starts, so op exists and can
    // take its 5 hours. No matrix, hood or default in these tests yields 5 h, so a 5 in a result
    // means that t_r was left as it was.
    SetupScene() {
        plan.settings.config.simSetupOptMatrixDefaultMinutes = 30;
        plan.settings.config.navisionIDsep = QStringLiteral("__");
        op.t_r = 5 * Hour;
    }

    // A hood is itself a resource, and its Ruestzeit is what a change to that hood costs. With 0
    // hours the calculation falls back to the default setup time.
    void AddHood(const QString& key, double setupHours) {
        plan.build.Resource(key).Ruestzeit = setupHours * Hour;
    }

    const TConfigValues& Settings() const { return plan.settings.config; }

    // Must stay the first member: members are initialized in declaration order, and the references
    // below bind to objects that plan.build creates. setup needs plan.data in the same way.
    PlanFixture plan;
    TviewerDataRessource& resource = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& op = plan.build.Operation(QStringLiteral("A1-10"), order, {&resource});
    TviewerDataSetupValueList prevValues;
    TSetupDataBuilder setup{plan.data};
};

const QString Farbe = QStringLiteral("Farbe");
const QString Groesse = QStringLiteral("Groesse");

} // namespace

// The sources hold different hours (1, 2, 3 and 0.5 for the default), so the expected value tells
// which one answered. In the first row the resource's 1 h wins although the plant's matrix offers
// 2 h and the resource's setup time 3 h.
TEST(SetupTimeByMatrix, EachSourceAnswersWhenTheEarlierOnesHaveNothing) {
    struct Case {
        const char* what;
        bool resourceMatrix;     // Rot -> Blau 1 h
        bool resourceMatrixElse; // matrices of another property only
        bool plantMatrix;        // Rot -> Blau 2 h
        bool resourceSetupTime;  // 3 h, behind an entry of another property
        const char* prevValue;
        double expectedHours;
    };
    // Blau after Blau costs 0 h even though the resource offers 3 h for Farbe, so an unchanged
    // value is settled before that setup time counts. With no source left, 30 minutes give 30 / 60
    // = 0.5 h.
    const Case cases[] = {
        {"the resource's matrix", true, false, true, true, "Rot", 1},
        {"the plant's when the resource's lacks the property", false, true, true, true, "Rot", 2},
        {"the plant's without resource matrices", false, false, true, true, "Rot", 2},
        {"none for an unchanged value", false, false, false, true, "Blau", 0},
        {"the resource's setup time of the property", false, false, false, true, "Rot", 3},
        {"the default", false, false, false, false, "Rot", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, because the calculation overwrites t_r and t_r_original and
        // the matrices of one row would answer in the next.
        SetupScene scene;
        if (c.resourceMatrix)
            scene.setup.AddMatrixTime(scene.resource.setupMatrices, Farbe, "Rot", "Blau", 1);
        if (c.resourceMatrixElse)
            scene.setup.AddMatrixTime(scene.resource.setupMatrices, Groesse, "S", "L", 7);
        if (c.plantMatrix)
            scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Rot", "Blau", 2);
        // The entry of the other property goes in first. A lookup that took the first entry
        // without comparing the property would give 9 h instead of 3 h.
        if (c.resourceSetupTime) {
            scene.setup.AddResourceSetupTime(scene.resource, Groesse, 9);
            scene.setup.AddResourceSetupTime(scene.resource, Farbe, 3);
        }
        scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");
        scene.setup.AddValue(scene.prevValues, Farbe, QString::fromUtf8(c.prevValue));

        EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(&scene.prevValues, QString(), scene.Settings()),
                    c.expectedHours * Hour, 1e-12);
        // The returned time is also written to t_r, and the 5 hours it replaces are saved in
        // t_r_original, which starts at 0.
        EXPECT_NEAR(scene.op.t_r, c.expectedHours * Hour, 1e-12);
        EXPECT_NEAR(scene.op.t_r_original, 5 * Hour, 1e-12);
    }
}

// Both previous colours are paired with Blau: Rot adds 1 h and Gelb 2 h, 3 h together. Groesse has
// no partner in the previous values and adds nothing, not even the default of 0.5 h.
TEST(SetupTimeByMatrix, SumsThePairsOfSharedPropertiesOnly) {
    SetupScene scene;
    scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Rot", "Blau", 1);
    scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Gelb", "Blau", 2);
    scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");
    scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Groesse,
                         "L"); // the predecessor has no size
    scene.setup.AddValue(scene.prevValues, Farbe, "Rot");
    scene.setup.AddValue(scene.prevValues, Farbe, "Gelb");
    scene.op.t_r_original = 4 * Hour; // saved before: kept

    EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(&scene.prevValues, QString(), scene.Settings()),
                3 * Hour, 1e-12);
    EXPECT_NEAR(scene.op.t_r_original, 4 * Hour, 1e-12);

    // An empty list is a known predecessor without values: the time becomes 0 and replaces the 3 h
    // stored by the call above. A null pointer, as in the next test, leaves t_r alone.
    const TviewerDataSetupValueList noValues;
    EXPECT_EQ(scene.op.CalcSetupTimeByMatrix(&noValues, QString(), scene.Settings()), 0);
    EXPECT_EQ(scene.op.t_r, 0);
}

// This overload reads the previous values from the predecessor's own setup data. The first call
// stores 1 h in t_r, and the null call has to return that 1 h, not the initial 5 h or the default.
TEST(SetupTimeByMatrix, PredecessorOperationGivesItsValuesAndForm) {
    SetupScene scene;
    TviewerDataAG& prev =
        scene.plan.build.Operation(QStringLiteral("A1-05"), scene.order, {&scene.resource});
    scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Rot", "Blau", 1);
    scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");
    scene.setup.AddValue(prev.EditSetupData().fSetupValueList, Farbe, "Rot");

    EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(&prev, scene.Settings()), 1 * Hour, 1e-12);
    // After nothing known the setup time stays as it is.
    EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(nullptr, scene.Settings()), 1 * Hour, 1e-12);
}

// The hood counts only as the first part of the combination, and its size is ignored: HKappe 12
// after HKappe 14 is no change, so the matrix gives 1 h. With a null value list the change is
// assumed even if the previous combination names the same hood.
TEST(SetupTimeByMatrix, HoodChangeTakesTheHoodsSetupTime) {
    struct Case {
        const char* what;
        const char* own;
        const char* prev;
        bool withPrevValues;
        double expectedHours; // the matrix gives 1 h, t_r is 5 h, the hood 2 h
    };
    const Case cases[] = {
        {"another hood", "HKappe 12/Boden 3", "HDeckel 5/Boden 3", true, 2},
        {"the same hood in another size", "HKappe 12/Boden 3", "HKappe 14/Boden 4", true, 1},
        {"no previous combination", "HKappe 12/Boden 3", "", true, 2},
        {"no previous values", "HKappe 12", "HKappe 12", false, 2},
        {"no hood of its own: the form change keeps t_r", "Boden 3/HKappe 12", "", true, 5},
        {"a hood without its resource keeps t_r", "HRing 3/Boden 3", "HKappe 12", true, 5},
        {"without own combination the matrices answer", "", "HKappe 12", true, 1},
        {"a previous combination without parts", "HKappe 12", "/", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupScene scene;
        // The key is "0", the separator set in the scene and the hood's name without its size.
        // HRing has no such resource, which is why its row keeps 5 h.
        scene.AddHood(QStringLiteral("0__HKappe"), 2);
        scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Rot", "Blau", 1);
        scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");
        scene.setup.AddValue(scene.prevValues, Farbe, "Rot");
        scene.op.EditSeldom().activeFormcombination = QString::fromUtf8(c.own);

        const double result =
            scene.op.CalcSetupTimeByMatrix(c.withPrevValues ? &scene.prevValues : nullptr,
                                           QString::fromUtf8(c.prev), scene.Settings());
        EXPECT_NEAR(result, c.expectedHours * Hour, 1e-12);
        EXPECT_NEAR(scene.op.t_r, c.expectedHours * Hour, 1e-12);
    }
}

TEST(SetupTimeByMatrix, HoodWithoutSetupTimeTakesTheDefault) {
    SetupScene scene;
    scene.AddHood(QStringLiteral("0__HKappe"), 0);
    scene.op.EditSeldom().activeFormcombination = QStringLiteral("HKappe 12/Boden 3");

    EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(nullptr, scene.Settings()), 0.5 * Hour, 1e-12);
    EXPECT_NEAR(scene.op.t_r_original, 5 * Hour, 1e-12);
}

// The time is still calculated and returned, here the default since no other source is filled, but
// nothing is stored: t_r keeps its 5 h and t_r_original stays 0.
TEST(SetupTimeByMatrix, MatrixForOptimisingOnlyLeavesTheOperationAlone) {
    SetupScene scene;
    scene.resource.UseSetupMatrixForOptOnly = true;
    scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");
    scene.setup.AddValue(scene.prevValues, Farbe, "Rot");

    EXPECT_NEAR(scene.op.CalcSetupTimeByMatrix(&scene.prevValues, QString(), scene.Settings()),
                0.5 * Hour, 1e-12);
    EXPECT_NEAR(scene.op.t_r, 5 * Hour, 1e-12);
    EXPECT_EQ(scene.op.t_r_original, 0);
}

TEST(SetupChain, EachOperationFollowsTheOneBeforeItInListOrder) {
    SetupScene scene; // scene.op: Blau
    scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Rot", "Blau", 1);
    scene.setup.AddMatrixTime(*scene.plan.data.Ruestmatrizen, Farbe, "Blau", "Rot", 2);
    // Builds a further operation on the same order and resource with one colour, so that the
    // colours alone decide the setup times in the chain.
    const auto operation = [&](const char* key, const char* colour) -> TviewerDataAG& {
        TviewerDataAG& made =
            scene.plan.build.Operation(QString::fromUtf8(key), scene.order, {&scene.resource});
        scene.setup.AddValue(made.EditSetupData().fSetupValueList, Farbe,
                             QString::fromUtf8(colour));
        return made;
    };
    TviewerDataAG& before = operation("A1-05", "Rot");
    TviewerDataAG& second = operation("A1-20", "Blau");
    TviewerDataAG& third = operation("A1-30", "Rot");
    scene.setup.AddValue(scene.op.EditSetupData().fSetupValueList, Farbe, "Blau");

    // Traced from before (Rot): Rot to Blau 1 h, Blau to Blau 0 h, Blau to Rot 2 h. The return
    // value is the last operation of the list.
    EXPECT_EQ(RecalcSetupChain({&scene.op, &second, &third}, &before, scene.Settings()), &third);
    EXPECT_NEAR(scene.op.t_r, 1 * Hour, 1e-12);
    EXPECT_NEAR(second.t_r, 0, 1e-12);
    EXPECT_NEAR(third.t_r, 2 * Hour, 1e-12);

    // The other way round each one follows another predecessor.
    EXPECT_EQ(RecalcSetupChain({&third, &second, &scene.op}, &before, scene.Settings()), &scene.op);
    // Now third follows before (Rot to Rot, 0 h), second follows third (Rot to Blau, 1 h) and
    // scene.op follows second (Blau to Blau, 0 h). The times of the first run are replaced.
    EXPECT_NEAR(third.t_r, 0, 1e-12);
    EXPECT_NEAR(second.t_r, 1 * Hour, 1e-12);
    EXPECT_NEAR(scene.op.t_r, 0, 1e-12);

    // An empty chain returns null, not the predecessor it was given.
    EXPECT_EQ(RecalcSetupChain({}, &before, scene.Settings()), nullptr);
}
