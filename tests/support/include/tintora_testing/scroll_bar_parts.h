#pragma once

#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tintora::testing {

// A bar's state as its style sees it, to find where its parts are drawn.
inline QStyleOptionSlider optionOf(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    return option;
}

inline QRect rectOf(const QScrollBar& bar, QStyle::SubControl part)
{
    const QStyleOptionSlider option = optionOf(bar);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// The middle of an arrow, the thumb or the track on either side of it.
inline QPoint centreOf(const QScrollBar& bar, QStyle::SubControl part)
{
    return rectOf(bar, part).center();
}

} // namespace tintora::testing
