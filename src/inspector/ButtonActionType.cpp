#include "inspector/ButtonActionType.h"

#include "model/document/OutputCommand.h"

namespace ButtonActionTypes {

const QList<ButtonActionType>& all()
{
    static const QList<ButtonActionType> types{ButtonActionType::text, ButtonActionType::injectImage,
                                               ButtonActionType::openFile, ButtonActionType::openLink};
    return types;
}

QString rawValue(ButtonActionType type)
{
    switch (type) {
    case ButtonActionType::text:
        return QStringLiteral("Text");
    case ButtonActionType::injectImage:
        return QStringLiteral("Inject Image");
    case ButtonActionType::openFile:
        return QStringLiteral("Open File");
    case ButtonActionType::openLink:
        break;
    }
    return QStringLiteral("Open Link");
}

QString symbolName(ButtonActionType type)
{
    switch (type) {
    case ButtonActionType::text:
        return QStringLiteral("text.cursor");
    case ButtonActionType::injectImage:
        return QStringLiteral("photo");
    case ButtonActionType::openFile:
        return QStringLiteral("doc");
    case ButtonActionType::openLink:
        break;
    }
    return QStringLiteral("globe");
}

ButtonActionType forOutput(const QString& output)
{
    if (outputCommandArgument(output, OutputCommand::image))
        return ButtonActionType::injectImage;
    if (outputCommandArgument(output, OutputCommand::file))
        return ButtonActionType::openFile;
    if (outputCommandArgument(output, OutputCommand::url))
        return ButtonActionType::openLink;
    return ButtonActionType::text;
}

} // namespace ButtonActionTypes
