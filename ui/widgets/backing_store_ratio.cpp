#include "ui/widgets/backing_store_ratio.h"

#include "ui/qt_faults/qt_fault_index.h"

#include <QBackingStore>
#include <QWidget>

namespace tintora::ui {

void resizeBackingStoreToRatio(QWidget& window)
{
    if (!runningQtHas(qt_faults::kBackingStoreRatio)) {
        return;
    }
    if (QBackingStore* store = window.backingStore()) {
        // The size in the window's own pixels is unchanged; given again, it
        // reaches the platform's store at the new ratio.
        store->resize(window.size());
    }
}

} // namespace tintora::ui
