#pragma once

#include <QWidget>

class MiddleElidedLabel;
class PanelsStore;
class QLabel;
class QPushButton;

// The Inject Image action's editor: the picture the button pastes, which is also the picture
// it shows. Choosing or clearing writes at once to every selected button.
class InjectImageEditor : public QWidget {
    Q_OBJECT
public:
    explicit InjectImageEditor(PanelsStore& store, QWidget* parent = nullptr);

    void refresh();
    void chooseInjectImage();
    void clearInjectImage();

    QWidget* imageRow() const { return m_imageRow; }
    MiddleElidedLabel* imageName() const { return m_imageName; }
    QPushButton* chooseButton() const { return m_choose; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeImageRow();

    PanelsStore& m_store;
    QWidget* m_imageRow = nullptr;
    QLabel* m_thumbnail = nullptr;
    MiddleElidedLabel* m_imageName = nullptr;
    QPushButton* m_choose = nullptr;
};
