#pragma once

#include "core/form1.h"
#include "ui/platform/frame_extents.h"

#include <map>
#include <string_view>

#include <QMainWindow>
#include <QMargins>

class QAction;
class QStyle;

namespace tintora::ui {

// The colour picker's one window on screen. It builds a widget for every
// control of the model at the place and with the look of the layout tables,
// and binds them: the model's settings show at once, and what the user does
// reaches the model as its user events. It decides nothing itself.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Form1& form);

    // Shows the window centred on its screen, with the focus on the preview.
    void showCentred();

    // The widget that stands for a control of the model, by the control's name.
    QWidget* control(std::string_view name) const;
    QWidget* clientArea() const { return m_client; }
    QAction* action(std::string_view itemName) const;

private:
    void buildControls();
    void drawInLayoutStyle();
    void buildMenus();
    void setTabOrder();
    // Centres the window with a frame of that size around it.
    void centreOnScreen(const QMargins& frame);

    Form1& m_form;
    // Made first, so that the server answers while the widgets are built.
    FrameExtentsQuery m_frameQuery;
    QWidget* m_client;
    QStyle* m_layoutStyle = nullptr;
    std::map<std::string_view, QWidget*> m_controls;
    std::map<std::string_view, QAction*> m_actions;
};

} // namespace tintora::ui
