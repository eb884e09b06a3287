#pragma once
// A test double of the ERP client: binds itself for its lifetime and records every call as one
// line ("abas:<command item>", "key:<table>:<limit>", "rtc:<table>:<filter>",
// "classic:<form>:<fields>=<values>:<view>", "mandant:<index>").

#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "support/serviceBinding.h"

#include <QStringList>

// Records every ERP-client call as one line; the abas command is joined as the client joins it.
class RecordingERPClient final : public TviewerERPClient {
public:
    void CallAbasERP(const QString& command, const QString& item,
                     const TviewerAbasCallSettings& /*abas*/) override {
        calls.append(QStringLiteral("abas:") +
                     (command.isEmpty() ? item : command + QLatin1Char(' ') + item));
    }
    QString GetNavPrimaryKeyFilter(int tableNo, int fieldLimit,
                                   const TviewerNavWebServiceAccess& /*service*/) override {
        calls.append(QStringLiteral("key:%1:%2").arg(tableNo).arg(fieldLimit));
        return keyFilter;
    }
    void OpenNavRTCPage(int tableNo, const QString& keyFilter,
                        const TviewerNavWebServiceAccess& /*service*/) override {
        calls.append(QStringLiteral("rtc:%1:").arg(tableNo) + keyFilter);
    }
    void OpenNavClassicForm(const QString& formNo, const QStringList& keyFields,
                            const QStringList& keyValues, const QString& view) override {
        calls.append(QStringLiteral("classic:") + formNo + QLatin1Char(':') +
                     keyFields.join(QLatin1Char(',')) + QLatin1Char('=') +
                     keyValues.join(QLatin1Char(',')) + QLatin1Char(':') + view);
    }
    void SetNavAlternativeMandant(int mandantIdx) override {
        calls.append(QStringLiteral("mandant:%1").arg(mandantIdx));
    }

    QString keyFilter; // what the web service answers
    QStringList calls;

private:
    ServiceBinding<TviewerERPClient, BindERPClient> binding_{this};
};
