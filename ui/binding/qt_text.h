#pragma once

#include "core/text.h"

#include <string_view>

#include <QString>

namespace tintora::ui {

inline QString toQString(TextView text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The layout's names and the menus' shortcuts are written in Latin-1.
inline QString latin1ToQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text toText(const QString& text)
{
    return text.toStdU16String();
}

} // namespace tintora::ui
