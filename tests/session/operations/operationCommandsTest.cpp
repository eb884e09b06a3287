// The registered commands on one operation: which operation each acts on, when the menus may
// offer it, and its check mark.
#include "session/operations/operationCommands.h"

#include "session/commands.h"
#include "session/operations/operationPlan.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the views that know what was clicked. A test writes the three fields, and the
// commands read them when they are asked or run, so a field may change after registration.
class PopupHost final : public TviewerOperationCommandHost {
public:
    TviewerDataAG* PopupOperation() const override { return popup; }
    QList<TviewerDataAG*> PopupPrioLineOperations() const override { return prioLine; }
    TviewerDataAG* AllocationPopupOperation() const override { return allocationPopup; }

    TviewerDataAG* popup = nullptr;
    QList<TviewerDataAG*> prioLine;
    TviewerDataAG* allocationPopup = nullptr;
};

// The controller comes from the base and the host and registry are members, so all three exist
// before the constructor body registers the commands. The commands work on this host, which is why
// it is declared before the registry and outlives it.
struct CommandPlan : OperationPlan {
    CommandPlan() { RegisterOperationCommands(registry, controller, host); }

    // An id the registry does not know also gives false, so a case that expects false says
    // something only with a registered id.
    bool Enabled(const char* id) const {
        const TviewerCommand* command = registry.Find(QString::fromLatin1(id));
        return command && command->enabled();
    }

    PopupHost host;
    TviewerCommandRegistry registry;
};

TEST(OperationCommands, EveryMenuEntryIsARegisteredCommand) {
    CommandPlan p;
    for (const TviewerOperationMenu menu :
         {TviewerOperationMenu::resourceBar, TviewerOperationMenu::orderBar,
          TviewerOperationMenu::priorityLine, TviewerOperationMenu::allocationBar}) {
        const QStringList ids = OperationCommandIds(menu);
        // Without this check an empty menu would pass, since the loop below would have nothing to
        // look up.
        EXPECT_FALSE(ids.isEmpty());
        for (const QString& id : ids)
            EXPECT_NE(p.registry.Find(id), nullptr) << id.toStdString();
    }
}

TEST(OperationCommands, ABarCommandIsOfferedOnlyForAnOperationItCanChange) {
    const struct {
        const char* name;
        const char* id;
        // Runs after the popup has been set to b, so a case can change b or point the host
        // elsewhere.
        std::function<void(CommandPlan&)> arrange;
        bool enabled;
    } cases[] = {
        {"beside the bars", "MenuItemResFixAG", [](CommandPlan& p) { p.host.popup = nullptr; },
         false},
        {"read only", "MenuItemResEditOpComment",
         [](CommandPlan& p) { p.b.userRights = TviewerUserRights::vurBlockWrite; }, false},
        {"writable", "MenuItemResEditOpComment", [](CommandPlan&) {}, true},
        {"unite without parts", "MenuItemResUniteAG", [](CommandPlan&) {}, false},
        {"unite on a part", "MenuItemResUniteAG",
         [](CommandPlan& p) {
             // Uniting is offered on a part, not on an undivided operation, so b is divided and
             // the popup moved to its first part.
             p.b.Divide(2, false, 0, *Config);
             p.host.popup = p.b.SubAGlist()->Item(0);
         },
         true},
        {"cycling without its data", "MenuItemOrderDauertaktung", [](CommandPlan&) {}, false},
        {"cycling with its data", "MenuItemOrderDauertaktung",
         [](CommandPlan& p) { p.b.dauertaktungData = true; }, true},
        {"status without an order", "MenuItemResChangeStatus",
         [](CommandPlan& p) { p.b.LeaveOrder(p.order); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandPlan p;
        p.host.popup = &p.b;
        c.arrange(p);
        EXPECT_EQ(p.Enabled(c.id), c.enabled);
    }
}

// The host's popup operation stays null here: this entry takes its operations from the priority
// line alone.
TEST(OperationCommands, ThePriorityLineEntryFixesEveryMainOperationOfTheLine) {
    CommandPlan p;
    p.host.prioLine = {&p.a, &p.b};
    // The reference is kept through the test because enabled and checked are worked out anew on
    // each call: checked turns from false to true after run.
    const TviewerCommand& fix = *p.registry.Find("MenuItemPrioMainAGfix");
    ASSERT_TRUE(fix.enabled());
    EXPECT_FALSE(fix.checked());

    fix.run();

    EXPECT_TRUE(p.a.Fixiert && p.b.Fixiert);
    EXPECT_TRUE(fix.checked());
    // Both operations belong to the same order, so its count goes from 0 to 2.
    EXPECT_EQ(p.order.countFixedAG(), 2);
}

TEST(OperationCommands, TheAllocationEntryIsDisabledForAnOperationOfAFixedOrder) {
    CommandPlan p;
    p.host.allocationPopup = &p.b;
    const TviewerCommand& fix = *p.registry.Find("MenuItemAllocFixAG");
    EXPECT_TRUE(fix.enabled());

    // Only the allocation popup is set, so this run can reach b through no other field of the
    // host.
    fix.run();
    EXPECT_TRUE(fix.checked());

    // Sets the order's flag without touching b. The entry is then disabled because the controller
    // refuses to toggle a single operation of an order fixed as a whole.
    p.order.fixiert = true;
    EXPECT_FALSE(fix.enabled());
}

} // namespace
