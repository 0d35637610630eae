#include "canvas/ButtonEditorForm.h"

#include "model/document/OutputCommand.h"
#include "model/document/PanelButton.h"
#include "model/text/Trimming.h"

ButtonEditorForm ButtonEditorForm::fromButton(const PanelButton& button)
{
    ButtonEditorForm form;
    form.label = button.label;
    const QString output = button.output.value_or(QString());
    if (const auto image = outputCommandArgument(output, OutputCommand::image)) {
        form.outputType = SimpleOutputType::image;
        form.imagePath = *image;
    } else if (const auto file = outputCommandArgument(output, OutputCommand::file)) {
        form.outputType = SimpleOutputType::file;
        form.filePath = *file;
    } else if (const auto link = outputCommandArgument(output, OutputCommand::url)) {
        form.outputType = SimpleOutputType::link;
        form.link = *link;
    } else {
        form.text = output;
    }
    return form;
}

std::optional<QString> ButtonEditorForm::imageCommandPath(const std::optional<QString>& output)
{
    return outputCommandArgument(output.value_or(QString()), OutputCommand::image);
}

bool ButtonEditorForm::canSave() const
{
    if (isBlank(label))
        return false;
    switch (outputType) {
    case SimpleOutputType::text:
        return true;
    case SimpleOutputType::image:
        return !imagePath.isEmpty();
    case SimpleOutputType::file:
        return !filePath.isEmpty();
    case SimpleOutputType::link:
        return !isBlank(link);
    }
    return false;
}

QString ButtonEditorForm::linkTarget() const
{
    const QString trimmed = trimmedWhitespaceAndNewlines(link);
    if (trimmed.contains(QLatin1String("://")) || trimmed.startsWith(QLatin1String("mailto:")))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

ButtonEditorForm::Result ButtonEditorForm::result(const PanelButton& button) const
{
    Result result{label, {}, button.imagePath()};
    switch (outputType) {
    case SimpleOutputType::text:
        result.output = text;
        break;
    case SimpleOutputType::image:
        result.output = QStringLiteral("{{image:") + imagePath + QStringLiteral("}}");
        result.imagePath = imagePath;
        break;
    case SimpleOutputType::file:
        result.output = QStringLiteral("{{file:") + filePath + QStringLiteral("}}");
        break;
    case SimpleOutputType::link:
        result.output = QStringLiteral("{{url:") + linkTarget() + QStringLiteral("}}");
        break;
    }
    // Leaving the image kind drops the picture that came with the old image output; a picture
    // the button got some other way stays.
    if (outputType != SimpleOutputType::image) {
        const std::optional<QString> oldImagePath = imageCommandPath(button.output);
        if (oldImagePath && button.imagePath() == oldImagePath)
            result.imagePath = std::nullopt;
    }
    return result;
}
