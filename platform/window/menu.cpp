// Menus: the program's menu tables become QMenuBar and QMenu objects whose
// actions carry command ids; checks and greying work by command id.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

#include <cstring>
#include <functional>
#include <optional>

#include "platform/resources.h"
#include "platform/text/translate.h"
#include "platform/window/core_state.h"
#include "platform/window/widgets.h"

namespace platform {

using namespace detail;

struct MenuObject {
    struct Item {
        UINT flags = 0;
        UINT id = 0;
        std::string text;
        HMENU popup = nullptr;
        QPointer<QAction> action;
    };
    std::vector<Item> items;
    QPointer<QMenu> qmenu;  // the Qt menu of a popup, made when first shown
};

namespace {

// The label in the user's language. The key after "\t" stays as the table
// writes it: Qt shows it with the key names of the user's language, and
// only the table's names are ones it can read back.
std::string MenuText(const char* english, const char* context) {
    if (!english)
        return {};
    std::string translated = Translate(context, english);
    const char* tab = std::strchr(english, '\t');
    if (!tab)
        return translated;
    return translated.substr(0, translated.find('\t')) + tab;
}

HMENU BuildMenu(std::span<const MenuEntry> entries, const char* context) {
    auto* menu = new MenuObject;
    for (const MenuEntry& e : entries) {
        MenuObject::Item item;
        item.flags = e.flags;
        item.id = e.id;
        item.text = MenuText(e.text, context);
        if (e.flags & MF_POPUP)
            item.popup = BuildMenu(e.popup, context);
        menu->items.push_back(std::move(item));
    }
    return menu;
}

// Keys come from the accelerator table alone, as on Windows: a shortcut that
// a menu shows never triggers its action through Qt.
class ShortcutBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Shortcut; }
};

void ShowShortcutOnly(QAction* action, const QKeySequence& shortcut) {
    static auto* blocker = new ShortcutBlocker;  // lives as long as the process
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->installEventFilter(blocker);
}

// The command ids of a menu's actions reach their window as WM_COMMAND.
void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner);

QAction* MakeAction(QWidget* parent, MenuObject::Item& item, HWND owner, QMenu* addTo, QMenuBar* bar) {
    if (item.flags & MF_SEPARATOR) {
        QAction* sep = addTo ? addTo->addSeparator() : bar->addSeparator();
        item.action = sep;
        return sep;
    }
    QString text = QString::fromStdString(item.text);
    if (item.popup) {
        QMenu* sub = new QMenu(text, parent);
        item.popup->qmenu = sub;
        FillQMenu(sub, item.popup, owner);
        QAction* a = addTo ? addTo->addMenu(sub) : bar->addMenu(sub);
        item.action = a;
        QObject::connect(sub, &QMenu::aboutToShow, sub, [owner] {
            if (IsWindow(owner)) {
                HMENU m = GetMenu(owner);
                SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(m), 0);
            }
        });
        // A menu of the bar that Esc closes leaves Qt's bar holding the keys,
        // with nothing in it drawn as active: once no menu is open, the
        // keys go back to the window, to the control that has the focus.
        if (bar)
            QObject::connect(sub, &QMenu::aboutToHide, bar, [bar = QPointer<QMenuBar>(bar), owner] {
                QTimer::singleShot(0, bar, [bar, owner] {
                    if (bar && bar->hasFocus() && !QApplication::activePopupWidget())
                        GiveKeysBackToWindow(owner);
                });
            });
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        return a;
    }
    // A screen reader takes the action's text for its name: the key shown
    // after "\t" becomes the action's shortcut instead, which the menu shows
    // in the same column and the bridge reports as its key binding.
    QKeySequence shortcut;
    if (const qsizetype tab = text.indexOf('\t'); tab >= 0) {
        shortcut = QKeySequence::fromString(text.mid(tab + 1));
        text.truncate(tab);
    }
    QAction* a = addTo ? addTo->addAction(text) : bar->addAction(text);
    item.action = a;
    if (!shortcut.isEmpty())
        ShowShortcutOnly(a, shortcut);
    a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (item.flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    UINT id = item.id;
    QObject::connect(a, &QAction::triggered, a, [owner, id] {
        if (IsWindow(owner))
            PostMessage(owner, WM_COMMAND, id, 0);
    });
    return a;
}

void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner) {
    for (MenuObject::Item& item : menu->items)
        MakeAction(qmenu, item, owner, qmenu, nullptr);
}

