// Identity, key order and look-ups of the identified lists, and the removal of duplicate keys.
#include "support/entityKeys.h"
#include "support/planBuilder.h"
#include "support/warningCapture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <random>
#include <string_view>

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using KeyList = TviewerDataGenericListOf<TviewerDataGeneric>;

TviewerDataGeneric* AppendKey(KeyList& list, const QString& key) {
    // The list handed to the constructor is the one whose counter supplies the ID, so entities get
    // their IDs in the order of the calls, starting at 1 in a new list. The tests below rely on
    // this to tell entries with equal keys apart.
    auto entity = std::make_unique<TviewerDataGeneric>(&list);
    entity->originalID = key;
    return list.AppendUnsorted(std::move(entity));
}

QList<qint32> IDsInOrder(const TviewerDataGenericList& list) {
    QList<qint32> ids;
    for (const TviewerDataGeneric* entity : list)
        ids.append(entity->ID);
    return ids;
}

} // namespace

TEST(RoundedMidIndex, RoundsHalvesToTheEvenIndex) {
    struct Case {
        int low, high, probe;
    };
    // The probe is half of low + high, and a remaining half goes to the even neighbour: 1..2 gives
    // 1.5 and so 2, 2..3 gives 2.5 and also 2, 4..9 gives 6.5 and so 6. Plain integer division
    // would answer 1 for the range 1..2.
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 2, 2}, Case{0, 3, 2}, Case{2, 3, 2},
                         Case{0, 5, 2}, Case{3, 4, 4}, Case{4, 9, 6}})
        EXPECT_EQ(RoundedMidIndex(c.low, c.high), c.probe) << c.low << ".." << c.high;
}

TEST(IdentifiedList, IssuesIDsOnceAndZeroWithoutAList) {
    PlanFixture plan;
    KeyList list;
    EXPECT_EQ(AppendKey(list, "A")->ID, 1);
    EXPECT_EQ(AppendKey(list, "B")->ID, 2);
    // Delete takes a position, not an ID: position 1 holds "B" with ID 2, the highest one issued.
    // The next ID is still 3 because the counter does not depend on the entries held.
    list.Delete(1);
    EXPECT_EQ(AppendKey(list, "C")->ID, 3) << "a deleted entity's ID is not issued again";
    EXPECT_EQ(TviewerDataGeneric().ID, 0);

    list.LastUsedID = 2; // a reader gives a rejected entity's ID back
    // The counter alone decides. "C" still holds ID 3 here and "D" receives 3 as well, so whoever
    // lowers LastUsedID must know that the ID is free.
    EXPECT_EQ(AppendKey(list, "D")->ID, 3);
}

TEST(IdentifiedList, IDsContinueAcrossClearOfTheDataSet) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    plan.build.Operation("A1-10", order, {});
    plan.build.Operation("A1-20", order, {});
    plan.data.Clear();
    // The two operations before the clearing took the IDs 1 and 2. Clear empties the data set but
    // leaves the counter of the operations alone, hence 3 for an operation whose key was used
    // before.
    EXPECT_EQ(plan.build.Operation("A1-10", plan.build.Order("A1"), {}).ID, 3);
}

