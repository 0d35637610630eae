#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// An image item's part of its row in the findings list: "Add Image" while it has no picture,
// else the picture's file name and "Change". The file is not opened: a missing one still shows
// its name.
class ImageRowContent : public QWidget {
    Q_OBJECT
public:
    explicit ImageRowContent(QWidget* parent = nullptr);

    void setImagePath(const QString& path);

    QPushButton* addButton() const { return m_add; }
    QLabel* fileNameLabel() const { return m_fileName; }
    QPushButton* changeButton() const { return m_change; }

signals:
    void chooseClicked();

private:
    QPushButton* m_add = nullptr;
    QLabel* m_fileName = nullptr;
    QPushButton* m_change = nullptr;
};
