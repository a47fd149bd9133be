// The login dialog and the login through the menu, the logout, and the
// password change.
#include "ShellFixture.h"
#include "DMsales.h"
#include "Modal.h"
#include "TestDb.h"
#include "chngpw.h"
#include "login.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TestLogin : public QObject {
    Q_OBJECT

private slots:
    // Empties TestWindow::closed before every test, so entries left by an earlier test are not
    // seen by the next one.
    void init() { TestWindow::closed.clear(); }
    // A dialog that never came up is not answered in the next test.
    void cleanup() { qDeleteAll(qApp->findChildren<QTimer *>("modalPoll")); }

    // Login, logout
    void loginCheck_data();
    void loginCheck();
    void keyboardOnlyLogin_data();
    void keyboardOnlyLogin();
    void typingReplacesWhatTheFocusIsGiven_data();
    void typingReplacesWhatTheFocusIsGiven();
    void loginThroughMenu();
    void loginFailureOfDatabase();
    void personnelUnreadableAtStartUp();
    void logout();

    // Password change
    void passwordChange_data();
    void passwordChange();
};

// Each row gives the code and password to type, the one warning expected (an empty string means no
// message at all), the object name of the field that should hold the focus after a refusal, and
// whether the dialog accepts.
void TestLogin::loginCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("focus");   // the field that has the focus after a refusal
    QTest::addColumn<bool>("accepted");
    // The stored password of p01 is "Pass 1".
    QTest::newRow("code and password trimmed") << "  p01 " << " Pass 1  " << "" << "" << true;
    QTest::newRow("code without regard to case") << "P01" << "Pass 1" << "" << "" << true;
    // The password is compared with its case: "pass 1" against the stored "Pass 1" is refused, and
    // the focus goes back to Edit2. The code, in the row above, is matched without regard to case.
    QTest::newRow("password case") << "p01" << "pass 1" << "密码错误" << "Edit2" << false;
    QTest::newRow("wrong password") << "p01" << "Pass" << "密码错误" << "Edit2" << false;
    QTest::newRow("wrong code") << "p02" << "Pass 1" << "用户名错误，请重输用户名" << "Edit1"
                                << false;
    // A quote inside the code gets the same unknown-code warning as "p02", with the focus on
    // Edit1.
    QTest::newRow("quote in code") << "p'01" << "" << "用户名错误，请重输用户名" << "Edit1" << false;
    // A code of blanks trims to empty, so the click neither accepts nor warns. The focus column is
    // empty, so the focus is not checked for this row.
    QTest::newRow("empty code does nothing") << "   " << "Pass 1" << "" << "" << false;
}

void TestLogin::loginCheck()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, accepted);
    // Each test builds its own TestDb. Its messages collect the message boxes raised by the code
    // under test, and the checks below read them back.
    TestDb db;
    db.insert("crights", {{"personnelid", "p01"}, {"password", "Pass 1"}});
    Tflogin d;
    d.show();
    typeInto(d.Edit1, code);
    typeInto(d.Edit2, password);
    // The dialog was only show()n, not exec()ed, so the click returns at once, and result() and
    // isVisible() already tell whether the dialog accepted or was left open.
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    QCOMPARE(d.isVisible(), !accepted);
    QCOMPARE(db.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Warning);
        QCOMPARE(db.messages.messages.first().title, QStringLiteral("提示"));
        QCOMPARE(d.focusWidget()->objectName(), focus);
    }
    if (accepted)
        QCOMPARE(d.code(), QStringLiteral("%1").arg(code.trimmed()));
    // The 10-character limit on Edit1 is checked on every row, whatever the outcome.
    QCOMPARE(d.Edit1->maxLength(), 10);
}

