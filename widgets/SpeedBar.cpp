#include "SpeedBar.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>

SpeedBar::SpeedBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("SpeedBar1"));
    setFocusPolicy(Qt::NoFocus);
    setMovable(false);
    setFloatable(false);
    // Narrowed, the bar shows "»" for the buttons it hides; outside a main
    // window its menu would list only plain actions (and be off where it
    // hides no other), and these are buttons.
    m_more = findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    if (m_more && m_more->menu()) {
        QMenu *menu = m_more->menu();
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { listHidden(menu); });
        m_more->installEventFilter(this);
    }
}

bool SpeedBar::eventFilter(QObject *watched, QEvent *event)
{
    // The bar's layout turns "»" off where what it hides is all widgets:
    // here it lists them.
    if (watched == m_more && event->type() == QEvent::EnabledChange
        && m_more->testAttribute(Qt::WA_ForceDisabled))
        m_more->setEnabled(true);
    return QToolBar::eventFilter(watched, event);
}

void SpeedBar::listHidden(QMenu *menu) const
{
    menu->clear();
    for (QAction *item : actions()) {
        QWidget *shown = widgetForAction(item);
        if (!item->isVisible() || !shown || shown->isVisible())
            continue; // on the bar, or not meant to be
        if (item->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        // A button, or the buttons of a group on the bar (a navigator).
        QList<QAbstractButton *> buttons;
        if (auto *button = qobject_cast<QAbstractButton *>(shown))
            buttons << button;
        for (QAbstractButton *b : shown->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(shown))
                buttons << b;
        for (QAbstractButton *b : std::as_const(buttons)) {
            QAction *entry = menu->addAction(b->icon(), b->text().isEmpty() ? b->toolTip() : b->text());
            entry->setToolTip(b->toolTip());
            entry->setEnabled(b->isEnabled());
            connect(entry, &QAction::triggered, b, &QAbstractButton::click);
        }
    }
}

QToolButton *SpeedBar::addItem(const QString &objectName, const QString &hint,
                               const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(caption.isEmpty() ? hint : caption);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addWidget(button);
    // The buttons take no focus, so a business window reaches them by Alt and
    // their place on the bar (Alt+1 the first), only while that window has the
    // focus. The main window's buttons repeat its menu items and their keys.
    QWidget *window = parentWidget();
    const int place = ++m_items;
    if (window && !qobject_cast<QMainWindow *>(window) && place <= 9) {
        auto *key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + place % 10)), window);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, button, &QToolButton::click);
    }
    return button;
}
