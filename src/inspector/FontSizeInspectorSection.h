#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class PanelsStore;
class QLineEdit;
class QSlider;

// The font size of the selected buttons: one point smaller or larger, a continuous slider
// from 8 to 72, and a field for a typed size applied with Return. It shows the size the
// selected buttons share (14 where none is set) or "Mixed"; sizes are changed in the working
// copy only, without an undo step of their own.
class FontSizeInspectorSection : public QWidget {
    Q_OBJECT
public:
    explicit FontSizeInspectorSection(PanelsStore& store, QWidget* parent = nullptr);

    // The shared size as the field shows it: rounded to whole points, or "Mixed".
    static QString sizeText(const std::optional<double>& size);
    // A typed size: blanks (not line breaks) around it are dropped, then the whole text must be
    // one number as the C library reads it. None for anything else.
    static std::optional<double> typedSize(const QString& text);

    void step(double delta);
    void submitTypedSize();

private:
    static constexpr int sliderScale = 100;

    void sliderMoved(int position);
    void selectionChanged();
    void refreshText();
    void refresh();

    PanelsStore& m_store;
    QSlider* m_slider;
    QLineEdit* m_field;
    // From the first edit of the field until Return, a slider move or another selection, the
    // field shows what is typed instead of the store's size.
    bool m_isEditingTextField = false;
};
