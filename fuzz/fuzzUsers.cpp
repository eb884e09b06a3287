// The users file.

#include "foundation/user.h"
#include "fuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerUserList users;
        users.LoadFromFile(input.folder.Write(QStringLiteral("vorlixUsers.qmf"), input.bytes));
        for (int i = 0; i < users.Count(); ++i)
            users.GetUser(users.Items(i).ID, QString());
    });
}
