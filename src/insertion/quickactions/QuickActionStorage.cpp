#include "insertion/quickactions/QuickActionStorage.h"

#include "platform/defaults/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString customTextKey(int slot)
{
    return QStringLiteral("quickAction_customText_") + QString::number(slot);
}

QString filePathKey(int slot)
{
    return QStringLiteral("quickAction_filePath_") + QString::number(slot);
}

// The stored slots when they are a JSON array of exactly six readable actions.
std::optional<QList<QuickAction>> decodeActions(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != QuickActionStorage::slotCount)
        return std::nullopt;
    QList<QuickAction> actions;
    for (const QJsonValue& element : array) {
        const std::optional<QuickAction> action = QuickAction::fromJson(element);
        if (!action)
            return std::nullopt;
        actions.append(*action);
    }
    return actions;
}

} // namespace

const QString QuickActionStorage::storageKey = QStringLiteral("quickActions");

QuickActionStorage::QuickActionStorage(UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    load();
}

QuickActionStorage& QuickActionStorage::shared()
{
    static QuickActionStorage storage(UserDefaults::standard());
    return storage;
}

QList<QuickAction> QuickActionStorage::defaultActions()
{
    return {
        {0, QuickActionType::newLine}, {1, QuickActionType::date}, {2, QuickActionType::time},
        {3, QuickActionType::tab},     {4, QuickActionType::undo}, {5, QuickActionType::none},
    };
}

// Stored slots are taken as they are (order and ids unchecked); anything unusable gives the
// defaults, which are written only by the next save.
void QuickActionStorage::load()
{
    m_actions = decodeActions(m_defaults.object(storageKey)).value_or(defaultActions());
}

void QuickActionStorage::replaceAction(int position, const QuickAction& action)
{
    if (position < 0 || position >= m_actions.size())
        return;
    m_actions[position] = action;
    emit actionsChanged();
}

void QuickActionStorage::save()
{
    QJsonArray array;
    for (const QuickAction& action : m_actions)
        array.append(action.toJson());
    m_defaults.set(storageKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString QuickActionStorage::customText(int slot) const
{
    return m_defaults.stringValue(customTextKey(slot));
}

void QuickActionStorage::setCustomText(const QString& text, int slot)
{
    m_defaults.set(customTextKey(slot), text);
}

QString QuickActionStorage::filePath(int slot) const
{
    return m_defaults.stringValue(filePathKey(slot));
}

void QuickActionStorage::setFilePath(const QString& path, int slot)
{
    m_defaults.set(filePathKey(slot), path);
}
