#pragma once

#include "core/text.h"

#include <QString>

namespace tintora::ui {

inline QString toQString(TextView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text toText(const QString& text)
{
    return text.toStdU16String();
}

} // namespace tintora::ui
