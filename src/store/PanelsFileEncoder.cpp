/*
 * Builds the panels file as one JSON array, encoding again only the panels that changed since the
 * last successful call. Each panel's text is cached by its id beside the panel it was made from,
 * and is reused when both have the same stored form.
 */
#include "store/PanelsFileEncoder.h"

#include "model/document/JsonText.h"

namespace {

// Equal panels that could still be written differently: button equality leaves out the
// embedded image data, which the file does hold.
bool sameStoredForm(const PanelDefinition& a, const PanelDefinition& b)
{
    if (!(a == b))
        return false;
    for (qsizetype i = 0; i < a.buttons.size(); ++i) {
        if (a.buttons[i].imageData != b.buttons[i].imageData)
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> PanelsFileEncoder::encode(const QList<PanelDefinition>& panels, QString* error)
{
    // Filled apart from the old cache, which therefore survives a failed encoding; on success,
    // panels no longer in the list drop out.
    QHash<QString, Entry> current;
    QByteArray file;
    file.reserve(m_previous.isEmpty() ? 1024 : 2 * 1024 * 1024);
    file.append('[');
    for (qsizetype index = 0; index < panels.size(); ++index) {
        const PanelDefinition& panel = panels[index];
        const auto cached = m_previous.constFind(panel.id);
        QByteArray json;
        if (cached != m_previous.constEnd() && sameStoredForm(cached->panel, panel)) {
            json = cached->json;
        } else {
            const JsonResult<QByteArray> written = JsonText::write(panel.toJson(), QJsonDocument::Compact);
            if (!written.ok()) {
                if (error) {
                    JsonError failure = written.error();
                    *error = failure.atIndex(index).inKey(QStringLiteral("panels")).description();
                }
                return std::nullopt;
            }
            // Slashes are escaped before caching, so reused text goes into the file as it is.
            json = JsonText::escapingSlashes(written.value());
        }
        if (index > 0)
            file.append(',');
        file.append(json);
        // When two panels share an id, the later one's text is kept for the next call.
        current.insert(panel.id, {panel, json});
    }
    file.append(']');
    m_previous = std::move(current);
    return file;
}
