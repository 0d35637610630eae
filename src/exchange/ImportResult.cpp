/*
 * Each factory fills one member and leaves the other at its default, and ok() depends on the error
 * alone, so a success without panels is still a success.
 */
#include "exchange/ImportResult.h"

ImportResult ImportResult::added(QStringList panelIDs)
{
    ImportResult result;
    result.m_panelIDs = std::move(panelIDs);
    return result;
}

ImportResult ImportResult::failed(QString description)
{
    ImportResult result;
    result.m_error = std::move(description);
    return result;
}
