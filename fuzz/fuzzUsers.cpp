// The users file.

#include "foundation/user.h"
#include "fuzzHarness.h"

namespace {

// One round of the key function, whatever a hash asks for: every login derives a key, and the
// program's hundred thousand rounds would let the fuzzer try a dozen files a second. What the
// rounds are for, making a guessed password costly, is no matter here.
QByteArray CheapKey(const QByteArray& password, const QByteArray& salt, int) {
    return Pbkdf2Sha256(password, salt, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        TviewerUserList users(1, CheapKey);
        users.LoadFromFile(input.folder.Write(QStringLiteral("vorlixUsers.qmf"), input.bytes));
        for (int i = 0; i < users.Count(); ++i)
            users.GetUser(users.Items(i).ID, QString());
    });
}