void TestLogin::keyboardOnlyLogin_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("after"); // the keys after the password: "\n" Enter, "\t" Tab
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("Enter in 口令 logs in") << "Pass1" << QStringList{"\n"} << int(QDialog::Accepted) << "";
    // A result of -1 means finished was never emitted, so the dialog must still be open after the
    // refused password.
    QTest::newRow("a wrong password stays") << "pass1" << QStringList{"\n"} << -1 << "密码错误";
    // From Edit2, one Tab reaches 确定 and two reach 取消, so the Enter that follows presses whichever
    // button holds the focus.
    QTest::newRow("Enter on 确定 logs in") << "Pass1" << QStringList{"\t", "\n"} << int(QDialog::Accepted)
                                          << "";
    QTest::newRow("Enter on 取消 cancels") << "Pass1" << QStringList{"\t", "\t", "\n"}
                                          << int(QDialog::Rejected) << "";
}

void TestLogin::keyboardOnlyLogin()
{
    QFETCH(QString, password);
    QFETCH(QStringList, after);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestDb db;
    db.insert("crights", {{"personnelid", "p01"}, {"password", "Pass1"}});
    Tflogin d;
    // This stays -1 unless the dialog emits finished, which carries its result code.
    int finished = -1;
    connect(&d, &QDialog::finished, &d, [&](int r) { finished = r; });
    d.show();
    // The keys are sent to QApplication::focusWidget(), so the dialog must be the active window
    // first; otherwise they could go to no widget or to the wrong one.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Edit1->setFocus();
    // Selecting Edit1's text makes "p01" replace whatever the field opened with instead of being
    // appended to it.
    d.Edit1->selectAll();
    // Code, Enter, password and what follows: all typed where the focus is.
    auto keys = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    keys("p01");
    enter();
    QCOMPARE(QApplication::focusWidget(), d.Edit2);
    QCOMPARE(finished, -1); // Enter in the code moves on
    keys(password);
    for (const QString &k : after) {
        if (k == "\t")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            enter();
    }
    QCOMPARE(finished, result);
    // The dialog is visible exactly when it has not finished.
    QCOMPARE(d.isVisible(), result < 0);
    QCOMPARE(db.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // After a wrong password, the focus returns to the password field.
    if (result < 0)
        QCOMPARE(QApplication::focusWidget(), d.Edit2);
}

namespace {
// Each step typed where the focus is; "\n" is Enter.
void typeSteps(const QStringList &steps)
{
    // Each step is either a piece of text, typed as key clicks, or "\n", sent as Return. Both go
    // to whichever widget holds the focus at that moment.
    for (const QString &step : steps) {
        if (step == "\n")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), step);
    }
}
} // namespace

void TestLogin::typingReplacesWhatTheFocusIsGiven_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("result"); // the login's code, or the password stored
    // The stored password of p01 is "Pass1", admin's "Old1".
    QTest::newRow("login, the code preset") << "login" << QStringList{"admin", "\n", "Old1", "\n"}
                                            << QStringList{} << "admin";
    // Trace: "x" Enter moves to Edit2, and "Pass1" Enter is refused with 用户名错误. The focus then
    // returns to Edit1 with "x" selected, so "p01" replaces it. Enter moves to Edit2, where
    // "Pass1" is still there, and the last Enter accepts.
    QTest::newRow("login, after 用户名错误")
        << "login" << QStringList{"x", "\n", "Pass1", "\n", "p01", "\n", "\n"}
        << QStringList{"用户名错误，请重输用户名"} << "p01";
    QTest::newRow("login, after 密码错误")
        << "login" << QStringList{"p01", "\n", "Pass", "\n", "Pass1", "\n"} << QStringList{"密码错误"}
        << "p01";
    // Trace: "Old" with New2/New2 is refused, and Edit1 gets the focus back with "Old" selected.
    // "Old1" replaces it. Two Enters pass over the kept new and confirmation fields, and the third
    // submits, giving two messages.
    QTest::newRow("password change, after 旧口令错误")
        << "password" << QStringList{"Old", "\n", "New2", "\n", "New2", "\n", "Old1", "\n", "\n", "\n"}
        << QStringList{"旧口令错误。", "口令更改成功。"} << "New2";
    // A wrong confirmation puts the focus on Edit3 with "New3" selected. "New2" replaces it, and
    // one Enter submits.
    QTest::newRow("password change, after 确认新口令错误")
        << "password" << QStringList{"Old1", "\n", "New2", "\n", "New3", "\n", "New2", "\n"}
        << QStringList{"确认新口令错误。", "口令更改成功。"} << "New2";
}

