#pragma once
// The update service's SOAP binding: SOAP 1.1 over HTTP(S) to the configured address, namespace
// "urn:updatechecker", the action "urn:updatechecker#" + operation. Every call is bounded in
// time and size and ends at once when its cancel request is given.

#include "erp/soap/soapMessage.h"
#include "update/updateService.h"

class TviewerCallCancel;

// A new client per call. An address that is neither http nor https fails every call. cancel
// (nullptr: none) ends a running call.
TUpdateServiceFactory SoapUpdateServiceFactory(const QString& address,
                                               const TviewerCallCancel* cancel = nullptr);

// The answers as the binding reads them from the operation's answer element; each raises
// EUpdateServiceError when the answer lacks what it must carry.
wsdl_TFilelist ReadAttachmentList(const TviewerSoapNode& answer);
wsdl_TFile ReadFileAnswer(const TviewerSoapNode& answer);
// True when the service stored the data. The portal user and company the answer carries, or
// the ones sent where it carries none.
bool ReadKundendatenAnswer(const TviewerSoapNode& answer, const wsdl_TBenutzer& benutzer,
                           const wsdl_TFirmendaten& firma, wsdl_TBenutzer& portalbenutzer,
                           wsdl_TFirmendaten& portalfirma);
