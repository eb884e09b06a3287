// The starts the records gave, noted by operation ID in whatever order the IDs come.
#include "data/operation/dataOperation.h"
#include "exchange/import/records/readStarts.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(ReadStartsTest, NotedStartsWhateverTheOrderOfTheIDsOwnStartOtherwise) {
    PlanFixture plan;
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    for (const qint32 id : {7, 5, 6, 9, 100}) {
        auto& operation = operations.emplace_back(std::make_unique<TviewerDataAG>(nullptr));
        operation->ID = id;
        operation->StartIst = 1000 + id; // laid
    }
    TviewerReadStarts starts;
    starts.Note(*operations[0], 7);
    starts.Note(*operations[1], 5); // below the first ID noted
    starts.Note(*operations[3], 9); // beyond, leaving 8 out
    starts.Note(*operations[0], 70);

    const TDateTime expected[] = {70, 5, 1006, 9, 1100};
    for (std::size_t index = 0; index < operations.size(); ++index)
        EXPECT_DOUBLE_EQ(starts.Of(*operations[index]), expected[index]) << operations[index]->ID;
}

} // namespace
