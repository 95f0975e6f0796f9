#pragma once

#include <memory>

#include <fontconfig/fontconfig.h>

namespace tintora::ui {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
// A fontconfig configuration, one reference to it.
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

} // namespace tintora::ui
