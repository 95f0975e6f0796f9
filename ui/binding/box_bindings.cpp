#include "ui/binding/box_bindings.h"

#include "ui/binding/model_link.h"
#include "ui/binding/qt_text.h"
#include "ui/style/colours.h"
#include "ui/widgets/palette_box.h"
#include "ui/widgets/preview_box.h"
#include "ui/widgets/text_box_widget.h"

#include <initializer_list>
#include <utility>

#include <QImage>

namespace tintora::ui {

namespace {

// The event's buttons and modifier keys as the model's bits.
template <typename Flags, typename Flag>
int16_t bitsOf(Flags held, std::initializer_list<std::pair<Flag, int16_t>> bits)
{
    int16_t result = 0;
    for (const auto& [flag, bit] : bits) {
        if (held.testFlag(flag)) {
            result = static_cast<int16_t>(result | bit);
        }
    }
    return result;
}

int16_t buttonBits(Qt::MouseButtons buttons)
{
    return bitsOf(buttons, {std::pair{Qt::LeftButton, mouse::kLeftButton}, {Qt::RightButton, mouse::kRightButton},
                            {Qt::MiddleButton, mouse::kMiddleButton}});
}

int16_t modifierBits(Qt::KeyboardModifiers modifiers)
{
    return bitsOf(modifiers, {std::pair{Qt::ShiftModifier, mouse::kShiftKey}, {Qt::ControlModifier, mouse::kCtrlKey},
                              {Qt::AltModifier, mouse::kAltKey}});
}

MouseEvent modelEvent(QPoint innerPixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    return {buttonBits(buttons), modifierBits(modifiers), static_cast<float>(innerPixel.x()),
            static_cast<float>(innerPixel.y())};
}

} // namespace

void bindTextBox(TextBox& model, TextBoxWidget& widget)
{
    const auto show = [&model, &widget] { widget.showText(toQString(model.text())); };
    show();
    QObject::connect(&widget, &TextBoxWidget::typed, &widget,
                     [&model](const QString& typed) { model.userType(toText(typed)); });
    new ModelLink(model, widget, show);
}

void bindPreview(const PictureBox& model, PreviewBox& widget)
{
    const auto show = [&model, &widget] {
        widget.showColour(colourOf(model.backColor(), widget.palette()));
    };
    show();
    new ModelLink(model, widget, show);
}

void bindPalette(const PictureBox& model, PaletteBox& widget)
{
    QImage picture;
    if (model.picture()) {
        // Shown from the model's own pixels, which are kept as a 32-bit RGB
        // image's and outlive the box: no converted copy to build or hold.
        const palette::Image& pixels = *model.picture();
        picture = QImage(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                         pixels.width * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32);
    }
    widget.showPicture(picture, colourOf(model.backColor(), widget.palette()));
    QObject::connect(&widget, &PaletteBox::pressed, &widget,
                     [&model](QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                         model.userMouseDown(modelEvent(pixel, button, modifiers));
                     });
    QObject::connect(&widget, &PaletteBox::moved, &widget,
                     [&model](QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
                         model.userMouseMove(modelEvent(pixel, buttons, modifiers));
                     });
}

} // namespace tintora::ui
