#include "library/TemplatesFolder.h"

#include "model/document/JsonText.h"
#include "model/document/JsonWriter.h"
#include "model/text/Trimming.h"
#include "platform/files/AtomicFile.h"
#include "platform/paths/AppPaths.h"
#include "platform/workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace TemplatesFolder {

namespace {

const QString extension = QStringLiteral("vtp");

std::optional<PanelDefinition> readPanel(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const JsonResult<QJsonValue> json = JsonText::parse(file.readAll());
    if (!json.ok())
        return std::nullopt;
    JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(json.value());
    if (!panel.ok())
        return std::nullopt;
    return std::move(panel).value();
}

ButtonTemplate templateOf(const PanelButton& button, const QString& category)
{
    ButtonTemplate made;
    made.id = QUuid::createUuid();
    made.label = button.label;
    const QString output = trimmedWhitespaceAndNewlines(button.output.value_or(QString()));
    made.output = output.isEmpty() ? trimmedWhitespaceAndNewlines(button.label) : output;
    made.description = button.label;
    made.category = category;
    made.width = button.width;
    made.height = button.height;
    made.colorHex = button.colorHex;
    made.textColorHex = button.textColorHex();
    return made;
}

} // namespace

std::optional<QString> templatesDirectory()
{
    // Application Support only: without it there is no templates folder, not one in Documents.
    const std::optional<QString> support = AppPaths::applicationSupportDirectory();
    if (!support)
        return std::nullopt;
    const QString folder = QDir(*support).filePath(QStringLiteral("Vantrel/Templates"));
    QDir().mkpath(folder);
    return folder;
}

QString templateFileName(const QString& title)
{
    static const QString replaced = QStringLiteral(":/\\?%*|\"<>");
    QString name = title;
    for (QChar& character : name) {
        if (replaced.contains(character))
            character = u'-';
    }
    return name + u'.' + extension;
}

std::optional<QString> saveTemplate(const PanelDefinition& panel)
{
    const std::optional<QString> folder = templatesDirectory();
    if (!folder)
        return QStringLiteral("Could not access templates directory");
    const JsonResult<QByteArray> text = JsonWriter::textOf(panel);
    if (!text.ok())
        return text.error().description();
    QString error;
    if (!AtomicFile::write(QDir(*folder).filePath(templateFileName(panel.title)), text.value(), &error))
        return error;
    return std::nullopt;
}

QList<PanelDefinition> loadTemplatePanels()
{
    QList<PanelDefinition> panels;
    const std::optional<QString> folder = templatesDirectory();
    if (!folder)
        return panels;
    const QDir dir(*folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != extension)
            continue;
        if (std::optional<PanelDefinition> panel = readPanel(entry.filePath()))
            panels.append(std::move(*panel));
    }
    return panels;
}

void revealTemplatesFolder(Workspace& workspace)
{
    if (const std::optional<QString> folder = templatesDirectory())
        workspace.openUrl(QUrl::fromLocalFile(*folder));
}

QList<ButtonTemplate> templatesOfPanel(const PanelDefinition& panel)
{
    QList<ButtonTemplate> templates;
    templates.reserve(panel.buttons.size());
    for (const PanelButton& button : panel.buttons)
        templates.append(templateOf(button, panel.title));
    return templates;
}

QMap<QString, QList<ButtonTemplate>> templatesByCategory()
{
    QMap<QString, QList<ButtonTemplate>> categories;
    for (const PanelDefinition& panel : loadTemplatePanels())
        categories.insert(panel.title, templatesOfPanel(panel));
    return categories;
}

} // namespace TemplatesFolder
