#pragma once

#include "inspector/ButtonActionType.h"

#include <QWidget>

class MiddleElidedLabel;
class PanelsStore;
class QLabel;
class QPushButton;
class VisualSegmentTile;

// The Visual row: whether the selected button shows its label or a picture, and which
// picture. Picture changes go to every selected button at once, each as an undo step.
class VisualPicker : public QWidget {
    Q_OBJECT
public:
    explicit VisualPicker(PanelsStore& store, QWidget* parent = nullptr);

    // Stands on Image exactly when the button now selected has a picture.
    void load();
    // Follows the store without changing the chosen side.
    void refresh();

    bool useImageVisual() const { return m_useImageVisual; }
    void setUseImageVisual(bool useImage);
    // The action editor's type: choosing a picture for a button that pastes one also makes it
    // paste the new one.
    void setActionType(ButtonActionType type) { m_actionType = type; }

    void chooseButtonImage();
    void clearButtonImage();

    VisualSegmentTile* labelTile() const { return m_labelTile; }
    VisualSegmentTile* imageTile() const { return m_imageTile; }
    QWidget* imageRow() const { return m_imageRow; }
    MiddleElidedLabel* imageName() const { return m_imageName; }
    QPushButton* chooseButton() const { return m_choose; }

private:
    QWidget* makeSegments();
    QWidget* makeImageRow();
    void showLabel();

    PanelsStore& m_store;
    bool m_useImageVisual = false;
    ButtonActionType m_actionType = ButtonActionType::text;
    VisualSegmentTile* m_labelTile = nullptr;
    VisualSegmentTile* m_imageTile = nullptr;
    QWidget* m_imageRow = nullptr;
    QLabel* m_thumbnail = nullptr;
    MiddleElidedLabel* m_imageName = nullptr;
    QPushButton* m_choose = nullptr;
};
