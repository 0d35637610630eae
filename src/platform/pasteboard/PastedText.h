#pragma once

#include <QMimeData>

#include <functional>

// A text put on the clipboard for a paste, which tells each time it is read: on X11 the
// application that pastes fetches the text from the clipboard's owner only as it handles the
// keystroke, and others fetch it too.
class PastedText final : public QMimeData {
public:
    // `onRead` runs on the main thread, possibly after the pasteboard that wrote the text is gone.
    PastedText(const QString& text, std::function<void()> onRead);

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    const std::function<void()> m_onRead;
};
