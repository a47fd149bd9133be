// Services and presents of a sold car, driven through the real window.
#include "Db.h"
#include "Drive.h"
#include "SaleFixture.h"
#include "Uoutaddcost.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>

using namespace SaleFixture;

namespace {

// The window with a stand-in picker that chooses the given car.
Tfoutaddcost *costWindow(const QString &serial)
{
    auto *w = new Tfoutaddcost;
    // The lambda keeps its own copy of the serial, so it outlives the caller's string. It ignores
    // the widget it is handed and answers every pick with that one car, never with an empty
    // optional.
    w->chooseCar = [serial](QWidget *) { return std::optional<QString>(serial); };
    return w;
}

void chooseCar(Tfoutaddcost *w)
{
    // The check always expects CAR1, whatever serial costWindow was given, so every test here
    // picks CAR1. A failing QVERIFY or QCOMPARE returns only from this helper, and the calling
    // test goes on.
    QVERIFY(Drive::press(w, "SpeedItem5"));
    QCOMPARE(w->DBEdit1->text(), QString("CAR1"));
}

void key(DBGrid *grid, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    // Focus comes first so the key reaches the grid the way a user's key would. k is an int, so
    // Qt::Key values and plain key codes both pass.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key(k), m);
}

void selectCell(DBGrid *grid, const QString &field)
{
    // The row is the data set's current record, so only the column moves. A field the grid does
    // not show gives column -1, and with it an invalid index.
    grid->setCurrentIndex(grid->model()->index(grid->dataSet()->recNo(), Drive::column(grid, field)));
}

// Fills the current row's name and amount by typing into its cells.
void fillRow(DBGrid *grid, const QString &name, const QString &cost)
{
    // The name goes before the amount, and typeCell commits each cell with Enter. Typing the first
    // character of the name is what draws the row's number when it has none yet.
    selectCell(grid, "subjectname");
    QVERIFY(Drive::typeCell(grid, name));
    selectCell(grid, "cost");
    QVERIFY(Drive::typeCell(grid, cost));
}

bool editingButtons(Tfoutaddcost *w)
{
    // SpeedItem2 saves and SpeedItem3 cancels in the tests below. While changes are pending, both
    // are on and SpeedItem4 and SpeedItem5 are off.
    return w->SpeedItem2->isEnabled() && w->SpeedItem3->isEnabled() && !w->SpeedItem4->isEnabled()
           && !w->SpeedItem5->isEnabled();
}

bool browseButtons(Tfoutaddcost *w)
{
    // This is the exact opposite of editingButtons: with nothing pending, only SpeedItem4 and
    // SpeedItem5 can be pressed. SpeedItem5 is the button chooseCar presses.
    return !w->SpeedItem2->isEnabled() && !w->SpeedItem3->isEnabled() && w->SpeedItem4->isEnabled()
           && w->SpeedItem5->isEnabled();
}

QStringList recycled(const QString &type)
{
    QStringList serials;
    // The given-back numbers of one kind are returned as the table holds them. For example, "2"
    // stands for VS2024050002, not the whole number.
    QSqlQuery q = Db::exec("SELECT recycle FROM recycle WHERE type=:t ORDER BY recycle", {{":t", type}});
    while (q.next())
        serials << q.value(0).toString();
    return serials;
}

} // namespace

class TestOutaddcost : public QObject {
    Q_OBJECT

private slots:
    void rowsNumberedWhenTypedAndSavedTogether();
    void pickListsHoldTheirSubjectType();
    void cancelGivesBackOnlyNewNumbers();
    void closeWithPendingRowsAsks_data();
    void closeWithPendingRowsAsks();
    void badAmountIsRefused();
    void failedSaveStoresNothingAndKeepsRows();
    void choosingACarFocusesTheServicesOnTheirName();
};

