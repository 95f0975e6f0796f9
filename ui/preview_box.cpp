#include "ui/preview_box.h"

#include "ui/colours.h"

#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(const PictureBox& model, QWidget* parent) : QFrame(parent), model(model)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), colourOf(model.backColor(), palette()));
    }
    QFrame::paintEvent(event);
}

} // namespace tintora::ui
