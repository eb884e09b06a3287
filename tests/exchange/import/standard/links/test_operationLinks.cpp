// Operations linked by the position keys of their records.
#include "exchange/import/records/readNeighbourKeys.h"
#include "exchange/import/standard/links/operationLinks.h"
#include "support/planBuilder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Checks how LinkOperationsByPositionKeys turns the neighbour keys held by operations into
// predecessor and successor links. The fixture builds two small orders whose operations name each
// other by key; a test may also note keys apart from the operations, and the call then works
// through the plan's whole operation list. Some keys lead to an operation of the same order, two
// cross over to the other order and one names nothing, so links made and links refused stand side
// by side. The column names passed in decide whether anything is linked at all.
class OperationLinksTest : public ::testing::Test {
protected:
    TviewerDataAG& Operation(const char* key, TviewerDataAuftrag& order, const char* prevPos,
                             const char* nextPos) {
        TviewerDataAG& operation = plan.build.Operation(QString::fromUtf8(key), order, {});
        operation.EditLinkKeys().prevPos = QString::fromUtf8(prevPos);
        operation.EditLinkKeys().nextPos = QString::fromUtf8(nextPos);
        return operation;
    }

    // Must stay the first member: the references below are bound by calls that build into this
    // plan, and members are initialised in the order of their declaration.
    PlanFixture plan;
    TviewerDataAuftrag& a1 = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAuftrag& b1 = plan.build.Order(QStringLiteral("B1"));
    TviewerDataAG& a10 = Operation("A1-10", a1, "", "A1-30");
    TviewerDataAG& a20 = Operation("A1-20", a1, "A1-10", "");
    // Neither key can link: B1-10 exists but belongs to b1, and no operation is called unbekannt.
    // a30 gets its predecessor only from the successor key of a10.
    TviewerDataAG& a30 = Operation("A1-30", a1, "B1-10", "unbekannt");
    TviewerDataAG& b10 = Operation("B1-10", b1, "", "A1-20");
};

TEST_F(OperationLinksTest, KeysOfTheSameOrderBecomeLinksAndAllKeysAreCleared) {
    a30.SetLinkKey(&TviewerDataAGLinkKeys::groupID, QStringLiteral("M1_G1"));
    LinkOperationsByPositionKeys(*plan.data.Arbeitsgaenge,
                                 {QStringLiteral("ID"), QStringLiteral("vorgaengerID")},
                                 TviewerReadNeighbourKeys());

    // The two links come from opposite sides: a20 names A1-10 as its predecessor, a10 names A1-30
    // as its successor.
    EXPECT_THAT(a10.succAGList(), UnorderedElementsAre(&a20, &a30));
    EXPECT_THAT(a20.predAGList(), ElementsAre(&a10));
    EXPECT_THAT(a30.predAGList(), ElementsAre(&a10)) << "B1-10 belongs to another order";
    EXPECT_THAT(b10.succAGList(), IsEmpty());
    EXPECT_TRUE(a1.complexAGsquence);
    EXPECT_FALSE(b1.complexAGsquence);
    // Keys that made no link are cleared too, such as unbekannt on a30 and A1-20 on b10.
    for (const TviewerDataAG* operation : {&a10, &a20, &a30, &b10})
        EXPECT_TRUE(operation->LinkKeys().prevPos.isEmpty() &&
                    operation->LinkKeys().nextPos.isEmpty());
    EXPECT_EQ(a30.LinkKeys().groupID, QStringLiteral("M1_G1")) << "the group key stays";
}

// A long order's keys are found as a short one's: through the whole list.
TEST_F(OperationLinksTest, KeysOfALongOrderBecomeLinksToo) {
    TviewerDataAuftrag& long1 = plan.build.Order(QStringLiteral("L1"));
    std::vector<TviewerDataAG*> chain;
    for (int position = 0; position < 40; ++position) {
        const std::string key = "L1-" + std::to_string(position);
        // Position 0 names an operation of b1 and stays without predecessor; positions 1 to 39
        // each name the one before, which gives 39 links.
        const std::string previous = position > 0 ? "L1-" + std::to_string(position - 1) : "B1-10";
        chain.push_back(&Operation(key.c_str(), long1, previous.c_str(), ""));
    }

    LinkOperationsByPositionKeys(*plan.data.Arbeitsgaenge,
                                 {QStringLiteral("ID"), QStringLiteral("vorgaengerID")},
                                 TviewerReadNeighbourKeys());

    EXPECT_THAT(chain.front()->predAGList(), IsEmpty()) << "B1-10 belongs to another order";
    for (std::size_t position = 1; position < chain.size(); ++position)
        EXPECT_THAT(chain[position]->predAGList(), ElementsAre(chain[position - 1])) << position;
}

// The keys noted by the reader stand for the operation's own, the key noted last for each side;
// an operation without noted keys links by those it holds.
TEST_F(OperationLinksTest, NotedKeysStandForTheOperationsOwn) {
    TviewerReadNeighbourKeys noted;
    noted.Note(a20, &TviewerDataAGLinkKeys::prevPos, u"B1-10");
    // The second note replaces B1-10, which could not have linked across orders. The chain becomes
    // a10, a30, a20, so a10 no longer has a20 as a direct successor.
    noted.Note(a20, &TviewerDataAGLinkKeys::prevPos, u"A1-30");

    LinkOperationsByPositionKeys(*plan.data.Arbeitsgaenge,
                                 {QStringLiteral("ID"), QStringLiteral("vorgaengerID")}, noted);

    EXPECT_THAT(a20.predAGList(), ElementsAre(&a30)) << "not A1-10, which a20 holds";
    EXPECT_THAT(a30.predAGList(), ElementsAre(&a10)) << "by the successor key a10 holds";
    EXPECT_THAT(a10.succAGList(), ElementsAre(&a30));
}

TEST_F(OperationLinksTest, WithoutPredecessorColumnSuccessorKeysStayUnlinked) {
    LinkOperationsByPositionKeys(*plan.data.Arbeitsgaenge,
                                 {QStringLiteral("ID"), QStringLiteral("nachfolgerID")},
                                 TviewerReadNeighbourKeys());

    EXPECT_THAT(a10.succAGList(), IsEmpty());
    // The key must survive here, unlike in a run with vorgaengerID, because no link has taken its
    // place.
    EXPECT_EQ(a10.LinkKeys().nextPos, u"A1-30");
    EXPECT_FALSE(a1.complexAGsquence);
}

} // namespace
