#pragma once

#include <QMimeData>

#include <atomic>
#include <memory>

// A text put on the clipboard for a paste, which notes when it is read: on X11 the application
// that pastes fetches the text from the clipboard's owner only as it handles the keystroke.
class PastedText final : public QMimeData {
public:
    // Each read writes `number` into `lastRead`.
    PastedText(const QString& text, quint64 number, std::shared_ptr<std::atomic<quint64>> lastRead);

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    const quint64 m_number;
    const std::shared_ptr<std::atomic<quint64>> m_lastRead;
};
