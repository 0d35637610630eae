#pragma once

#include <QString>

class QLabel;
class QWidget;

// A wrapped caption in the secondary colour: the notes under and beside the editors' fields.
QLabel* captionLabel(const QString& text, QWidget* parent = nullptr);
