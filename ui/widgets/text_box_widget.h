#pragma once

#include "ui/widgets/sunken_box.h"

class QLineEdit;

namespace tintora::ui {

// A single-line text box in a tint, its text aligned as asked and centred in
// its height, inside the sunken edge. It reports what the user types and
// shows what it is given; it keeps no text of its own beyond its line edit's.
// Ctrl+C copies the box's selection where there is one, and is otherwise
// left to the window's Copy Hex.
class TextBoxWidget : public SunkenBox {
    Q_OBJECT

public:
    TextBoxWidget(const QColor& tint, Qt::Alignment alignment, QWidget* parent);

    QLineEdit* lineEdit() const { return m_edit; }
    // Leaves the line, its caret and its selection alone where it shows the
    // text already.
    void showText(const QString& text);

signals:
    void typed(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
};

} // namespace tintora::ui
