#pragma once

#include "core/form1.h"
#include "ui/layout.h"
#include "ui/x11/window_manager.h"

#include <array>
#include <optional>

#include <QMainWindow>

class QAction;
class QStyle;

namespace tintora::ui {

// The colour picker's one window on screen. It builds a widget for every
// control of the model's table (layout.h), at the control's place and with
// its look, and binds it (binding/): the model's settings show at once, and
// what the user does reaches the model as its user events. It decides
// nothing itself.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Form1& form);

    // Shows the window centred on its screen, with the focus on the preview.
    void showCentred();

    // The widget that shows a control of the model.
    QWidget* control(ControlMember control) const { return m_controls[indexOf(control)]; }
    QWidget* clientArea() const { return m_client; }
    QAction* action(MenuItem Form1::*item) const;

private:
    void buildClientArea();
    void buildControls();
    QWidget* buildControl(const ControlLayout& layout);
    void drawInLayoutStyle();
    void buildMenus();
    void setTabOrder();

    void layOut();
    void placeCentred();
    void resizeAtNewRatio();
    void showActive();

    Form1& m_form;
    // Made first, so that the server answers while the widgets are built.
    WindowManagerQuery m_windowManager;
    std::optional<FramingManager> m_framingManager;
    QWidget* m_client;
    QStyle* m_layoutStyle = nullptr;
    std::array<QWidget*, kControlLayouts.size()> m_controls{};
    std::array<QAction*, kMenus.size()> m_actions{};
};

} // namespace tintora::ui
