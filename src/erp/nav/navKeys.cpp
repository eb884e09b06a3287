/*
 * Ends a key with the company: separator "__" and index 2 give "__2".
 */
#include "erp/nav/navKeys.h"

QString NavCompanySuffix(const QString& separator, bool multiCompany, int companyIndex) {
    return multiCompany ? separator + QString::number(companyIndex) : QString();
}
