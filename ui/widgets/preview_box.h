#pragma once

#include "core/picture_box.h"

#include <QFrame>

namespace tintora::ui {

// Shows a picture box's background colour inside a sunken 2-pixel edge, and
// tells a screen reader the colour whenever it changes.
class PreviewBox : public QFrame {
public:
    PreviewBox(PictureBox& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showModelColour();

    const PictureBox& m_model;
};

} // namespace tintora::ui
