/*
 * Takes the program's addresses from build macros and the support page from the website's host
 * alone.
 */
#include "app/HelpAddresses.h"

#include "MakerAddresses.h"

#include <QUrl>

QString HelpAddresses::supportPage() const
{
    return QUrl(website).host() + QStringLiteral("/support");
}

HelpAddresses HelpAddresses::program()
{
    return {QStringLiteral(VANTREL_SUPPORT_EMAIL), QStringLiteral(VANTREL_WEBSITE)};
}
