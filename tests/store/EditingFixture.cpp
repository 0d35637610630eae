/*
 * Puts panels into a sandboxed store through its file, starts edit sessions on it and builds the
 * buttons and panels that tests feed in.
 */
#include "EditingFixture.h"

#include "model/text/UuidText.h"

void EditingFixture::load(const QList<PanelDefinition>& panels)
{
    // The setting and the file must both be in place before the load, which reads the panels from
    // disk.
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanels(panels);
    sandbox.load();
}

void EditingFixture::startEditing()
{
    store.setEditing(true);
    store.beginEditSession();
}

QList<PanelDefinition> EditingFixture::stored()
{
    return sandbox.storedPanels();
}

::testing::AssertionResult EditingFixture::showsToast(const QString& message, Toast::Style style) const
{
    const std::optional<Toast> toast = sandbox.toasts.currentToast();
    if (!toast)
        return ::testing::AssertionFailure() << "no toast, expected \"" << message.toStdString() << "\"";
    // Text and style must both match; the failure prints both pairs, with styles as their enum
    // numbers.
    if (toast->message != message || toast->style != style)
        return ::testing::AssertionFailure() << "toast \"" << toast->message.toStdString() << "\" style "
                                             << int(toast->style) << ", expected \"" << message.toStdString()
                                             << "\" style " << int(style);
    return ::testing::AssertionSuccess();
}

PanelButton makeButton(double x, double y, double width, double height)
{
    return PanelButton(QUuid::createUuid(), QStringLiteral("b"), x, y, width, height);
}

PanelDefinition panelWith(const QList<PanelButton>& buttons, const QString& title)
{
    PanelDefinition panel;
    // Panel ids are text, unlike button ids, so the fresh UUID is converted.
    panel.id = uuidText(QUuid::createUuid());
    panel.title = title;
    panel.buttons = buttons;
    return panel;
}

QSet<QUuid> idsOf(const QList<PanelButton>& buttons)
{
    // Repeated ids collapse, so a set smaller than the list reveals duplicates.
    QSet<QUuid> ids;
    for (const PanelButton& button : buttons)
        ids.insert(button.id);
    return ids;
}
