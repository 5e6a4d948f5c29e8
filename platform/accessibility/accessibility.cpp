// What screen readers see of the layer's windows, through Qt's
// accessibility bridge (AT-SPI on Linux). A window that the program gave a
// role is an element of that role named by its window text, with the
// description it was given; one that can be pressed offers the press
// action, which posts WM_ACCESSIBLEPRESS to it. Top-level windows are
// frames and dialog boxes dialogs; other windows stay the plain elements Qt
// makes of widgets.
#include "platform/accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "platform/text/display_text.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

constexpr const char* kRoleProperty = "qornAccessibleRole";
constexpr const char* kDescriptionProperty = "qornAccessibleDescription";

bool IsPressable(AccessibleRole role) {
    return role == AccessibleRole::kListItem || role == AccessibleRole::kPushButton;
}

// The role is read each time, so a window described after Qt first asked
// about it still shows right.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* widget, HWND hwnd) : QAccessibleWidget(widget), hwnd_(hwnd) {}

    QAccessible::Role role() const override {
        switch (Role()) {
        case AccessibleRole::kList: return QAccessible::List;
        case AccessibleRole::kListItem: return QAccessible::ListItem;
        case AccessibleRole::kPushButton: return QAccessible::Button;
        case AccessibleRole::kNone: break;
        }
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        if (Role() == AccessibleRole::kNone)
            return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name: return text::DisplayText(GetWindowTextString(hwnd_));
        case QAccessible::Description: return widget()->property(kDescriptionProperty).toString();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (IsPressable(Role())) {
            s.focusable = true;
            s.focused = GetFocus() == hwnd_;
        }
        if (Role() == AccessibleRole::kListItem) {
            s.selectable = true;
            s.selected = s.focused;
        }
        return s;
    }

    QStringList actionNames() const override {
        if (IsPressable(Role()))
            return {pressAction(), setFocusAction()};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (IsPressable(Role()) && name == pressAction())
            PostMessage(hwnd_, WM_ACCESSIBLEPRESS, 0, 0);
        else if (IsPressable(Role()) && name == setFocusAction())
            SetFocus(hwnd_);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    AccessibleRole Role() const {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? static_cast<AccessibleRole>(role.toInt()) : AccessibleRole::kNone;
    }

    HWND hwnd_;
};

QAccessibleInterface* MakeWindowAccessible(const QString&, QObject* object) {
    if (HWND hwnd = detail::SurfaceWindowOf(object))
        return new WindowAccessible(static_cast<QWidget*>(object), hwnd);
    // A plain widget is a "filler" to the bridge, which tells a screen reader
    // of a window's activation only for a frame: a top-level window is one,
    // and a dialog box is a dialog.
    if (detail::IsWindowFrame(object)) {
        auto* frame = static_cast<QWidget*>(object);
        if (frame->isWindow())
            return new QAccessibleWidget(frame, frame->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                                  : QAccessible::Window);
    }
    return nullptr;
}

void AnnounceFocus(HWND hwnd) {
    if (!QAccessible::isActive())
        return;
    QWidget* widget = detail::ClientWidgetOf(hwnd);
    if (!widget || !widget->property(kRoleProperty).isValid())
        return;
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace

BOOL SetWindowAccessibility(HWND hwnd, AccessibleRole role, const char* description) {
    QWidget* widget = detail::ClientWidgetOf(hwnd);
    if (!widget)
        return FALSE;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    widget->setProperty(kDescriptionProperty, text::DisplayText(description ? description : ""));
    return TRUE;
}

namespace detail {

void InstallWindowAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(MakeWindowAccessible);
        SetFocusObserver(AnnounceFocus);
        installed = true;
    }
}

}  // namespace detail

}  // namespace platform
