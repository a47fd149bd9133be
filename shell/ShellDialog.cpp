/*
 * Supplies the shell's small modal forms. A subclass builds its fields and hands them to setRows,
 * which stacks them above the OK and Cancel buttons. The subclass also implements check, which the
 * OK button runs under guard so that its failures become messages. The first show made by the
 * program puts the focus on the first field that can take it.
 */
#include "ShellDialog.h"
#include "DBControls.h"
#include "EnterMovesOn.h"
#include "Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

void centreOnScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen *screen = owner->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // Uses the screen's whole geometry, not its available area, so panels and taskbars count as
    // part of the screen.
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}

ShellDialog::ShellDialog(QWidget *parent, const QString &objectName, const QString &caption,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags),
      BitBtn1(new QPushButton(QStringLiteral("确定"))),
      BitBtn2(new QPushButton(QStringLiteral("取消")))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Auto-default is off, so QDialog never presses a button by itself on Enter from a field;
    // installEnterMovesOn and enterPresses handle Enter instead.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { check(); }, this); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ShellDialog::setRows(const QList<QPair<QString, QWidget *>> &rows)
{
    auto *form = new QFormLayout;
    for (const auto &row : rows) {
        if (row.first.isEmpty())
            form->addRow(row.second);
        else
            form->addRow(row.first, row.second);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    // Setting this layout on the dialog makes the dialog the parent of the buttons, which the
    // constructor made without one.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    installEnterMovesOn(this);
    // As in any login box, Enter in the last field is the OK.
    if (auto *last = qobject_cast<QLineEdit *>(rows.isEmpty() ? nullptr : rows.last().second))
        enterPresses(last, BitBtn1);
}

void ShellDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show asked for by the program counts. A spontaneous show from the window system, such
    // as restoring a minimized window, leaves the focus as it was.
    if (event->spontaneous())
        return;
    // The window system hands a dialog's first field the focus as a window
    // activating, which selects nothing.
    QWidget *first = focusWidget();
    // With nothing focused yet, walks the focus chain from the dialog until it comes back round.
    // It takes the first visible, enabled widget that accepts Tab.
    for (QWidget *w = nextInFocusChain(); !first && w != this; w = w->nextInFocusChain())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            first = w;
    if (first)
        giveFocus(first);
}
