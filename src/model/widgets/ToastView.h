#pragma once

#include "model/toasts/Toast.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

// Draws one toast: the style's symbol, the message wrapping as needed, and a close button,
// on a rounded card filled with the style's colour.
class ToastView : public QWidget {
    Q_OBJECT
public:
    explicit ToastView(QWidget* parent = nullptr);

    void setToast(const Toast& toast);
    const Toast& toast() const { return m_toast; }
    void setOnDismiss(std::function<void()> onDismiss);

    // The height the card needs at the given width, shadow margin included.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

    static constexpr int shadowMargin = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Toast m_toast;
    QLabel* m_symbol;
    QLabel* m_message;
    QToolButton* m_close;
    std::function<void()> m_onDismiss;
};
