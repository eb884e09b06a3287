/*
 * Builds the factory that gives the main window its update and support part, with the SOAP
 * service, the HTTP downloader and the running executable's path filled in.
 */
#include "update/updateProgram.h"

#include "erp/soap/httpCall.h"
#include "foundation/settings/config.h"
#include "update/httpDownload.h"
#include "update/soapUpdateService.h"
#include "update/updateSupport.h"

#include <QCoreApplication>

TviewerMainExtensionFactory UpdateSupportFactory() {
    return [](const TviewerMainExtensionContext& context) -> std::unique_ptr<TviewerMainExtension> {
        const QString address = context.config->vorlixUpdateService;
        // Made before the service factory, which takes the plain pointer. Moving the unique_ptr
        // into the services below leaves the object at its address, so that pointer stays good.
        auto cancel = std::make_unique<TviewerCallCancel>();
        TUpdateServiceFactory service = SoapUpdateServiceFactory(address, cancel.get());
        return std::make_unique<TviewerUpdateSupport>(
            context,
            TviewerUpdateSupportServices{.createService = std::move(service),
                                         .downloader = std::make_unique<THttpDownloader>(),
                                         .serviceAddress = address,
                                         .programPath = QCoreApplication::applicationFilePath(),
                                         .cancel = std::move(cancel)});
    };
}
