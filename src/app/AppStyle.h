#pragma once

#include <QProxyStyle>

// The program's style: the desktop's own, except that the menu bar's overflow arrows are read
// only when first drawn. The menu bar asks for its arrow as it is made, before the panel can
// show, and reading it loads every image format plugin, for a button that shows only when the
// panel is too narrow for its menus.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
