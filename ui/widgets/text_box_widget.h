#pragma once

#include "core/text_box.h"

#include <QFrame>

class QLineEdit;

namespace tintora::ui {

// A single-line, centred text box inside a sunken 2-pixel edge. Typing
// reaches the model's text and runs nothing; texts the model sets show at once.
// Ctrl+C copies the box's selection where there is one, and is otherwise left
// to the window's Copy Hex.
class TextBoxWidget : public QFrame {
public:
    TextBoxWidget(TextBox& model, const QColor& tint, Qt::Alignment alignment, QWidget* parent);

    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showModelText();

    TextBox& m_model;
    QLineEdit* m_edit;
};

} // namespace tintora::ui
