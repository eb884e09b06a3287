#include "exchange/import/importAbas.h"

#include <gmock/gmock.h>

TEST(ImportAbasDebugLine, EveryFieldIsFollowedBySeparator) {
    QStringList list{"first"};
    TviewerImportAbas::AddDebugLine({"a", "b"}, list);
    TviewerImportAbas::AddDebugLine({}, list);
    EXPECT_EQ(list, (QStringList{"first", "a#b#", ""}));
}
