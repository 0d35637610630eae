/*
 * Describes the two kinds of exported panel file as function-local statics, each built on its
 * first call and then handed out by reference as the same object.
 */
#include "model/document/DocumentType.h"

const DocumentType& DocumentType::panel()
{
    static const DocumentType type{QStringLiteral("com.vantrel.panel"), QStringLiteral("application/x-vantrel-panel"),
                                   QStringLiteral("vtp")};
    return type;
}

const DocumentType& DocumentType::interactivePanel()
{
    static const DocumentType type{QStringLiteral("com.vantrel.interactivepanel"),
                                   QStringLiteral("application/x-vantrel-interactive-panel"), QStringLiteral("ivtp")};
    return type;
}
