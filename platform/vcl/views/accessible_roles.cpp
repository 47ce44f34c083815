#include "vcl/views/accessible_roles.h"

#include "vcl/views/form_window.h"
#include "vcl/views/image_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The toolkit asks once per widget and keeps what it is given, so the
// interfaces made here belong to it.
QAccessibleInterface* roleOf(const QString&, QObject* object) {
    if (auto* image = dynamic_cast<ImageView*>(object)) return new QAccessibleWidget(image, QAccessible::Graphic);
    if (auto* window = dynamic_cast<FormWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::removeFactory(roleOf);
    QAccessible::installFactory(roleOf);
}