void TestOutaddcost::rowsNumberedWhenTypedAndSavedTogether()
{
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    // Label9 shows the operator name that seed logs in.
    QCOMPARE(w->windowTitle(), QString("销售附加业务管理"));
    QCOMPARE(w->Label9->text(), QString("管理员"));
    QVERIFY(browseButtons(w.w));
    chooseCar(w.w);
    QCOMPARE(w->PageControl1->currentIndex(), 0);

    // Insert starts a row with the car; its number comes with the first key typed into it.
    key(w->DBGrid1, Qt::Key_Insert);
    // Insert puts the data set in insert mode with the chosen car already filled in but no number
    // yet.
    QCOMPARE(w->tb_service->state(), DataSet::Insert);
    QVERIFY(w->tb_service->value("serviceid").isNull());
    QCOMPARE(w->tb_service->value("carserial_no").toString(), QString("CAR1"));
    QVERIFY(editingButtons(w.w));
    selectCell(w->DBGrid1, "subjectname");
    Drive::typeText(w->DBGrid1, "保");
    // The first character typed draws VS2024050001 and moves the counter cservice_s in XTDH from 0
    // to 1. Typing the rest of the row keeps that same number.
    QCOMPARE(w->tb_service->value("serviceid").toString(), QString("VS2024050001"));
    fillRow(w->DBGrid1, "保养", "300.5");
    QCOMPARE(w->tb_service->value("serviceid").toString(), QString("VS2024050001"));
    // Down on the last row posts it and starts the next; that one, left bare, draws no number.
    key(w->DBGrid1, Qt::Key_Down);
    // The second row exists only in the window. It has no number, and the table is still empty
    // because nothing is stored before a save.
    QCOMPARE(w->tb_service->recordCount(), 2);
    QVERIFY(w->tb_service->value("serviceid").isNull());
    QCOMPARE(db.count("servicecost"), 0); // waiting in the window

    w->PageControl1->setCurrentIndex(1);
    key(w->DBGrid4, Qt::Key_Insert);
    QVERIFY(w->tb_present->value("presentid").isNull());
    fillRow(w->DBGrid4, "脚垫", "80");
    // Presents are numbered in their own series, so the first present is ZS2024050001 even though
    // a service already took the first service number.
    QCOMPARE(w->tb_present->value("presentid").toString(), QString("ZS2024050001"));
    QVERIFY(editingButtons(w.w));

    // The bare service row is not stored.
    QVERIFY(Drive::press(w.w, "SpeedItem2"));
    QVERIFY(browseButtons(w.w));
    QCOMPARE(db.count("servicecost", "carserial_no='CAR1'"), 1);
    QCOMPARE(db.scalar("SELECT cost FROM servicecost WHERE serviceid='VS2024050001'").toDouble(), 300.5);
    QCOMPARE(db.scalar("SELECT subjectname FROM servicecost WHERE serviceid='VS2024050001'").toString(),
             QString("保养"));
    QCOMPARE(db.scalar("SELECT cservice_s FROM XTDH").toInt(), 1);
    QCOMPARE(db.scalar("SELECT cost FROM presentcost WHERE presentid='ZS2024050001'").toDouble(), 80.0);
    QCOMPARE(db.scalar("SELECT carserial_no FROM presentcost").toString(), QString("CAR1"));
    // A present saved here belongs to the car only; no stock-out number is filled in.
    QVERIFY(db.scalar("SELECT carout_no FROM presentcost").isNull());
    QCOMPARE(db.count("recycle"), 0);
    QVERIFY(db.messages.messages.isEmpty());

    // Stored rows: closing asks nothing.
    QVERIFY(w->close());
    QVERIFY(db.messages.messages.isEmpty());
}

void TestOutaddcost::pickListsHoldTheirSubjectType()
{
    TestDb db;
    seed(db);
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    auto picks = [](DBGrid *g) { return g->columns().at(Drive::column(g, "subjectname")).pickList; };
    QCOMPARE(picks(w->DBGrid1), QStringList({"保养", "上牌"}));
    QCOMPARE(picks(w->DBGrid4), QStringList({"脚垫"}));
    // No car chosen: nothing can be added.
    key(w->DBGrid1, Qt::Key_Insert);
    // With no car chosen, the services data set is not even open. Insert adds nothing and draws no
    // number, so cservice_s stays 0.
    QVERIFY(!w->tb_service->isActive());
    QCOMPARE(db.scalar("SELECT cservice_s FROM XTDH").toInt(), 0);
}

