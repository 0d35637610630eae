#pragma once

#include <QColor>
#include <QObject>

#include <functional>

class QColorDialog;
class QWidget;

// Connects the program's one colour panel to the colour edit under way: every colour the user
// picks goes to the handler of the edit that opened the panel last. Main thread only.
class InspectorColorPanelBridge : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QColor&)>;

    InspectorColorPanelBridge();
    ~InspectorColorPanelBridge() override;

    // The program's one bridge; made on first use and kept for the life of the process.
    static InspectorColorPanelBridge& shared();

    QColorDialog* panel() const { return m_panel; }

    // Connects a new edit (the previous handler is dropped, never called again) and brings
    // the panel up showing the colour it last had. The window manager keeps it above `owner`'s
    // window (the main panel), which may be raised above other always-on-top windows.
    void open(Handler handler, QWidget* owner = nullptr);
    // Hides the panel and disconnects the edit.
    void close();

public slots:
    void colorChanged(const QColor& color);

private:
    QColorDialog* m_panel;
    Handler m_handler;
};
