/*
 * Helpers that drive widgets the way a user does, finding them by object name. They cover clicks,
 * key presses carrying text, a focus-out, editing a DBGrid cell and the tool bar's overflow menu.
 * A helper that looks a widget up returns false or an empty list when it is missing or disabled,
 * so callers can wrap it in QVERIFY.
 */
#include "Drive.h"
#include "DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

bool Drive::press(QWidget *window, const char *button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    // A disabled button counts as a failed press, so QVERIFY(press(...)) also checks the button's
    // state.
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

void Drive::typeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        // Each character is sent as a Key_unknown press that carries the character as its text. It
        // goes straight to the target, with no focus change and no release, so characters no key
        // maps to still arrive.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &key);
    }
}

void Drive::leave(QWidget *field)
{
    // Only the event is delivered; the focus itself does not move.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

bool Drive::type(QWidget *window, const char *edit, const QString &text)
{
    auto *e = window->findChild<QLineEdit *>(edit);
    if (!e || !e->isEnabled())
        return false;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    typeText(e, text);
    return true;
}

int Drive::column(const DBGrid *grid, const QString &field)
{
    for (int c = 0; c < grid->columns().size(); ++c)
        if (grid->columns().at(c).field == field)
            return c;
    return -1;
}

bool Drive::typeCell(DBGrid *grid, const QString &text)
{
    grid->setFocus();
    grid->edit(grid->currentIndex());
    // The cell's editor: a line edit, or a drop-down of the column's pick list.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == grid || !grid->isAncestorOf(editor))
        return false;
    // Selecting the current text first makes the typed text replace it rather than add to it.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    else if (auto *box = qobject_cast<QComboBox *>(editor))
        box->lineEdit()->selectAll();
    typeText(editor, text);
    // qWaitFor gives up after its default wait and returns false. The QPointer keeps the check
    // valid if the editor is deleted rather than hidden.
    QPointer<QWidget> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate closes its editor from the event loop.
    return QTest::qWaitFor([&] { return !open || !open->isVisible(); });
}

QStringList Drive::more(QToolBar *bar, const QString &choose)
{
    // This is Qt's own object name for the overflow button. The button is hidden while everything
    // fits, and then the helper returns an empty list.
    auto *button = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    if (!button || !button->isVisible() || !button->isEnabled())
        return {};
    // The click below blocks in the menu's own loop. The zero-delay timer runs inside that loop
    // while the menu is open, reads its visible entries and then picks one or closes the menu.
    QStringList entries;
    // The menu runs its own loop until it closes.
    QTimer::singleShot(0, button, [&entries, choose] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *entry : menu->actions()) {
            if (entry->isSeparator() || !entry->isVisible())
                continue;
            entries << entry->text() + (entry->isEnabled() ? QString() : QStringLiteral(" (off)"));
            if (!choose.isEmpty() && entry->text() == choose)
                chosen = entry;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return entries;
}
