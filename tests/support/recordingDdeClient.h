#pragma once
// A DDE client for tests: records every request as {service, topic, item text} and answers as
// told; ScopedDdeClient installs it for a scope and then sets again the client it replaced.

#include "foundation/files/systemHelpers.h"
#include "support/serviceBinding.h"

#include <QList>
#include <QStringList>

class RecordingDdeClient final : public IDdeClient {
public:
    bool Request(const QString& service, const QString& topic, const QString& itemText,
                 QString& answer) override {
        requests.append({service, topic, itemText});
        answer = answers ? reply : QString();
        return answers;
    }

    QList<QStringList> requests;
    QString reply;
    bool answers = true; // whether a server takes the conversation
};

class ScopedDdeClient {
public:
    explicit ScopedDdeClient(IDdeClient& client) : binding_(&client) {}

private:
    ServiceBinding<IDdeClient, SetDdeClient> binding_;
};
