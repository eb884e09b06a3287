#pragma once
// The ERP client calls of this desktop: the abas user interface by DDE where a DDE client
// answers, else through its command-line program; the NAV classic client through its
// "navision://" address and the desktop's opener. The NAV web service needs the SOAP
// connection of the ERP layer, whose client derives from this one and is bound by the program;
// here its calls are reported as not available and give empty answers.

#include "data/dataServices.h"
#include "foundation/erp/navConnection.h"
#include "foundation/files/processStarter.h"
#include "foundation/settings/planSettings.h"

class TviewerDesktopERPClient : public TviewerERPClient {
public:
    // processes starts the client programs (nullptr: the system's process start).
    explicit TviewerDesktopERPClient(TviewerProcessStarter* processes = nullptr)
        : processes_(processes ? *processes : systemProcesses_) {}

    void CallAbasERP(const QString& command, const QString& item,
                     const TviewerAbasCallSettings& abas) override;
    QString GetNavPrimaryKeyFilter(int tableNo, int fieldLimit,
                                   const TviewerNavWebServiceAccess& service) override;
    void OpenNavRTCPage(int tableNo, const QString& keyFilter,
                        const TviewerNavWebServiceAccess& service) override;
    void OpenNavClassicForm(const QString& formNo, const QStringList& keyFields,
                            const QStringList& keyValues, const QString& view) override;
    void SetNavAlternativeMandant(int mandantIdx) override;
    TDateTime GetNavProdOrderDueDate(const QString& itemNo, const QString& locationCode,
                                     const QString& variantCode, TDateTime endingDate,
                                     const TviewerNavWebServiceAccess& service) override;

protected:
    // Opens a client address through the desktop; failures get the box and the log line.
    void OpenNavClientAddress(const QString& address);

private:
    void AbasCallByClientProgram(const QString& command, const QString& item,
                                 const TviewerAbasClientCall& client);

    TviewerSystemProcessStarter systemProcesses_;
    TviewerProcessStarter& processes_;
};

// The address that opens a form of the NAV classic client at a record (URL-encoded): server,
// database and company of the NAV connection, "&position=" with the key fields when given,
// then the view suffix.
QString NavClassicClientURL(const TviewerNavConnection& nav, const QString& formNo,
                            const QStringList& keyFields, const QStringList& keyValues,
                            const QString& view);
