#include "update/updateProgram.h"

#include "foundation/settings/config.h"
#include "update/httpDownload.h"
#include "update/soapUpdateService.h"
#include "update/updateSupport.h"

#include <QCoreApplication>

TviewerMainExtensionFactory UpdateSupportFactory() {
    return [](const TviewerMainExtensionContext& context) -> std::unique_ptr<TviewerMainExtension> {
        const QString address = context.config->vorlixUpdateService;
        return std::make_unique<TviewerUpdateSupport>(
            context,
            TviewerUpdateSupportServices{.createService = SoapUpdateServiceFactory(address),
                                         .downloader = std::make_unique<THttpDownloader>(),
                                         .serviceAddress = address,
                                         .programPath = QCoreApplication::applicationFilePath()});
    };
}
