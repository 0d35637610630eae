// The one symbol the network module gives the program.

#include "platform/network/module/QtHttpClient.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT HttpClient* vantrel_create_http_client(int interfaceVersion)
{
    if (interfaceVersion != HttpClient::interfaceVersion)
        return nullptr;
    return new QtHttpClient;
}
