#include "app/DeferredIconEngine.h"

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> read)
    : DeferredIconEngine(std::make_shared<Source>(Source{std::move(read), std::nullopt}))
{
}

DeferredIconEngine::DeferredIconEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

const QIcon& DeferredIconEngine::icon()
{
    if (!m_source->icon)
        m_source->icon = m_source->read();
    return *m_source->icon;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

// An engine answers in device pixels, so the icon read is asked at a ratio of one.
QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, 1.0, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

bool DeferredIconEngine::isNull()
{
    return icon().isNull();
}

QIconEngine* DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(m_source);
}
