#include "app/settings/LocationRow.h"

#include "app/settings/SettingsForm.h"
#include "model/text/VisibleText.h"
#include "model/widgets/PlainToolTip.h"
#include "platform/symbols/SymbolImages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

LocationRow::LocationRow(Folder custom, QString defaultFolder, std::function<void()> onReset, QWidget* parent)
    : QWidget(parent), m_custom(std::move(custom)), m_defaultFolder(std::move(defaultFolder))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_default = SettingsForm::caption(QString());
    m_default->setObjectName(QStringLiteral("defaultLocation"));
    layout->addWidget(m_default);

    m_row = new QWidget;
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(14, 14));
    row->addWidget(icon);
    m_path = SettingsForm::caption(QString());
    m_path->setObjectName(QStringLiteral("customLocation"));
    m_path->setWordWrap(false);
    m_path->setTextFormat(Qt::PlainText);
    m_path->setMinimumWidth(40);
    m_path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_path, 1);
    auto* reset = new QToolButton;
    reset->setObjectName(QStringLiteral("resetLocation"));
    reset->setAutoRaise(true);
    reset->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), QSize(14, 14),
                                              palette().color(QPalette::PlaceholderText), devicePixelRatioF())));
    reset->setToolTip(QStringLiteral("Use the default folder"));
    connect(reset, &QToolButton::clicked, this, [this, onReset] {
        onReset();
        refresh();
    });
    row->addWidget(reset);
    layout->addWidget(m_row);
    refresh();
}

QString LocationRow::displayPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

void LocationRow::refresh()
{
    const std::optional<QString> custom = m_custom();
    m_default->setText(QStringLiteral("Using default: ") + displayPath(m_defaultFolder));
    m_default->setVisible(!custom);
    m_row->setVisible(bool(custom));
    m_path->setToolTip(PlainToolTip::of(custom.value_or(QString())));
    elidePath();
}

void LocationRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elidePath();
}

// One line, shortened in the middle when it does not fit. A path is never longer than the visible
// prefix, yet the settings file may hold any text.
void LocationRow::elidePath()
{
    const QString path = VisibleText::of(m_custom().value_or(QString()));
    m_path->setText(m_path->fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(40, m_path->width())));
}
