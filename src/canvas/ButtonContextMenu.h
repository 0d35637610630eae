#pragma once

#include "model/document/PanelButton.h"

#include <QIcon>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>

class PanelsStore;
class QMenu;
class QWidget;

// The menu of one button: edit its text, colour and size presets, a custom colour, a floating
// move (outside edit mode), duplicate, copy, paste at the pointer, undo and delete. Each item
// calls one store command; the store decides whether it edits the working copy or the saved
// panel. Built anew each time it opens, so what is shown and enabled is read at that moment,
// and the buttons an item acts on are worked out when it is chosen.
class ButtonContextMenu {
public:
    struct ColorPreset {
        QString name;
        QString hex;
    };
    struct SizePreset {
        QString title;
        double width;
        double height;
    };

    static const QList<ColorPreset>& colorPresets();
    static const QList<SizePreset>& sizePresets();
    // "Medium (60 × 20)".
    static QString sizeRowTitle(const SizePreset& preset);
    // A 12-point round swatch of the colour; grey when the text is no colour. The presets'
    // swatches are drawn once and kept.
    static QIcon swatchImage(const QString& hex);

    ButtonContextMenu(PanelsStore& store, const PanelButton& button, std::function<void()> onEditText);

    QMenu* makeMenu(QWidget* parent) const;
    // In edit mode a button outside the selection first becomes the only selection; then the
    // whole selection when the button is in it, else the button alone.
    QSet<QUuid> targetIDs() const;
    // Sends every colour the colour panel reports to the targets fixed now, with one undo step
    // for the whole edit.
    void chooseCustomColor(QWidget* owner) const;

private:
    void fillColorMenu(QMenu* menu, QWidget* owner) const;
    void fillSizeMenu(QMenu* menu) const;

    PanelsStore& m_store;
    PanelButton m_button;
    std::function<void()> m_onEditText;
};
