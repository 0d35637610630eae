#pragma once

#include "model/document/InteractiveFinding.h"

#include <QHash>
#include <QWidget>

class QLabel;

// The running sum of the chosen grades of the graded-image findings, with the largest possible
// sum and how many of them are answered.
class ScoreStrip : public QWidget {
    Q_OBJECT
public:
    struct Figures {
        qint64 score = 0;
        qint64 maximum = 0;
        qsizetype answered = 0;
        qsizetype count = 0;
        bool operator==(const Figures& other) const = default;
    };

    explicit ScoreStrip(QWidget* parent = nullptr);

    // The answers summed as given, the fraction dropped; an infinite or undefined sum shows as
    // 0, one beyond 64 bits as the nearest limit.
    static Figures figures(const QList<InteractiveFinding>& graded, const QHash<QString, double>& answers);
    void setFigures(const Figures& figures);
    QString scoreText() const;
    QString maximumText() const;
    QString answeredText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_score;
    QLabel* m_maximum;
    QLabel* m_answered;
};
