#include "ui/preview_box.h"

#include "ui/colours.h"
#include "ui/model_link.h"

#include <QPainter>

namespace tintora::ui {

PreviewBox::PreviewBox(PictureBox& model, QWidget* parent) : QFrame(parent), model(model)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    showModelColour();
    new ModelLink(model, *this, [this] { showModelColour(); });
}

void PreviewBox::showModelColour()
{
    const QColor colour = colourOf(model.backColor(), palette());
    setAccessibleDescription(QStringLiteral("Red %1, green %2, blue %3").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    update();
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