// The field a dialog opens with, and the one a refusal gives the focus back
// to, has its text selected: what is typed then replaces it.
void TestLogin::typingReplacesWhatTheFocusIsGiven()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QString, result);
    TestDb db;
    db.insert("crights", {{"personnelid", "p01"}, {"password", "Pass1"}});
    db.exec("UPDATE crights SET password = 'Old1' WHERE personnelid = 'admin'");
    // After the direct UPDATE, tright is refreshed so that it holds 'Old1' when the dialogs check
    // the password.
    db.dm->tright->refresh();
    if (dialog == "login") {
        Tflogin d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        typeSteps(steps);
        QCOMPARE(db.messages.texts(), messages);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.code(), result);
        return;
    }
    Tfrmmain frame;
    startAndLogin(frame, "admin", "Old1");
    // The handler is registered before the click, because clicking SpeedItem13 opens Tfchngpw
    // modally and does not return until that dialog is closed.
    whenModal<Tfchngpw>([&](Tfchngpw *d) {
        QVERIFY(QTest::qWaitForWindowActive(d));
        typeSteps(steps);
    });
    frame.SpeedItem13->click();
    QCOMPARE(db.messages.texts(), messages);
    // The result is read back from the table itself, not from the dialog.
    QCOMPARE(db.scalar("SELECT password FROM crights WHERE personnelid = 'admin'").toString(), result);
}

void TestLogin::loginThroughMenu()
{
    TestDb db;
    Tfrmmain frame;
    startAndLogin(frame);
    QVERIFY(item(frame, "syslogout")->isEnabled());

    // A person registered after the start logs in with their own rights.
    db.insert("cpersonnel", {{"personnelid", "p07"}, {"Name", "李四"}});
    db.insert("crights", {{"personnelid", "p07"}, {"password", "x"},
                          {"rights", "01" + QString(38, '0')}});
    // The answer is queued before the login is triggered, because the login dialog blocks until it
    // is answered.
    answerLogin("p07", "x");
    item(frame, "syslogin")->trigger();
    QCOMPARE(enabledPositions(frame), QList<int>{2});
    QCOMPARE(db.dm->operatorName(), QStringLiteral("李四"));

    // A refused or cancelled login, or a user without a personnel row,
    // leaves the previous user logged in.
    answerLogin("p07", "wrong");
    item(frame, "syslogin")->trigger();
    // ghost has a crights row but no cpersonnel row, so its login must not replace p07.
    db.insert("crights", {{"personnelid", "ghost"}, {"password", ""}, {"rights", QString(40, '1')}});
    answerLogin("ghost", "");
    frame.SpeedItem1->click();
    QCOMPARE(enabledPositions(frame), QList<int>{2});
    QCOMPARE(db.dm->operatorName(), QStringLiteral("李四"));
    // chgpass stays enabled for p07.
    QVERIFY(item(frame, "chgpass")->isEnabled());
}

