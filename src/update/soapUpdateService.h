#pragma once
// The update service's SOAP binding: SOAP 1.1 over HTTP(S) to the configured address, namespace
// "urn:updatechecker", the action "urn:updatechecker#" + operation.

#include "update/updateService.h"

// A new client per call (`CreateUpdateServiceRIO`). An address that is neither http nor https
// fails every call.
TUpdateServiceFactory SoapUpdateServiceFactory(const QString& address);