void TestOutaddcost::cancelGivesBackOnlyNewNumbers()
{
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    // The stored row and a counter of 1 that matches it, so the two new rows below draw
    // VS2024050002 and VS2024050003.
    db.insert("servicecost", {{"serviceid", "VS2024050001"}, {"carserial_no", "CAR1"},
                              {"subjectname", "保养"}, {"cost", 100}});
    db.exec("UPDATE XTDH SET cservice_s=1");
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    chooseCar(w.w);
    QCOMPARE(w->tb_service->recordCount(), 1);

    // A stored row changed, then two new rows, the second dropped again.
    selectCell(w->DBGrid1, "cost");
    QVERIFY(Drive::typeCell(w->DBGrid1, "150"));
    QVERIFY(editingButtons(w.w));
    key(w->DBGrid1, Qt::Key_Insert);
    fillRow(w->DBGrid1, "上牌", "20");
    key(w->DBGrid1, Qt::Key_Down);
    fillRow(w->DBGrid1, "保养", "30");
    QCOMPARE(w->tb_service->value("serviceid").toString(), QString("VS2024050003"));
    // Cancelling the current insert drops the row from the window, but its number 3 has already
    // been drawn. The cancel button below must give that number back as well.
    w->tb_service->cancel();

    // SpeedItem3 undoes every pending change. The edited amount returns to 100 in the window and
    // is still 100 in the table.
    QVERIFY(Drive::press(w.w, "SpeedItem3"));
    QVERIFY(browseButtons(w.w));
    // The stored row keeps its number and its amount; both new numbers are back.
    QCOMPARE(db.count("servicecost"), 1);
    QCOMPARE(db.scalar("SELECT cost FROM servicecost").toDouble(), 100.0);
    QCOMPARE(w->tb_service->value("cost").toDouble(), 100.0);
    // Numbers are given back without their prefix and date part, one row for each number drawn and
    // not stored.
    QCOMPARE(recycled("vs"), QStringList({"2", "3"}));

    // The next new row takes the smallest number given back.
    key(w->DBGrid1, Qt::Key_Insert);
    fillRow(w->DBGrid1, "上牌", "20");
    // A new row reuses the smallest given-back number, 2, instead of drawing 4.
    QCOMPARE(w->tb_service->value("serviceid").toString(), QString("VS2024050002"));
    QVERIFY(Drive::press(w.w, "SpeedItem3"));
    // Cancelling again returns 2 to the list, which ends up holding 2 and 3 once each, with no
    // duplicate.
    QCOMPARE(recycled("vs"), QStringList({"2", "3"}));
}

void TestOutaddcost::closeWithPendingRowsAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("givenBack");
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << 1 << QStringList();
    // No throws away the pending present and gives its number 1 back. Cancel leaves the number
    // drawn and the row in the window.
    QTest::newRow("no discards") << int(QMessageBox::No) << true << 0 << QStringList({"1"});
    QTest::newRow("cancel keeps") << int(QMessageBox::Cancel) << false << 0 << QStringList();
}

void TestOutaddcost::closeWithPendingRowsAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, stored);
    QFETCH(QStringList, givenBack);
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    chooseCar(w.w);
    w->PageControl1->setCurrentIndex(1);
    key(w->DBGrid4, Qt::Key_Insert);
    fillRow(w->DBGrid4, "脚垫", "80");
    // Posted into the window's changes: still pending.
    w->tb_present->post();
    QVERIFY(editingButtons(w.w));

    // The next question is answered with this button. The question's default button must be
    // Cancel.
    db.messages.answer(QMessageBox::StandardButton(answer));
    QCOMPARE(w->close(), closes);
    QCOMPARE(db.messages.texts(), QStringList({"数据已修改，是否保存?"}));
    QCOMPARE(db.messages.messages.first().defaultButton, QMessageBox::Cancel);
    QCOMPARE(db.count("presentcost"), stored);
    QCOMPARE(recycled("zs"), givenBack);
    // Closing hands the window over to deferred deletion. Flushing it lets the guarded w.w become
    // null exactly when the window really closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(w.w), !closes);
    if (!closes)
        QCOMPARE(w->tb_present->value("cost").toDouble(), 80.0);
}

