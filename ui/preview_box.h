#pragma once

#include "core/picture_box.h"

#include <QFrame>

namespace tintora::ui {

// Shows a picture box's background colour inside a sunken 2-pixel edge.
class PreviewBox : public QFrame {
public:
    PreviewBox(const PictureBox& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PictureBox& model;
};

} // namespace tintora::ui
