// The answer documents of the two SOAP clients: the input is the body a web service sends. The
// NAV client reads it into the result's values or a fault; the update client reads the same
// result element as each of its records (file list, file, customer data). An answer that cannot
// be read is refused with a message (EViewerError); no input may crash, recurse without bound or
// hang.

#include "erp/soap/soapMessage.h"
#include "foundation/exceptions.h"
#include "fuzzHarness.h"
#include "update/soapUpdateService.h"

namespace {

template <class Read> void Refusable(Read read) {
    try {
        read();
    } catch (const EViewerError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzInput(data, size, [](TFuzzInput& input) {
        const TviewerSoapBody body = ReadSoapBody(input.bytes);
        if (body.kind != TviewerSoapBody::Kind::Result)
            return;
        Refusable([&] { ReadAttachmentList(body.result); });
        Refusable([&] { ReadFileAnswer(body.result); });
        wsdl_TBenutzer user;
        wsdl_TFirmendaten company;
        ReadKundendatenAnswer(body.result, {}, {}, user, company);
    });
}
