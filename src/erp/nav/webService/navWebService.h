#pragma once
// The NAV web service: the codeunit that NAV publishes under the configured name (by default
// "Bookmark") as the SOAP port "<name>_Port", in document style. Its namespace and SOAP action
// follow the name in use at each call, so a changed name takes effect at the next call and a
// name changed back restores "Bookmark". Every call waits at most the idle time for NAV's next
// byte and the total time for its whole answer.

#include "data/dataERPClient.h"
#include "data/erpCallSettings.h"
#include "erp/soap/soapClient.h"

#include <QDate>

// The answer of one operation: its value, or why there is none (a German text).
struct TviewerNavServiceAnswer {
    QString value;
    QString failure;
    bool Ok() const { return failure.isEmpty(); }
};

// The namespace of the codeunit published under that name.
QString NavCodeunitNamespace(const QString& serviceName);
// Whether a page address from NAV may go to the desktop opener: http, https and the NAV
// client's own scheme "dynamicsnav"; anything else (a local file, another program's scheme) not.
bool IsNavPageAddress(const QString& address);
// The primary-key filter template from the field names NAV gives ("A,B"): each field +
// "=CONST(%s)", joined by ","; the first fieldLimit fields, all with -1.
QString NavPrimaryKeyFilter(const QString& keyFields, int fieldLimit);

class TviewerNavWebService {
public:
    static constexpr int defaultIdleTimeoutMs = 60000;

    explicit TviewerNavWebService(TviewerNavWebServiceAccess access,
                                  int idleTimeoutMs = defaultIdleTimeoutMs,
                                  int totalTimeoutMs = defaultSoapTotalTimeoutMs);

    // The address of the client page of a record.
    TviewerNavServiceAnswer GetPageURL(int sourceTableID, const QString& sourcePrimaryKey);
    // The primary-key field names of a table, separated by ",".
    TviewerNavServiceAnswer GetPrimaryKey(int sourceTableID);
    // Starts NAV's processing of the written-back plan: "true" when it began, "false" if not.
    TviewerNavServiceAnswer RunAdvPlanningUpdate();
    // The due date of a production order as "yyyy-MM-dd".
    TviewerNavServiceAnswer GetProdOrderDueDate(const QString& itemNo, const QString& locationCode,
                                                const QString& variantCode,
                                                const QDate& endingDate);

private:
    TviewerNavServiceAnswer Call(const QString& operation, const TviewerSoapValues& parameters);

    TviewerNavWebServiceAccess access_;
    int idleTimeoutMs_;
    int totalTimeoutMs_;
    TviewerSoapClient client_;
};

// The ERP client of the program: the desktop's client with NAV's web service reached over SOAP.
class TviewerNavERPClient final : public TviewerDesktopERPClient {
public:
    using TviewerDesktopERPClient::TviewerDesktopERPClient;

    QString GetNavPrimaryKeyFilter(int tableNo, int fieldLimit,
                                   const TviewerNavWebServiceAccess& service) override;
    void OpenNavRTCPage(int tableNo, const QString& keyFilter,
                        const TviewerNavWebServiceAccess& service) override;
    TDateTime GetNavProdOrderDueDate(const QString& itemNo, const QString& locationCode,
                                     const QString& variantCode, TDateTime endingDate,
                                     const TviewerNavWebServiceAccess& service) override;
};