MenuObject::Item* FindItem(HMENU menu, UINT idOrPos, UINT flags, HMENU* in = nullptr) {
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (idOrPos < menu->items.size()) {
            if (in)
                *in = menu;
            return &menu->items[idOrPos];
        }
        return nullptr;
    }
    for (MenuObject::Item& item : menu->items) {
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == idOrPos) {
            if (in)
                *in = menu;
            return &item;
        }
        if (item.popup)
            if (MenuObject::Item* found = FindItem(item.popup, idOrPos, flags, in))
                return found;
    }
    return nullptr;
}

// The style Qt chose for the desktop, which the program's styles build on.
QString& DefaultStyleName() {
    static QString name;
    if (name.isEmpty() && qApp)
        name = QApplication::style()->name();
    return name;
}

// An icon that is made when it is first drawn.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    // Asked while the bar is laid out: the drawn size never exceeds the
    // size asked for, so the answer needs no pixels.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DeferredIconEngine(make_); }

private:
    QIcon& Icon() {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }
    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

// The bar's extension button, shown only when the window is too narrow for
// its menus, takes its icon from a PNG, and Qt reads an image by first
// loading every image plugin it has: two milliseconds of every start, for
// a button that is seldom shown. The icon is read when first drawn.
class DeferredIconsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        QStyle* base = baseStyle();
        return QIcon(new DeferredIconEngine([base, icon] { return base->standardIcon(icon); }));
    }
};

// The Help menu stands at the right end of the bar, as the menu table asks.
// Qt's bar puts what follows a separator there in styles that say so; this
// one says so for the bar and is the application's style in all else. One
// bar keeps every menu in the tree that screen readers read.
class HelpAtRightStyle : public DeferredIconsStyle {
public:
    HelpAtRightStyle() : DeferredIconsStyle(QStyleFactory::create(DefaultStyleName())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

namespace detail {

void InstallApplicationStyle() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    DefaultStyleName() = QApplication::style()->name();
    QApplication::setStyle(new DeferredIconsStyle(QStyleFactory::create(DefaultStyleName())));
}

void AttachMenuBar(WindowObject* w) {
    if (!w->frame || !w->menu)
        return;
    auto* bar = new QMenuBar(w->frame);
    bool rightAligned = false;
    for (MenuObject::Item& item : w->menu->items) {
        if ((item.flags & MF_HELP) && !rightAligned) {
            static auto* style = new HelpAtRightStyle;  // lives as long as the process
            bar->setStyle(style);
            bar->addSeparator();
            rightAligned = true;
        }
        MakeAction(bar, item, w->hwnd, nullptr, bar);
    }
    w->frame->SetMenuBar(bar);
}

}  // namespace detail

HMENU LoadMenu(HINSTANCE, ResourceId id) {
    const MenuResource* res = FindMenuResource(id);
    return res ? BuildMenu(res->items, res->textContext) : nullptr;
}

HMENU GetMenu(HWND hwnd) {
    WindowObject* w = Find(hwnd);
    return w ? w->menu : nullptr;
}

HMENU CreatePopupMenu() { return new MenuObject; }

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, const char* text) {
    if (!menu)
        return FALSE;
    MenuObject::Item item;
    item.flags = flags;
    if (flags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else
        item.id = static_cast<UINT>(idOrPopup);
    item.text = text ? text : "";
    menu->items.push_back(std::move(item));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    if (!menu)
        return FALSE;
    for (MenuObject::Item& item : menu->items)
        if (item.popup)
            DestroyMenu(item.popup);
    delete menu;
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuObject::Item* item = FindItem(menu, id, flags);
    if (!item)
        return 0xFFFFFFFFu;
    DWORD old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    if (item->action) {
        if (flags & MF_CHECKED)
            item->action->setCheckable(true);
        item->action->setChecked((flags & MF_CHECKED) != 0);
    }
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    MenuObject::Item* item = FindItem(menu, id, flags);
    if (!item)
        return -1;
    BOOL old = static_cast<BOOL>(item->flags & (MF_GRAYED | MF_DISABLED));
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    if (item->action)
        item->action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return old;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    MenuObject::Item* item = FindItem(menu, id, flags);
    return item ? (item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)) : 0xFFFFFFFFu;
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
    WindowObject* w = Find(owner);
    if (!menu || !w || !w->widget)
        return FALSE;
    QMenu qmenu(w->widget);
    FillQMenu(&qmenu, menu, owner);
    // The chosen command arrives as a posted WM_COMMAND (the action's slot).
    qmenu.exec(QPoint(x, y));
    for (MenuObject::Item& item : menu->items)
        item.action = nullptr;
    return TRUE;
}

}  // namespace platform