TEST(IdentifiedList, KeepsKeysInOrdinalCaseSensitiveOrder) {
    KeyList list;
    for (const char* key : {"b", "A9", "a", "A10", "B", "A", "A0", ""})
        AppendKey(list, key);
    EXPECT_FALSE(list.IsKeyOrdered());

    bool exists = false;
    // Appending leaves the list unordered; this look-up by key sorts it first, which is why
    // IsKeyOrdered changes from false to true without an explicit sort.
    const int index = list.GetNextIDbyOrigID(u"a", exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(list[index]->originalID, "a") << "keys differing in case are different keys";
    EXPECT_TRUE(list.IsKeyOrdered());
    // Ordinal order compares code units, not numbers or letters of a language: "A10" precedes "A9"
    // because 1 is less than 9, and capitals precede small letters. The empty key comes first.
    EXPECT_THAT(OriginalIDs(list), ElementsAre("", "A", "A0", "A10", "A9", "B", "a", "b"));
}

// The list compares the first eight units of the keys in its own array; keys that agree
// there, keys with U+0000 and keys beyond the basic plane must still come out in ordinal order.
TEST(IdentifiedList, LongAndOddKeysKeepTheOrdinalOrder) {
    const auto text = [](std::u16string_view units) {
        // The length is passed explicitly because some keys contain U+0000, at which a conversion
        // from a zero-terminated string would stop; "A" and "A" followed by U+0000 would then
        // become the same key.
        return QString(reinterpret_cast<const QChar*>(units.data()),
                       static_cast<qsizetype>(units.size()));
    };
    QStringList keys;
    for (std::u16string_view units :
         {u""sv, u"A"sv, u"A\u0000"sv, u"A\u0000B"sv, u"ABCDEFGH"sv, u"ABCDEFGHI"sv,
          u"ABCDEFGH\u0000"sv, u"ABCDEFGG~"sv, u"ABCDEFGHIJKLMNOP"sv, u"ABCDEFGHIJKLMNOA"sv,
          u"\u00e4"sv, u"\uffff"sv, u"\U0001F600"sv})
        keys.append(text(units));
    KeyList list;
    QStringList shuffled = keys;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (const QString& key : shuffled)
        AppendKey(list, key);

    QStringList expected = keys;
    // The expected order comes from QString's own comparison by code units. The emoji therefore
    // precedes U+FFFF although its code point is higher, since its first surrogate is D83D.
    // "ABCDEFGG~" differs from "ABCDEFGH" in the eighth unit and precedes it in spite of being
    // longer.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    list.SortByOriginalID();
    EXPECT_EQ(OriginalIDs(list), expected);
    for (const QString& key : keys)
        EXPECT_EQ(list.GetItemByOrigID(key)->originalID, key);
    // Missing keys whose first eight units (zeros behind a shorter key) equal a held key's.
    for (std::u16string_view units :
         {u"A\u0000\u0000"sv, u"ABCDEFGHIJ"sv, u"ABCDEFGH\u0000\u0000"sv, u"ABCDEFGHIJKLMNOB"sv}) {
        const QString key = text(units);
        // The number of held keys that are smaller is the index at which the missing key belongs.
        // For "A" with two U+0000 these are the empty key, "A" and "A" with one U+0000, so 3.
        const auto before =
            std::count_if(expected.cbegin(), expected.cend(), [&](const QString& held) {
                return QString::compare(held, key, Qt::CaseSensitive) < 0;
            });
        // Starts as true so that a look-up which leaves the flag untouched is noticed.
        bool exists = true;
        EXPECT_EQ(list.GetNextIDbyOrigID(key, exists), before) << key.size();
        EXPECT_FALSE(exists);
    }
}

TEST(IdentifiedList, EqualKeysStayInCreationOrder) {
    KeyList list;
    for (const char* key : {"X", "A", "X", "X"})
        AppendKey(list, key);
    list.SortByOriginalID();
    // "A" was created second and moves to the front; the three entries of "X" keep their sequence
    // 1, 3, 4, which a sort that is not stable would not guarantee.
    EXPECT_THAT(IDsInOrder(list), ElementsAre(2, 1, 3, 4));
}

TEST(IdentifiedList, ReportsWhereAMissingKeyBelongs) {
    KeyList list;
    bool exists = true;
    // An empty list answers -1 and not 0, so the result cannot serve as an insertion index without
    // a check.
    EXPECT_EQ(list.GetNextIDbyOrigID(u"M", exists), -1);
    EXPECT_FALSE(exists);

    for (const char* key : {"B", "D", "F"})
        AppendKey(list, key);
    struct Case {
        const char* key;
        int index;
        bool exists;
    };
    // For a missing key the index is that of the first greater entry: "C" lies between "B" at 0
    // and "D" at 1, so 1. "G" gives 3, the count, which is no index of an entry.
    for (const Case c : {Case{"A", 0, false}, Case{"B", 0, true}, Case{"C", 1, false},
                         Case{"E", 2, false}, Case{"F", 2, true}, Case{"G", 3, false}}) {
        EXPECT_EQ(list.GetNextIDbyOrigID(QString(c.key), exists), c.index) << c.key;
        EXPECT_EQ(exists, c.exists) << c.key;
    }
}

// A search starts near where the previous one ended; whatever that was, and however the list
// changed since, it answers as a halving search over the whole list would, also among equal keys.
TEST(IdentifiedList, AnswersLikeTheHalvingSearchWhereverThePreviousSearchEnded) {
    KeyList list;
    QStringList keys;
    for (int number = 10; number < 40; ++number)
        keys.append(QStringLiteral("K%1").arg(number));
    // With these, "K15" occurs three times and "K16" and "K30" twice. Which of several equal
    // entries a search hits depends on its probes, so the repeated keys show whether a different
    // start changes the answer.
    for (const char* repeated : {"K15", "K15", "K16", "K30"})
        keys.append(repeated);
    for (const QString& key : keys)
        AppendKey(list, key);
    QStringList asked = keys;
    // Missing keys for the critical places: before the first entry, between neighbours, right
    // behind the run of equal "K15" entries, just before the pair of "K30", and behind the last
    // entry.
    asked.append({"A", "K105", "K15a", "K29a", "Z"});

    // The reference answer, always searched over the full range. It reads the entries by position
    // and needs them sorted, so it must run after a look-up of the list, which sorts newly
    // appended entries.
    const auto halvingSearch = [&list](const QString& key, bool& exists) {
        return HalvingSearch(
            list.Count(),
            [&](int probe) {
                const int result = QString::compare(key, list[probe]->originalID);
                return result < 0 ? -1 : (result > 0 ? 1 : 0);
            },
            exists);
    };
    const auto expectSameAnswers = [&] {
        for (const QString& previous : asked)
            for (const QString& key : asked) {
                bool exists = false;
                // The first search merely sets the place from which the second one starts; its own
                // result is not checked. With 34 entries and 5 missing keys this covers 39 * 39 =
                // 1521 pairs.
                list.GetNextIDbyOrigID(previous, exists);
                const int index = list.GetNextIDbyOrigID(key, exists);
                bool expectedExists = false;
                EXPECT_EQ(index, halvingSearch(key, expectedExists))
                    << (previous + u' ' + key).toStdString();
                EXPECT_EQ(exists, expectedExists) << (previous + u' ' + key).toStdString();
            }
    };
    expectSameAnswers();

    bool exists = false;
    list.GetNextIDbyOrigID(u"Z", exists); // the search ended behind the last entry
    // Shrinks the list from 34 entries to 5, so a starting place kept unchanged from the search
    // for "Z" would now lie outside it.
    while (list.Count() > 5)
        list.Delete(0);
    expectSameAnswers();
    AppendKey(list, "K00"); // sorted before the next search, the entries move
    expectSameAnswers();
}

TEST(IdentifiedList, AddIfNotExistsInsertsAtTheSortedPlaceOrReturnsTheEntry) {
    KeyList list;
    auto first = std::make_unique<TviewerDataGeneric>(&list);
    first->originalID = "K";
    // The pointer is passed by reference and given up only if the entity is inserted. An empty
    // pointer afterwards therefore means that the list has taken over, a filled one that the key
    // existed and the returned entry is the older one.
    TviewerDataGeneric* added = list.AddIfNotExists(first);
    EXPECT_FALSE(first) << "the list owns an inserted entity";
    for (const char* key : {"M", "C"}) {
        auto entity = std::make_unique<TviewerDataGeneric>(&list);
        entity->originalID = key;
        list.AddIfNotExists(entity);
    }
    EXPECT_THAT(OriginalIDs(list), ElementsAre("C", "K", "M"));

    auto again = std::make_unique<TviewerDataGeneric>(&list);
    again->originalID = "K";
    EXPECT_EQ(list.AddIfNotExists(again), added);
    ASSERT_TRUE(again) << "an entity with an existing key stays with the caller";
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.IsKeyOrdered());
}

