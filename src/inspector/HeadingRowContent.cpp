#include "inspector/HeadingRowContent.h"

#include "inspector/InspectorLabels.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

HeadingRowContent::HeadingRowContent(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(InspectorLabels::symbol(QStringLiteral("text.alignleft"), SemanticColors::accent(palette()), 13, 20));

    m_title = new QPushButton;
    m_title->setFlat(true);
    m_title->setFont(SystemFonts::system(13, QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
    row->addWidget(m_title, 1);

    m_field = new QLineEdit;
    m_field->setPlaceholderText(QStringLiteral("Heading"));
    m_field->setFont(SystemFonts::system(13, QFont::DemiBold));
    m_field->hide();
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);

    connect(m_title, &QPushButton::clicked, this, &HeadingRowContent::titleClicked);
    connect(m_field, &QLineEdit::textEdited, this, &HeadingRowContent::renameEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &HeadingRowContent::renameSubmitted);
}

void HeadingRowContent::setTitle(const QString& title)
{
    m_titleText = title;
    const QString shown = title.isEmpty() ? QStringLiteral("Heading") : title;
    if (m_title->text() != shown)
        m_title->setText(shown);
}

void HeadingRowContent::startRename(const QString& text)
{
    m_field->setText(text);
    m_title->hide();
    m_field->show();
    m_field->setFocus(Qt::OtherFocusReason);
}

void HeadingRowContent::endRename()
{
    if (!isRenaming())
        return;
    m_field->hide();
    m_title->show();
}

bool HeadingRowContent::isRenaming() const
{
    return !m_field->isHidden();
}

bool HeadingRowContent::eventFilter(QObject* watched, QEvent* event)
{
    // Another window taking the keyboard, or a pop-up opening, leaves the field's focus in place.
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit renameFocusLeft();
    }
    return QWidget::eventFilter(watched, event);
}
