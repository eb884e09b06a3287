#pragma once
// Scripts for the loopback EDP server of the client tests: every command is acknowledged
// unless a rule for its beginning says otherwise.

#include "exchange/import/abasedp/edpClient.h"
#include "loopbackEdpServer.h"

#include <QList>
#include <utility>

struct EdpRule {
    QString commandStart;
    TEdpServerReply reply;
};

inline TLoopbackEdpServer::THandler Script(QList<EdpRule> rules) {
    return [rules = std::move(rules)](const QString& command) {
        for (const EdpRule& rule : rules)
            if (command.startsWith(rule.commandStart))
                return rule.reply;
        return TEdpServerReply{.lines = {QStringLiteral("ACK|1|")}};
    };
}

inline TEdpServerReply Lines(QStringList lines) {
    return {.lines = std::move(lines)};
}

inline TEdpLogin LoopbackLogin(const TLoopbackEdpServer& server, int timeOutMs = 10000) {
    return {.server = QStringLiteral("127.0.0.1"),
            .port = server.Port(),
            .mandant = QStringLiteral("erp"),
            .password = QStringLiteral("geheim"),
            .timeOutMs = timeOutMs};
}
