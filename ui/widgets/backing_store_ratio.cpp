#include "ui/widgets/backing_store_ratio.h"

#include <QBackingStore>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>

namespace tintora::ui {

void resizeBackingStoreToRatio(QWidget& window)
{
    if (QLibraryInfo::version() >= QVersionNumber(6, 8, 0)) {
        return;
    }
    if (QBackingStore* store = window.backingStore()) {
        // The size in the window's own pixels is unchanged; given again, it
        // reaches the platform's store at the new ratio.
        store->resize(window.size());
    }
}

} // namespace tintora::ui
