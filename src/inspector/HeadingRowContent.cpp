#include "inspector/HeadingRowContent.h"

#include "inspector/InspectorLabels.h"
#include "interactive/editors/LineTextField.h"
#include "model/text/VisibleText.h"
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
    // A long title is cut at the row's end instead of widening the inspector past its window.
    m_title->setMinimumWidth(1);
    row->addWidget(m_title, 1);

    m_rename = new LineTextField;
    renameField()->setPlaceholderText(QStringLiteral("Heading"));
    renameField()->setFont(SystemFonts::system(13, QFont::DemiBold));
    m_rename->hide();
    renameField()->installEventFilter(this);
    row->addWidget(m_rename, 1);

    connect(m_title, &QPushButton::clicked, this, &HeadingRowContent::titleClicked);
    connect(renameField(), &QLineEdit::textEdited, this, &HeadingRowContent::renameEdited);
    connect(renameField(), &QLineEdit::returnPressed, this, &HeadingRowContent::renameSubmitted);
}

QLineEdit* HeadingRowContent::renameField() const
{
    return m_rename->lineEdit();
}

void HeadingRowContent::setTitle(const QString& title)
{
    m_titleText = title;
    const QString shown = title.isEmpty() ? QStringLiteral("Heading") : VisibleText::of(title);
    if (m_title->text() != shown)
        m_title->setText(shown);
}

void HeadingRowContent::startRename(const QString& text)
{
    m_rename->setText(text);
    m_title->hide();
    m_rename->show();
    renameField()->setFocus(Qt::OtherFocusReason);
}

void HeadingRowContent::endRename()
{
    if (!isRenaming())
        return;
    m_rename->hide();
    m_title->show();
}

bool HeadingRowContent::isRenaming() const
{
    return !m_rename->isHidden();
}

bool HeadingRowContent::eventFilter(QObject* watched, QEvent* event)
{
    // Another window taking the keyboard, or a pop-up opening, leaves the field's focus in place.
    if (watched == renameField() && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit renameFocusLeft();
    }
    return QWidget::eventFilter(watched, event);
}
