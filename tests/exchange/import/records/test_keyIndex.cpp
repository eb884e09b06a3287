// The readers' key index gives the list's own answers, duplicate keys included, and leaves the
// list in the order its own first search would.
#include "data/base/dataGeneric.h"
#include "exchange/import/records/keyIndex.h"

#include <gtest/gtest.h>

namespace {

using KeyList = TviewerDataGenericListOf<TviewerDataGeneric>;

// A list of the keys appended in the order given, not in key order.
std::unique_ptr<KeyList> ListOf(const QStringList& keys) {
    auto list = std::make_unique<KeyList>();
    for (const QString& key : keys) {
        auto entity = std::make_unique<TviewerDataGeneric>(list.get());
        entity->originalID = key;
        list->AppendUnsorted(std::move(entity));
    }
    return list;
}

QList<qint32> IDsInOrder(const KeyList& list) {
    QList<qint32> ids;
    for (const TviewerDataGeneric* entity : list)
        ids.append(entity->ID);
    return ids;
}

} // namespace

TEST(KeyIndex, AnswersAsTheListsSearch) {
    const QStringList keys{"M7", "M1", "", "M3", "M1", "M10", "M3", "M3", "M2"};
    auto indexed = ListOf(keys);
    auto searched = ListOf(keys);

    TviewerLazyKeyIndex<KeyList> index(*indexed);
    for (const QString key : {"M3", "M1", "M7", "", "M9", "M10", "m1", "M", "M1 ", "M2"}) {
        SCOPED_TRACE(key.toStdString());
        const TviewerDataGeneric* fromIndex = index.Find(key);
        const TviewerDataGeneric* fromList = searched->GetItemByOrigID(key);
        ASSERT_EQ(fromIndex == nullptr, fromList == nullptr);
        if (fromIndex) {
            EXPECT_EQ(fromIndex->ID, fromList->ID) << "of several equal keys the same one";
        }
    }
    EXPECT_EQ(IDsInOrder(*indexed), IDsInOrder(*searched)) << "sorted as by the first search";
}

TEST(KeyIndex, LeavesAListItNeverLooksUpInUntouched) {
    auto list = ListOf({"B", "A"});
    const QList<qint32> before = IDsInOrder(*list);

    TviewerLazyKeyIndex<KeyList> index(*list);

    EXPECT_EQ(IDsInOrder(*list), before);
    EXPECT_FALSE(list->IsKeyOrdered());
}

// Enough keys that many share a first slot of the table.
TEST(KeyIndex, FindsEveryKeyOfALongList) {
    QStringList keys;
    for (int number = 0; number < 1000; ++number)
        keys.append(QStringLiteral("(%1,4,2)").arg(number));
    auto list = ListOf(keys);
    TviewerLazyKeyIndex<KeyList> index(*list);
    for (const QString& key : keys) {
        const TviewerDataGeneric* found = index.Find(key);
        ASSERT_NE(found, nullptr) << key.toStdString();
        EXPECT_EQ(found->originalID, key);
    }
    EXPECT_EQ(index.Find(u"(1000,4,2)"), nullptr);
}
