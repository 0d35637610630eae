#include "library/TemplatesFolder.h"

#include "library/TemplatesFolderWrites.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/JsonWriter.h"
#include "model/text/FileNameStart.h"
#include "model/text/Trimming.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/paths/AppPaths.h"
#include "platform/workspace/Workspace.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUrl>
#include <QUuid>

namespace TemplatesFolder {

namespace {

const QString extension = QStringLiteral("vtp");

// Why a file was not read, as the end of a sentence.
QString refusalReason(RegularFile::Status status)
{
    switch (status) {
    case RegularFile::Status::absent:
        return QStringLiteral("it does not exist");
    case RegularFile::Status::notRegular:
        return QStringLiteral("it is not a regular file");
    case RegularFile::Status::tooLarge:
        return QStringLiteral("it is larger than %1 MB").arg(maximumFileBytes / (1024 * 1024));
    case RegularFile::Status::unreadable:
    case RegularFile::Status::read:
        break;
    }
    return QStringLiteral("it cannot be read");
}

// Once per folder and run. Callers wait for it, so no save of this run is under way meanwhile,
// and every save and read of the folder comes after it.
void removeUnfinishedSavesOnce(const QString& folder)
{
    static QMutex mutex;
    static QSet<QString> cleaned;
    const QMutexLocker lock(&mutex);
    if (cleaned.contains(folder))
        return;
    cleaned.insert(folder);
    AtomicFile::removeUnfinishedWritesOfFilesEndingIn(folder, QFile::encodeName(u'.' + extension));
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

PanelFile readPanelFile(const QString& path)
{
    const RegularFile::Contents file = RegularFile::read(path, maximumFileBytes);
    if (file.status != RegularFile::Status::read) {
        return {std::nullopt,
                QStringLiteral("The file \u201C%1\u201D couldn\u2019t be read: %2.")
                    .arg(QFileInfo(path).fileName(), refusalReason(file.status)),
                true};
    }
    const JsonResult<QJsonValue> json = JsonText::parse(file.bytes);
    if (!json.ok())
        return {std::nullopt, json.error().description(), false};
    JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(json.value());
    if (!panel.ok())
        return {std::nullopt, panel.error().description(), false};
    return {std::move(panel).value(), {}, false};
}

std::optional<QString> templatesDirectory()
{
    // Application Support only: without it there is no templates folder, not one in Documents.
    const std::optional<QString> support = AppPaths::applicationSupportDirectory();
    if (!support)
        return std::nullopt;
    const QString folder = QDir(*support).filePath(QStringLiteral("Vantrel/Templates"));
    QDir().mkpath(folder);
    removeUnfinishedSavesOnce(folder);
    return folder;
}

QString templateFileName(const QString& title, int number)
{
    static const QString replaced = QStringLiteral(":/\\?%*|\"<>");
    const QString ending = (number > 1 ? u' ' + QString::number(number) : QString()) + u'.' + extension;
    QString name = FileNameStart::of(title, ending);
    for (QChar& character : name) {
        if (replaced.contains(character) || character.category() == QChar::Other_Control)
            character = u'-';
    }
    return name + ending;
}

std::optional<QString> saveTemplate(const PanelDefinition& panel, const QString& fileName)
{
    const std::optional<QString> folder = templatesDirectory();
    if (!folder)
        return QStringLiteral("Could not access templates directory");
    const JsonResult<QByteArray> text = JsonWriter::textOf(panel);
    if (!text.ok())
        return text.error().description();
    QString error;
    if (!AtomicFile::write(QDir(*folder).filePath(fileName), text.value(), &error))
        return error;
    emit TemplatesFolderWrites::shared().templateSaved();
    return std::nullopt;
}

std::optional<QString> saveTemplate(const PanelDefinition& panel)
{
    return saveTemplate(panel, templateFileName(panel.title));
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
        PanelFile read = readPanelFile(entry.filePath());
        if (read.panel)
            panels.append(std::move(*read.panel));
        else if (read.refused)
            qWarning().noquote() << QStringLiteral("Vantrel: a template is skipped. %1").arg(read.failure);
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