void TestLogin::loginFailureOfDatabase()
{
    TestDb db(false);
    {
        // The file is written and closed inside its own scope, and only then does the data module
        // open it. Its 4096 'x' bytes cannot be read as a database.
        QFile f(db.path("huoyun.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    db.startDataModule();
    Tfrmmain frame;
    QString shown;
    bool stayedOpen = false;
    // An empty password is submitted so the database gets queried. The dialog's visibility and the
    // last message are recorded, and BitBtn2 then closes the dialog so that sysloginClick returns.
    whenModal<Tflogin>([&](Tflogin *d) {
        typeInto(d->Edit2, "");
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        stayedOpen = d->isVisible();
        shown = db.messages.lastText();
        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    frame.sysloginClick();
    QVERIFY(stayedOpen);
    // Exactly one message is raised, an error carrying the database's own text, and nobody is left
    // logged in.
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Error);
    QVERIFY2(shown.contains("not a database"), qPrintable(shown));
    QCOMPARE(db.dm->operatorName(), QString());
}

void TestLogin::personnelUnreadableAtStartUp()
{
    // The password check passes, but the personnel list cannot be read: the
    // database's message, and the program goes on with nobody logged in.
    TestDb db;
    // Dropping cpersonnel lets the crights password check pass while the personnel read fails.
    db.exec("DROP TABLE cpersonnel");
    Tfrmmain frame;
    startAndLogin(frame, "admin", "", false);
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Error);
    QVERIFY2(db.messages.lastText().contains("cpersonnel"), qPrintable(db.messages.lastText()));
    QVERIFY(frame.isVisible());
    // With nobody logged in, no position is enabled, logout is disabled and login stays available.
    QCOMPARE(enabledPositions(frame), QList<int>{});
    QVERIFY(!item(frame, "syslogout")->isEnabled());
    QVERIFY(item(frame, "syslogin")->isEnabled());
}

void TestLogin::logout()
{
    TestDb db;
    Tfrmmain frame;
    startAndLogin(frame);
    // A QPointer becomes null once its window is deleted, which is how the checks below tell
    // whether each window has closed.
    QPointer<ChildForm> a, b;
    frame.openChild<TestWindow>(a);
    // Window b refuses to close for as long as refuse is true.
    frame.openChild<TestWindow>(b)->refuse = true;

    // Cancel: nothing changes.
    db.messages.answer(QMessageBox::Cancel);
    frame.SpeedItem2->click();
    QCOMPARE(db.messages.lastText(), QStringLiteral("确实注销?"));
    QCOMPARE(db.messages.messages.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(a && b);
    QCOMPARE(enabledPositions(frame), range(1, 35));

    // A window that stays open keeps the user logged in.
    db.messages.answer(QMessageBox::Ok);
    // The logout is confirmed, but b refuses to close, so the user stays logged in with the same
    // positions enabled.
    item(frame, "syslogout")->trigger();
    QVERIFY(b);
    QCOMPARE(enabledPositions(frame), range(1, 35));

    static_cast<TestWindow *>(b.data())->refuse = false;
    db.messages.answer(QMessageBox::Ok);
    item(frame, "syslogout")->trigger();
    // QTRY_VERIFY keeps processing events until the condition holds or times out, since the
    // windows may only be deleted after events are handled.
    QTRY_VERIFY(!a && !b);
    QTRY_VERIFY(frame.mdiArea->subWindowList().isEmpty());
    QCOMPARE(enabledPositions(frame), QList<int>{});
    // After logout, every account item and the four toolbar buttons listed are disabled, while the
    // always items and SpeedItem1 and SpeedItem3 stay enabled.
    for (const QString &name : accountItems)
        QVERIFY(!item(frame, name)->isEnabled());
    for (QToolButton *button : {frame.SpeedItem2, frame.SpeedItem13, frame.SpeedItem4,
                                frame.SpeedItem7})
        QVERIFY(!button->isEnabled());
    for (const QString &name : alwaysItems)
        QVERIFY(item(frame, name)->isEnabled());
    QVERIFY(frame.SpeedItem1->isEnabled() && frame.SpeedItem3->isEnabled());
    QCOMPARE(db.dm->operatorName(), QStringLiteral("管理员")); // the row keeps its position

    // Logging in again enables the user's items.
    answerLogin("admin", "");
    // After a fresh login through SpeedItem1, admin's positions are enabled again.
    frame.SpeedItem1->click();
    QCOMPARE(enabledPositions(frame), range(1, 35));
}

// ---------------------------------------------------------------- password change

void TestLogin::passwordChange_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("byEnter"); // each field ended by Enter, the last one's pressing 确定
    // The stored password is "Old1".
    QTest::newRow("changed") << "Old1" << "New2" << "New2" << "口令更改成功。" << "" << "New2" << false;
    QTest::newRow("changed by Enter") << "Old1" << "New2" << "New2" << "口令更改成功。" << "" << "New2"
                                      << true;
    // The old password is compared with its case and untrimmed, so both "old1" and "Old1 " are
    // refused and the focus goes back to Edit1.
    QTest::newRow("old password with case") << "old1" << "New2" << "New2" << "旧口令错误。"
                                            << "Edit1" << "Old1" << false;
    QTest::newRow("old password not trimmed") << "Old1 " << "New2" << "New2" << "旧口令错误。"
                                              << "Edit1" << "Old1" << false;
    QTest::newRow("confirmation differs") << "Old1" << "New2" << "New3" << "确认新口令错误。"
                                          << "Edit3" << "Old1" << false;
    QTest::newRow("confirmation differs, by Enter") << "Old1" << "New2" << "New3" << "确认新口令错误。"
                                                    << "Edit3" << "Old1" << true;
    // The new password is trimmed at both ends before it is stored, and the inner blank is kept: "
    // New 2 " becomes "New 2".
    QTest::newRow("blanks are not stored") << "Old1" << " New 2 " << " New 2 " << "口令更改成功。"
                                           << "" << "New 2" << false;
    // The new field takes only twelve characters, so "XYZ" is dropped, the result equals the
    // twelve-character confirmation, and "abcdefghijkl" is stored.
    QTest::newRow("the longest password") << "Old1" << "abcdefghijklXYZ" << "abcdefghijkl"
                                          << "口令更改成功。" << "" << "abcdefghijkl" << false;
}

void TestLogin::passwordChange()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    QFETCH(bool, byEnter);
    TestDb db;
    db.exec("UPDATE crights SET password = 'Old1' WHERE personnelid = 'admin'");
    db.dm->tright->refresh();
    Tfrmmain frame;
    startAndLogin(frame, "admin", "Old1");

    bool stayedOpen = false;
    QString focused, user;
    QStringList focusAfterEnter;
    whenModal<Tfchngpw>([&](Tfchngpw *d) {
        // Label4 shows the logged-in user's name, and it is checked against 管理员 once the click
        // returns.
        user = d->Label4->text();
        typeInto(d->Edit1, oldPassword);
        if (byEnter) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Each Enter in a field moves the focus on without submitting. The names recorded must
            // be Edit2 and then Edit3.
            for (const QString &text : {newPassword, confirmation}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                focusAfterEnter << QApplication::focusWidget()->objectName();
                QTest::keyClicks(QApplication::focusWidget(), text);
            }
            // No message is raised until the Enter in the confirmation field, which presses 确定.
            QVERIFY(db.messages.messages.isEmpty());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            typeInto(d->Edit2, newPassword);
            typeInto(d->Edit3, confirmation);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        }
        stayedOpen = d->isVisible();
        if (d->focusWidget())
            focused = d->focusWidget()->objectName();
        // A refused change leaves the dialog open, so it is cancelled here, letting the
        // SpeedItem13 click return.
        if (stayedOpen)
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    });
    frame.SpeedItem13->click();
    QCOMPARE(user, QStringLiteral("管理员"));
    if (byEnter)
        QCOMPARE(focusAfterEnter, (QStringList{"Edit2", "Edit3"}));
    QCOMPARE(db.messages.texts(), QStringList{message});
    // A successful change raises an information message; a refusal raises a warning.
    QCOMPARE(db.messages.messages.last().kind,
             focus.isEmpty() ? Msg::Kind::Information : Msg::Kind::Warning);
    QCOMPARE(stayedOpen, !focus.isEmpty());
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
    QCOMPARE(db.scalar("SELECT password FROM crights WHERE personnelid = 'admin'").toString(), stored);

    // What is stored is what the login takes.
    db.messages.clear();
    answerLogin("admin", stored);
    item(frame, "syslogin")->trigger();
    QVERIFY2(db.messages.messages.isEmpty(), qPrintable(db.messages.texts().join(',')));
}

// QTEST_MAIN supplies main() for the test class. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