TEST(IdentifiedList, AddIfNotExistsSearchesByShortNameWhenAsked) {
    TviewerDataGenericKurznameListOf<TviewerDataGenericKurzname> list;
    for (const char* shortName : {"b", "d"}) {
        auto entity = std::make_unique<TviewerDataGenericKurzname>(&list);
        entity->kurzname = shortName;
        // With false the short name is the key instead of the original ID. The original IDs stay
        // empty here, so a search by them would take the second entity for a duplicate of the
        // first.
        list.AddIfNotExists(entity, false);
    }
    auto same = std::make_unique<TviewerDataGenericKurzname>(&list);
    same->kurzname = "d";
    EXPECT_EQ(list.AddIfNotExists(same, false), list[1]);
    auto between = std::make_unique<TviewerDataGenericKurzname>(&list);
    between->kurzname = "c";
    const TviewerDataGenericKurzname* inserted = list.AddIfNotExists(between, false);
    // "c" goes between "b" and "d" and pushes "d" from index 1 to 2.
    EXPECT_EQ(inserted, list[1]);
    bool exists = false;
    EXPECT_EQ(list.GetNextID("c", exists), 1);
    EXPECT_TRUE(exists);
}

TEST(IdentifiedList, GetItemByOrigIDCreatesBareEntriesOnlyInABoundList) {
    PlanFixture plan;
    TviewerDataKeyList& values = *plan.data.setupValueList;
    AppendKey(values, "rot");
    AppendKey(values, "gelb");
    EXPECT_EQ(values.GetItemByOrigID("blau", false), nullptr);
    EXPECT_EQ(values.Count(), 2);

    TviewerDataGeneric* created = values.GetItemByOrigID("blau", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ID, 3);
    EXPECT_EQ(created->Owner, &values);
    EXPECT_EQ(values.GetItemByOrigID("blau"), created);
    EXPECT_THAT(OriginalIDs(values), ElementsAre("blau", "gelb", "rot"));

    KeyList unbound;
    // The list of the plan's data set creates the missing entry, but a list that stands alone
    // returns null even when creation is requested, so callers have to expect null.
    EXPECT_EQ(unbound.GetItemByOrigID("blau", true), nullptr);
    EXPECT_EQ(unbound.Count(), 0);
}

