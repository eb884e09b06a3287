/*
 * Runs a private PostgreSQL server for the lifetime of one object by driving initdb and pg_ctl as
 * child processes. The constructor's order matters: initdb reads the password file, the server
 * needs the cluster, and the database can only be created on a running server. These commands go
 * through one runner that turns a failing exit into an exception, and started_ records whether
 * there is a server to stop. Under root the commands run as nobody, who therefore has to own the
 * temporary folder.
 */
#include "scratchPostgres.h"

#include "exchange/import/abassql/pgDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QVersionNumber>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString user = QStringLiteral("vorlix");
const QString password = QStringLiteral("scratch-password");
const QString database = QStringLiteral("abas");
const QString loopback = QStringLiteral("127.0.0.1");

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// A port that nothing listens on just now: the one the system gives a socket bound to port 0.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0 at the bind, and getsockname then fills in the one the system
    // chose. The result is kept in a flag so that the socket is closed on failure as well.
    const bool bound = probe >= 0 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0)
        close(probe);
    if (!bound)
        Fail(QStringLiteral("no free port on the loopback address"));
    return ntohs(address.sin_port);
}

// Changing the owner to another user takes root rights, so this is called only when asNobody_ is
// set.
void GiveToNobody(const QString& path) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        Fail(QStringLiteral("cannot hand %1 to the user nobody").arg(path));
}

} // namespace

QString PostgresBinFolder() {
    QString best;
    QVersionNumber bestVersion;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        const QVersionNumber number = QVersionNumber::fromString(version);
        // Versions compare by number, not as text, so 10 ranks above 9.6. A folder whose name does
        // not start with a number gives a null version, which is not greater than the initial null
        // one, and is passed over.
        if (QFileInfo::exists(bin + QStringLiteral("/initdb")) && number > bestVersion) {
            best = bin;
            bestVersion = number;
        }
    }
    if (!best.isEmpty())
        return best;
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
}

TScratchPostgres::TScratchPostgres()
    : binFolder_(PostgresBinFolder()), asNobody_(geteuid() == 0), port_(FreePort()) {
    if (binFolder_.isEmpty())
        Fail(QStringLiteral("No PostgreSQL server programs (initdb, pg_ctl) found: install "
                            "Debian's package postgresql (scripts/setup.sh does)."));
    if (!folder_.isValid())
        Fail(QStringLiteral("no temporary folder for the PostgreSQL cluster"));
    const QString passwordFile = folder_.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password.toUtf8()) < 0)
        Fail(QStringLiteral("cannot write %1").arg(passwordFile));
    // Closing flushes the buffered password to disk before initdb, a separate process, reads it.
    file.close();
    if (asNobody_) {
        // QTemporaryDir makes the folder accessible to its owner only, so nobody could neither
        // enter it nor create the cluster there without this.
        GiveToNobody(folder_.path());
        GiveToNobody(passwordFile);
    }
    const QString data = folder_.filePath(QStringLiteral("data"));
    Run(QStringLiteral("initdb"),
        {QStringLiteral("-D"), data, QStringLiteral("-U"), user,
         QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth=scram-sha-256"),
         QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
         QStringLiteral("--no-sync")});
    // The free port may be taken by another program before the server binds it: then the
    // server tries another one.
    constexpr int attempts = 3;
    // Any failed start counts, not just a taken port. After the first and second failure a new
    // port is chosen, and the third is passed on to the caller. The cluster is reused, since the
    // port is given on the command line and not stored in it.
    for (int attempt = 1; !started_; ++attempt) {
        try {
            Start(data);
            started_ = true;
        } catch (const std::runtime_error&) {
            if (attempt == attempts)
                throw;
            port_ = FreePort();
        }
    }
    try {
        CreateDatabase();
    } catch (const std::exception&) {
        // The destructor does not run when the constructor throws, so the server has to be stopped
        // here. The folder is still removed, because folder_ is a fully built member.
        Stop();
        throw;
    }
}

void TScratchPostgres::Start(const QString& data) const {
    // A scratch cluster needs no durability.
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=%3 -c fsync=off "
                                           "-c synchronous_commit=off -c full_page_writes=off")
                                .arg(port_)
                                .arg(folder_.path(), loopback);
    // With -w pg_ctl returns only when the server is ready, or fails after 120 seconds, so the
    // constructor can connect right after this.
    Run(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), data, QStringLiteral("-l"), folder_.filePath(QStringLiteral("log")),
         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"),
         options, QStringLiteral("start")});
}

TScratchPostgres::~TScratchPostgres() {
    // Runs before the members are destroyed, so the data folder still exists when pg_ctl looks up
    // the server in it.
    Stop();
}

void TScratchPostgres::Stop() noexcept {
    if (!started_)
        return;
    started_ = false;
    try {
        // An immediate stop skips the final checkpoint, which is fine for data that is about to be
        // deleted.
        Run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    } catch (const std::runtime_error&) {
        // The folder goes anyway; a server left running has lost its files.
    }
}

TAbasSqlLogin TScratchPostgres::Login() const {
    return {.server = loopback,
            .port = port_,
            .database = database,
            .username = user,
            .password = password};
}

void TScratchPostgres::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = binFolder_ + u'/' + program;
    // The "--" ends runuser's own options, so that -D and the like reach the PostgreSQL program.
    if (asNobody_)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                  QStringLiteral("--"), path} +
                          arguments);
    else
        process.start(path, arguments);
    // The server's own time limits (pg_ctl -t) bound the wait.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The server writes its own messages to this file and not to pg_ctl's output, so both go
        // into the error. Before the first start there is no log, and that part stays empty.
        QFile log(folder_.filePath(QStringLiteral("log")));
        const QByteArray serverLog = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        Fail(QStringLiteral("%1 failed: %2\n%3\n%4")
                 .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()),
                      QString::fromLocal8Bit(serverLog)));
    }
}

void TScratchPostgres::CreateDatabase() const {
    TAbasSqlLogin login = Login();
    // A connection needs an existing database, and the one named by Login() is only created here.
    // initdb always makes "postgres".
    login.database = QStringLiteral("postgres");
    TPgDatabase server;
    server.Connect(login);
    server.Query(QStringLiteral("CREATE DATABASE ") + database, {}, {});
}
