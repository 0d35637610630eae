// Panel files and packages dropped on the bar: the drag is answered at once, the files are
// read and imported one after another afterwards on the main thread, and the outcome is told in
// one summary and, half a second later, the failures.

#include "app/navigation/PanelNavigationBar.h"

#include "exchange/BackgroundWork.h"
#include "exchange/ImportFiles.h"
#include "exchange/PanelFileDecoder.h"
#include "exchange/PanelImporter.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "store/PanelsStore.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QVariantAnimation>

#include <algorithm>

const QSet<QString> PanelNavigationBar::acceptedExtensions{QStringLiteral("vtp"), QStringLiteral("ivtp"),
                                                           QStringLiteral("vtppkg"), QStringLiteral("ivtppkg")};

namespace {

bool isPackageExtension(const QString& extension)
{
    return extension == QLatin1String("vtppkg") || extension == QLatin1String("ivtppkg");
}

struct FileRead {
    std::optional<QByteArray> bytes;
    QString error;
    bool isArray = false;
};

} // namespace

QList<QUrl> PanelNavigationBar::acceptedFiles(const QList<QUrl>& urls)
{
    QList<QUrl> accepted;
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && acceptedExtensions.contains(QFileInfo(url.toLocalFile()).suffix().toLower()))
            accepted << url;
    }
    return accepted;
}

void PanelNavigationBar::setDropTargetedLater(bool targeted)
{
    QMetaObject::invokeMethod(
        this,
        [this, targeted] {
            if (targeted != m_isDropTargeted) {
                m_highlightAnimation->stop();
                m_highlightAnimation->setStartValue(m_shownHighlight);
                m_highlightAnimation->setEndValue(targeted ? 1.0 : 0.0);
                m_highlightAnimation->start();
            }
            m_isDropTargeted = targeted;
        },
        Qt::QueuedConnection);
}

void PanelNavigationBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptedFiles(event->mimeData()->urls()).isEmpty()) {
        event->ignore();
        return;
    }
    setDropTargetedLater(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The answer on entering holds for the whole drag.
void PanelNavigationBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptedFiles(event->mimeData()->urls()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PanelNavigationBar::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargetedLater(false);
}

void PanelNavigationBar::dropEvent(QDropEvent* event)
{
    const QList<QUrl> accepted = acceptedFiles(event->mimeData()->urls());
    setDropTargetedLater(false);
    if (accepted.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    handleFileDrop(accepted);
}

void PanelNavigationBar::handleFileDrop(const QList<QUrl>& urls)
{
    QMetaObject::invokeMethod(
        this, [this, urls] { reportImportResults(importFiles(urls)); }, Qt::QueuedConnection);
}

QList<PanelNavigationBar::ImportResult> PanelNavigationBar::importFiles(const QList<QUrl>& urls)
{
    QList<ImportResult> results;
    for (const QUrl& url : urls) {
        ImportResult result = importFile(url);
        // A package that imported has told of itself in its own toast.
        if (!result.succeeded() || !isPackageExtension(QFileInfo(url.toLocalFile()).suffix().toLower()))
            results << result;
    }
    return results;
}

PanelNavigationBar::ImportResult PanelNavigationBar::importFile(const QUrl& url)
{
    const QString path = url.toLocalFile();
    const QString fileName = QFileInfo(path).fileName();
    PanelImporter importer(m_store, m_services.toasts);
    if (isPackageExtension(QFileInfo(path).suffix().toLower())) {
        const ::ImportResult package = importer.importPanelPackage(path);
        return {fileName, package.ok() ? std::nullopt : std::optional<QString>(package.error())};
    }
    // Only an ordinary file is read as a panel file; the importer would take a folder for a
    // package. The reader refuses the rest (missing files, folders, pipes) without waiting on them.
    // Telling an array decodes the whole file, which may be megabytes: that is read work too.
    const FileRead file = BackgroundWork::run([path] {
        FileRead read;
        read.bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &read.error);
        read.isArray = read.bytes && PanelFileDecoder::beginsWithBracket(*read.bytes);
        return read;
    });
    if (!file.bytes)
        return {fileName, file.error};
    // An array, such as the export of all panels, imports as the import command takes it.
    const ::ImportResult imported = file.isArray
        ? importer.importPanelArray(*file.bytes)
        : importer.importPanelFile(path, uniqueImportTitle(url));
    return {fileName, imported.ok() ? std::nullopt : std::optional<QString>(imported.error())};
}

QString PanelNavigationBar::uniqueImportTitle(const QUrl& url) const
{
    const QString base = QFileInfo(url.toLocalFile()).completeBaseName();
    const QList<PanelDefinition>& panels = m_store.panels();
    const auto taken = [&panels](const QString& title) {
        return std::any_of(panels.begin(), panels.end(), [&](const PanelDefinition& panel) { return panel.title == title; });
    };
    if (!taken(base))
        return base;
    for (qint64 number = 2;; ++number) {
        const QString candidate = base + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
        if (!taken(candidate))
            return candidate;
    }
}

void PanelNavigationBar::reportImportResults(const QList<ImportResult>& results)
{
    QList<ImportResult> failures;
    qsizetype successes = 0;
    for (const ImportResult& result : results) {
        if (result.succeeded())
            ++successes;
        else
            failures << result;
    }
    if (successes > 0) {
        const QString summary = successes == 1 ? QStringLiteral("Imported 1 panel")
                                               : QStringLiteral("Imported %1 panels").arg(successes);
        m_services.toasts.show(summary, Toast::Style::success, 3.0);
    }
    if (failures.isEmpty())
        return;
    std::erase_if(m_failureReports, [](const ScheduledTask& task) { return !task.isPending(); });
    const auto delay = successes > 0 ? std::chrono::nanoseconds(failureReportDelay) : std::chrono::nanoseconds(0);
    m_failureReports.push_back(m_services.clock.schedule(delay, [this, failures] { reportImportFailures(failures); }));
}

void PanelNavigationBar::reportImportFailures(const QList<ImportResult>& failures)
{
    const QString message =
        failures.size() == 1
            ? QStringLiteral("Failed to import ") + failures.first().fileName + QStringLiteral(": ") +
                  failures.first().error.value_or(QString())
            : QString::number(failures.size()) + QStringLiteral(" file(s) failed to import");
    m_services.toasts.show(message, Toast::Style::error, 3.0);
}