TEST(IdentifiedList, GetItemByIDAndReSetIDs) {
    KeyList list;
    EXPECT_EQ(list.GetItemByID(1), nullptr) << "empty list";
    for (const char* key : {"A", "B", "B", "C"})
        AppendKey(list, key);
    EXPECT_EQ(list.GetItemByID(2)->originalID, "B");
    EXPECT_EQ(list.GetItemByID(4)->originalID, "C");
    EXPECT_EQ(list.GetItemByID(0), nullptr);
    EXPECT_EQ(list.GetItemByID(5), nullptr);

    // Renumbers by position starting at 0, while newly issued IDs start at 1. Before this call ID
    // 0 finds nothing, afterwards it is the first entry, and the counter follows to 3 so that the
    // next ID is free.
    list.ReSetIDs();
    EXPECT_THAT(IDsInOrder(list), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list.LastUsedID, 3);
    EXPECT_EQ(list.NextID(), 4);
    EXPECT_EQ(list.GetItemByID(0)->originalID, "A");
    EXPECT_EQ(list.GetItemByOrigID("C"), list.GetItemByID(3)) << "still in key order";
}

TEST(IdentifiedList, FindsEveryKeyAfterBulkAppendInRandomOrder) {
    KeyList list;
    QStringList keys;
    for (int number = 0; number < 500; ++number)
        keys.append(QStringLiteral("K%1").arg(number));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    for (const QString& key : keys)
        AppendKey(list, key);
    for (const QString& key : keys)
        ASSERT_EQ(list.GetItemByOrigID(key)->originalID, key);
}

// --- Duplicates ---------------------------------------------------------------------------