void TestOutaddcost::badAmountIsRefused()
{
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    chooseCar(w.w);
    key(w->DBGrid1, Qt::Key_Insert);
    // The letter O in place of a zero makes the amount not a number.
    fillRow(w->DBGrid1, "保养", "1O0");
    QVERIFY(Drive::press(w.w, "SpeedItem2"));
    QCOMPARE(db.messages.texts(), QStringList({"金额必须是数字，最多4位小数！"}));
    QCOMPARE(db.count("servicecost"), 0);
    QVERIFY(editingButtons(w.w));
    // After the refusal, the current cell is the amount, so the user can correct it straight away.
    QCOMPARE(Drive::column(w->DBGrid1, "cost"), w->DBGrid1->currentIndex().column());

    selectCell(w->DBGrid1, "cost");
    QVERIFY(Drive::typeCell(w->DBGrid1, "100"));
    QVERIFY(Drive::press(w.w, "SpeedItem2"));
    // Once accepted, the amount is stored as SQLite's real type, not as the typed text.
    QCOMPARE(db.scalar("SELECT typeof(cost) FROM servicecost").toString(), QString("real"));
}

void TestOutaddcost::failedSaveStoresNothingAndKeepsRows()
{
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    // The trigger rejects every present insert with the text "disk full", so the save fails
    // partway, after the services.
    db.exec("CREATE TRIGGER no_presents BEFORE INSERT ON presentcost BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    chooseCar(w.w);
    key(w->DBGrid1, Qt::Key_Insert);
    fillRow(w->DBGrid1, "保养", "100");
    w->PageControl1->setCurrentIndex(1);
    key(w->DBGrid4, Qt::Key_Insert);
    fillRow(w->DBGrid4, "脚垫", "80");

    QVERIFY(Drive::press(w.w, "SpeedItem2"));
    QCOMPARE(db.messages.messages.size(), 1);
    QVERIFY(db.messages.lastText().contains("disk full"));
    // The save is all or nothing: the service row, which would be written before the presents, is
    // not stored either.
    QCOMPARE(db.count("servicecost"), 0);
    QCOMPARE(db.count("presentcost"), 0);
    QVERIFY(editingButtons(w.w));

    // Mended, the same rows are saved.
    db.exec("DROP TRIGGER no_presents");
    // The rows and their numbers stayed in the window, so the same save now stores both of them.
    QVERIFY(Drive::press(w.w, "SpeedItem2"));
    QCOMPARE(db.count("servicecost"), 1);
    QCOMPARE(db.count("presentcost"), 1);
}

// From the presents page too, 选车 shows the services with the focus on the
// first row's fee name, and what is typed there is kept.
void TestOutaddcost::choosingACarFocusesTheServicesOnTheirName()
{
    TestDb db;
    seed(db);
    addCar(db, "CAR1", CarStatus::Sold);
    db.insert("servicecost", {{"serviceid", "VS1"}, {"carserial_no", "CAR1"}, {"subjectname", "洗车"}});
    Shown<Tfoutaddcost> w(costWindow("CAR1"));
    // The window is made active so that key focus and the Alt shortcuts reach it.
    QApplication::setActiveWindow(w.w);
    QTabBar *tabs = w->PageControl1->tabBar();
    // A mouse click on the second tab's centre switches pages the way a user does.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QWidget *focus = QApplication::focusWidget();
    // Alt+1 goes to whatever has focus; when nothing has focus, it goes to the window itself.
    QTest::keyClick(focus ? focus : w.w.data(), Qt::Key_1, Qt::AltModifier); // 选车
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QVERIFY(w->DBGrid1->hasFocus());
    QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
    QCOMPARE(w->DBGrid1->currentIndex().column(), Drive::column(w->DBGrid1, "subjectname"));
    // The first key, sent to the grid, opens the cell's editor. The second key goes to that
    // editor, which now has focus.
    Drive::typeText(w->DBGrid1, "上");
    Drive::typeText(QApplication::focusWidget(), "牌");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier); // 保存
    // Typing over the name kept the stored row's number VS1 and replaced its name.
    QCOMPARE(db.scalar("SELECT serviceid || '/' || subjectname FROM servicecost").toString(),
             QString("VS1/上牌"));
}

QTEST_MAIN(TestOutaddcost)
#include "tst_outaddcost.moc"
