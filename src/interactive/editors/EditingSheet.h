#pragma once

#include <QDialog>

// A window-modal sheet of the editing forms. Its buttons have no key equivalents: Return
// saves nothing and Escape closes nothing; only a click on "Save" or "Cancel", or closing the
// window, does.
class EditingSheet : public QDialog {
    Q_OBJECT
public:
    explicit EditingSheet(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
