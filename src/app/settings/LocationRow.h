#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// Where a folder setting points: "Using default: <folder>" while no custom folder is set,
// otherwise the custom folder's path with a button that resets it.
class LocationRow : public QWidget {
    Q_OBJECT
public:
    using Folder = std::function<std::optional<QString>()>;

    LocationRow(Folder custom, QString defaultFolder, std::function<void()> onReset, QWidget* parent = nullptr);

    // Shows the setting's current value.
    void refresh();

    // `path` with the home folder written as "~".
    static QString displayPath(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elidePath();

    Folder m_custom;
    QString m_defaultFolder;
    QLabel* m_default = nullptr;
    QWidget* m_row = nullptr;
    QLabel* m_path = nullptr;
};
