#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

// The one form sheet an inspector box shows at a time. A sheet opened here is window-modal and
// deleted once closed.
class SheetSlot {
public:
    QDialog* sheet() const { return m_sheet; }
    // Shows `sheet` in place of any open one; `dismissed` runs when the user closes it (Cancel,
    // the window's close button), not when close() does.
    void open(QDialog* sheet, std::function<void()> dismissed);
    void close();

private:
    QPointer<QDialog> m_sheet;
};
