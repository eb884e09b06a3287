// What one answer of a server costs the program: a NAV web-service call or an update check
// against the address given, to be run under /usr/bin/time against a server in another process
// (a hostile one: an element with many attributes, a compressed answer that inflates far past
// the cap). With a wait given, the caller goes that many milliseconds after the start, as the
// program does when it closes, and the time the going takes is shown too.
//
//   bench_hostileAnswer nav <address> [closeAfterMs]
//   bench_hostileAnswer update <address> [closeAfterMs]

#include "erp/soap/soapClient.h"
#include "update/chkupdates.h"
#include "update/httpDownload.h"
#include "update/soapUpdateService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

QElapsedTimer clock_;

void Report(const char* what, const QString& text) {
    std::printf("%s after %.2f s: %s (%lld characters)\n", what, double(clock_.elapsed()) / 1000,
                text.left(200).toLocal8Bit().constData(), static_cast<long long>(text.size()));
    std::fflush(stdout);
}

// Destroys the caller after the wait, as closing the program does, and tells how long that took.
template <class Caller> void CloseAfter(int milliseconds, std::unique_ptr<Caller>& caller) {
    QTimer::singleShot(milliseconds, [&caller] {
        QElapsedTimer going;
        going.start();
        caller.reset();
        std::printf("closing waited %.2f s\n", double(going.elapsed()) / 1000);
        QCoreApplication::quit();
    });
}

int NavCall(const QUrl& address, int closeAfterMs) {
    const QString nameSpace = QStringLiteral("urn:microsoft-dynamics-schemas/codeunit/Bookmark");
    auto client = std::make_unique<TviewerSoapClient>();
    QObject::connect(
        client.get(), &TviewerSoapClient::Finished, [](const TviewerSoapAnswer& answer) {
            Report("NAV call ended", answer.Ok() ? QStringLiteral("answered") : answer.errorText);
            QCoreApplication::quit();
        });
    TviewerSoapRequest request;
    request.endpoint = address;
    request.soapAction = nameSpace + QStringLiteral(":RunAdvPlanningUpdate");
    request.operation = {nameSpace, QStringLiteral("RunAdvPlanningUpdate"), {}};
    client->Start(request);
    if (closeAfterMs >= 0)
        CloseAfter(closeAfterMs, client);
    return QCoreApplication::exec();
}

int UpdateCheck(const QUrl& address, int closeAfterMs) {
    QTemporaryDir folder;
    const QString program = QDir(folder.path()).filePath(QStringLiteral("vorlix_viewer"));
    TviewerCallCancel cancel;
    THttpDownloader downloader;
    auto client = std::make_unique<TvorlixCRMclient>(TvorlixCRMclientContext{
        .createService = SoapUpdateServiceFactory(address.toString(), &cancel),
        .downloader = &downloader,
        .programPath = program,
        .arguments = {},
        .serviceAddress = address.toString(),
        .currentVersion = QStringLiteral("6.2.0.10"),
        .cancel = &cancel,
        .loginFile = program + QStringLiteral("Login.qmf"),
        .contactFile = program + QStringLiteral("Contact.qmf")});
    client->procInstallupdatesErrorProc = [](TUpdateErrors, const QString& text) {
        Report("update check reports", text);
    };
    QObject::connect(client.get(), &TvorlixCRMclient::runsEnded, [] {
        Report("update check ended", QString());
        QCoreApplication::quit();
    });
    client->start(false, TupdateRestart::urNeverRestart);
    if (closeAfterMs >= 0)
        CloseAfter(closeAfterMs, client);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || (arguments[1] != u"nav" && arguments[1] != u"update")) {
        std::fprintf(stderr, "bench_hostileAnswer nav|update <address> [closeAfterMs]\n");
        return 2;
    }
    const QUrl address(arguments[2]);
    const int closeAfterMs = arguments.size() > 3 ? arguments[3].toInt() : -1;
    clock_.start();
    return arguments[1] == u"nav" ? NavCall(address, closeAfterMs)
                                  : UpdateCheck(address, closeAfterMs);
}
