#pragma once

#include "store/BatchEditOptions.h"

#include <QColor>
#include <QWidget>

#include <optional>

class EditorHexSwatchPicker;
class InspectorCoordinator;
class PanelsStore;
class QCheckBox;
class QLabel;
class QSlider;

// The "Color & Style" section: background and text colour of the selected buttons (with the
// automatic contrast switch), their font size and their corner radius. It shows the first
// selected button's values; every edit applies to all selected buttons.
class ColorStyleSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int titleWidth = 120;
    static constexpr double unsetCornerRadius = 6;

    ColorStyleSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent = nullptr);

    // What the rows show for the first selected button.
    static QColor firstSelectedBackgroundColor(const PanelsStore& store);
    static QColor firstSelectedTextColor(const PanelsStore& store);
    static bool firstSelectedUsesAutoTextColor(const PanelsStore& store);
    static double firstSelectedCornerRadius(const PanelsStore& store);
    // The radius beside the slider: the whole points, truncated toward zero.
    static QString cornerRadiusText(double radius);

    // The Auto switch set by the user: on removes the text colour of every selected button;
    // off pins the black or white the first selected button shows.
    void setAutoTextColor(bool automatic);

private:
    using ColorSetter = void (PanelsStore::*)(const std::optional<QString>&, BatchEditOptions);
    QWidget* colorRow(const QString& title, EditorHexSwatchPicker* swatch, QWidget* extra, QLabel** noSelection);
    QWidget* cornerRadiusRow();
    void applyColorHex(const QString& hex, ColorSetter setter);
    void refresh();

    PanelsStore& m_store;
    InspectorCoordinator& m_coordinator;
    EditorHexSwatchPicker* m_background;
    EditorHexSwatchPicker* m_text;
    QCheckBox* m_auto;
    QLabel* m_noBackground = nullptr;
    QLabel* m_noText = nullptr;
    QSlider* m_cornerRadius = nullptr;
    QLabel* m_cornerRadiusValue = nullptr;
};