class DuplicateKeys : public testing::Test {
protected:
    // Two entries of key "X" with the IDs 3 and 7.
    DuplicateKeys() {
        // The other five entries get distinct keys: K1, K2, K4, K5 and K6.
        for (int id = 1; id <= 7; ++id)
            AppendKey(list, id == 3 || id == 7 ? "X" : QStringLiteral("K%1").arg(id));
    }

    PlanFixture plan;
    WarningCapture warnings;
    KeyList list;
};

TEST_F(DuplicateKeys, KeepsTheOlderEntryAndWarns) {
    // The first argument is the noun of the warning; the second says whether the newer entry
    // stays. With false ID 7 goes and ID 3 remains.
    list.FindAndDeleteDoubleOrigID("AG", false);
    ASSERT_EQ(list.GetItemByOrigID("X")->ID, 3);
    EXPECT_EQ(list.Count(), 6);
    ASSERT_EQ(warnings.list.Count(), 1);
    EXPECT_EQ(warnings.list[0].component, TviewerLogComponent::vlcImport);
    EXPECT_EQ(warnings.list[0].logMessage,
              "Der AG mit der Original-ID X ist mehrfach vorhanden. Der spätere Eintrag wird "
              "gelöscht.");
}

TEST_F(DuplicateKeys, KeepsTheNewerEntryWhenAsked) {
    list.FindAndDeleteDoubleOrigID("Auftrag", true);
    EXPECT_EQ(list.GetItemByOrigID("X")->ID, 7);
    ASSERT_EQ(warnings.list.Count(), 1);
    EXPECT_EQ(warnings.list[0].logMessage,
              "Der Auftrag mit der Original-ID X ist mehrfach vorhanden. Der frühere Eintrag "
              "wird gelöscht.");
}

TEST_F(DuplicateKeys, DeletesEveryEntryWithoutKey) {
    AppendKey(list, "");
    AppendKey(list, "");
    // An empty key does not count as a key, so both entries without one go, whereas of the two "X"
    // one stays. That makes three removals and three warnings.
    list.FindAndDeleteDoubleOrigID("AG", false);
    EXPECT_THAT(OriginalIDs(list), ElementsAre("K1", "K2", "K4", "K5", "K6", "X"));
    EXPECT_EQ(warnings.list.Count(), 3);
}

// One order, two resources and three operations, one of which was read twice: the later
// duplicate leaves every list that refers to it.
TEST(DuplicateOperation, DisappearsFromOrderResourcesNeighboursAndSupplies) {
    PlanFixture plan;
    WarningCapture warnings;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {&m1, &m2});
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {&m2});
    // Shares its key with ag20 but is created later, so it is the one that goes. The chains below
    // run through it alone; its neighbours are therefore left without successor and predecessor
    // and are not linked to ag20 instead.
    TviewerDataAG& twin = plan.build.Operation("A1-20", order, {&m1, &m2});
    plan.build.Chain(ag10, twin);
    plan.build.Chain(twin, ag30);
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    plan.build.Supply(twin, purchase);
    plan.build.Package("P1", {&ag20, &twin});

    plan.data.Arbeitsgaenge->FindAndDeleteDoubleOrigID("AG", false);

    EXPECT_EQ(plan.data.Arbeitsgaenge->Count(), 3);
    EXPECT_EQ(plan.data.Arbeitsgaenge->GetItemByOrigID("A1-20"), &ag20);
    EXPECT_THAT(order.AGs(), ElementsAre(&ag10, &ag20, &ag30));
    EXPECT_THAT(m1.AGs(), ElementsAre(&ag10, &ag20));
    EXPECT_THAT(m2.AGs(), ElementsAre(&ag20, &ag30));
    EXPECT_THAT(ag10.succAGList(), IsEmpty());
    EXPECT_THAT(ag30.predAGList(), IsEmpty());
    EXPECT_THAT(purchase.DecktBedarfList(), IsEmpty()) << "its links to the order's mirror too";
    EXPECT_THAT(plan.data.Pakete->Item(0)->members(), ElementsAre(&ag20));
    EXPECT_EQ(warnings.list.Count(), 1);
}
