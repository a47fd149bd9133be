// The data set on its own: editing and writing, cached mode, master and
// detail, moving, and lists read in pages. Its views are tested in tst_widgets.
#include "DataSet.h"
#include "DataSetFixtures.h"
#include "Db.h"
#include "Errors.h"
#include "Guard.h"
#include "TestDb.h"

#include <QSqlRecord>
#include <QTest>

// Each private slot is run by QTest as one test case, and a slot ending in _data fills a table of
// rows, so the slot with the same name but without that suffix runs once for each row.
class TestDataSet : public QObject {
    Q_OBJECT

private slots:
    void editingWritesTheRow_data();
    void editingWritesTheRow();
    void refusedPostsKeepTheRow();
    void blankNewRowIsNeverStored_data();
    void blankNewRowIsNeverStored();
    void cachedModeAppliesOrRevertsAll();
    void cachedApplyIsWholeOrNothing();
    void postThatCannotReadBackWritesNothing();
    void keyDrawnWhenTheRowIsWritten_data();
    void keyDrawnWhenTheRowIsWritten();
    void savesFollowTheCallersTransaction();
    void detailRowsGoWithTheirMaster_data();
    void detailRowsGoWithTheirMaster();
    void detailRefusalKeepsTheMaster_data();
    void detailRefusalKeepsTheMaster();
    void detailFollowsAMasterThatOpens();
    void committedSaveStands_data();
    void committedSaveStands();
    void refusedMovesEndAWalk();
    // Lists read in pages
    void pagedListReadsEveryRowInOrder_data();
    void pagedListReadsEveryRowInOrder();
    void pagedListFindsCountsAndRefreshes();
    void pagedPostPlacesItsOwnRow();
};

// ---------------------------------------------------------------- editing and writing

void TestDataSet::editingWritesTheRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    // Both rows run the same steps on the field given, which is typed, compared and used to find
    // the row again after its value changes.
    QTest::newRow("by key") << "cconttype" << "conttypeid";
    QTest::newRow("by rowid") << "cprovcarmodel" << "carmodel";
}

// Two rows b and c are stored first, so the counts below are 3 after the append and 2 after the
// delete.
void TestDataSet::editingWritesTheRow()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    TestDb db;
    db.insert(table, {{field, "b"}});
    db.insert(table, {{field, "c"}});
    DataSet ds;
    ds.setTableName(table);
    ds.open();
    // The append below starts from the last row.
    ds.last();

    // The unsaved row already counts, so recordCount is 3 before anything is written.
    ds.append();
    QCOMPARE(ds.state(), DataSet::Insert);
    QCOMPARE(ds.recordCount(), 3);
    ds.setValue(field, "a");
    QVERIFY(ds.post());
    QCOMPARE(ds.state(), DataSet::Browse);
    QCOMPARE(db.count(table), 3);
    QCOMPARE(ds.value(field).toString(), QStringLiteral("a"));

    // Editing changes only this row, also its key.
    ds.setValue(field, "x");
    QCOMPARE(ds.state(), DataSet::Edit);
    QVERIFY(ds.post());
    // The sorted values b,c,x show that only the appended row changed from a to x.
    QCOMPARE(db.scalar("SELECT group_concat(" + field + ") FROM (SELECT " + field + " FROM " + table
                       + " ORDER BY 1)").toString(),
             QStringLiteral("b,c,x"));

    // The row stays found by its key after a refresh; delete removes just it.
    ds.refresh();
    QCOMPARE(ds.value(field).toString(), QStringLiteral("x"));
    ds.first();
    ds.deleteRecord();
    // The two remaining one-letter values joined by a comma, such as c,x, give a length of 3, so
    // exactly one row went.
    QCOMPARE(db.scalar("SELECT group_concat(" + field + ") FROM " + table).toString().size(), 3);
    QCOMPARE(db.count(table, field + " = 'b'"), 0);

    // Cancel returns to the row the append started from.
    ds.first();
    ds.append();
    ds.cancel();
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.recNo(), 0);
}

void TestDataSet::refusedPostsKeepTheRow()
{
    TestDb db;
    db.insert("model", {{"code", "M1"}});
    DataSet ds;
    ds.setTableName("model");
    ds.setIndexName("code");
    bool allow = false;
    int hookCalls = 0;
    // The hook counts its calls and refuses while allow is false, so a refused post can be told
    // apart from a post that was never tried.
    ds.beforePost = [&] {
        ++hookCalls;
        return allow;
    };
    ds.open();

    // A hook that refuses keeps the row in insert, also when moving away.
    ds.append();
    ds.setValue("model", "捷达");
    // The first post calls the hook, which refuses: hookCalls becomes 1.
    QVERIFY(!ds.post());
    // Moving tries the post again, which makes hookCalls 2; being refused, it leaves the new row
    // current at recNo 1, after M1.
    ds.first();
    QCOMPARE(ds.state(), DataSet::Insert);
    QCOMPARE(ds.recNo(), 1);
    QCOMPARE(hookCalls, 2);
    QCOMPARE(db.count("model"), 1);

    // The database's refusal (the same code in other case) throws and keeps
    // the input; with no window showing the field, it is named as stored.
    allow = true;
    // With the hook now allowing it, m1 clashes in the database with the stored M1.
    ds.setValue("code", "m1");
    // The test counts a false from guard as the call having thrown.
    QVERIFY(!guard([&] { ds.post(); }));
    QCOMPARE(db.messages.lastText(), QStringLiteral("code已存在，不能重复!"));
    QCOMPARE(ds.state(), DataSet::Insert);
    QCOMPARE(ds.value("model").toString(), QStringLiteral("捷达"));
    // Moving with a good code posts the row implicitly, so the count becomes 2 and the state
    // Browse.
    ds.setValue("code", "m2");
    ds.first();
    QCOMPARE(db.count("model"), 2);
    QCOMPARE(ds.state(), DataSet::Browse);

    // An untouched new row is dropped on moving, without the hook.
    hookCalls = 0;
    // Nothing is typed into this row, so moving drops it and the hook stays at 0.
    ds.append();
    ds.first();
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(hookCalls, 0);

    // A query is not edited; edit on an empty table starts a row.
    DataSet query;
    query.setSql("SELECT * FROM model");
    query.open();
    // A data set opened from SQL has no table to write to, so edit must throw.
    QVERIFY(!guard([&] { query.edit(); }));
    DataSet empty;
    empty.setTableName("bgsxx");
    empty.open();
    // Edit on a table with no rows behaves as an append.
    empty.edit();
    QCOMPARE(empty.state(), DataSet::Insert);
}

void TestDataSet::blankNewRowIsNeverStored_data()
{
    // The typed value goes into carmodel: a dash types nothing, and the other two words are the
    // cases handled in the test body.
    QTest::addColumn<QString>("typed"); // into carmodel; "-" types nothing, "erased" erases what was typed
    QTest::addColumn<QString>("ending"); // post, move, save (cached)
    QTest::addColumn<bool>("blankFields");
    QTest::addColumn<int>("stored");
    // Each ending is tried with nothing typed, with text typed then erased, with spaces only, and
    // with a real model; only the last is stored.
    for (const char *ending : {"post", "move", "save"}) {
        QTest::addRow("nothing typed, %s", ending) << "-" << ending << true << 0;
        QTest::addRow("typed and erased, %s", ending) << "erased" << ending << true << 0;
        QTest::addRow("spaces, %s", ending) << "  " << ending << true << 0;
        QTest::addRow("a model, %s", ending) << "捷达" << ending << true << 1;
    }
    // Held back by the cached mode, a new row is still new when it is taken up again.
    QTest::newRow("typed, posted and erased, save") << "posted and erased" << "save" << true << 0;
    // A data set that is not told which fields make a row keeps every row.
    QTest::newRow("no such fields, typed and erased") << "erased" << "post" << false << 1;
    // Without blank-row fields, the providerid set by afterInsert is enough to keep the row, even
    // though nothing was typed.
    QTest::newRow("no such fields, its master's code set") << "-" << "save" << false << 1;
}

// A new row whose typed fields are all empty is dropped where it would be
// stored; what the master link or a hook filled in does not count. Its hooks
// (a key drawn as it is written) never run.
void TestDataSet::blankNewRowIsNeverStored()
{
    QFETCH(QString, typed);
    QFETCH(QString, ending);
    QFETCH(bool, blankFields);
    QFETCH(int, stored);
    TestDb db;
    db.insert("cprovider", {{"providerid", "p1"}});
    db.insert("cprovcarmodel", {{"providerid", "p1"}, {"carmodel", "桑塔纳"}});
    DataSet master;
    master.setTableName("cprovider");
    master.open();
    DataSet ds;
    ds.setTableName("cprovcarmodel");
    // The master link fills providerid in the new row from the current master row.
    ds.setMaster(&master, "providerid", "providerid");
    // Cached mode is used only for the save ending; post and move write at once.
    ds.setCachedUpdates(ending == "save");
    if (blankFields)
        ds.setBlankRowFields({"carmodel"});
    int written = 0;
    // Counts the writes of new rows, so written must equal the number of rows stored.
    ds.beforeInsertWrite = [&](QSqlRecord &) { ++written; };
    // Fills providerid as a hook would, which must not make the row count as typed.
    ds.afterInsert = [&] { ds.setValue("providerid", "p1"); };
    ds.open();
    ds.append();
    if (typed == "erased") {
        ds.setValue("carmodel", "捷");
        QVERIFY(ds.isModified());
        // Setting the value back to null erases what was typed.
        ds.setValue("carmodel", QVariant());
    } else if (typed == "posted and erased") {
        ds.setValue("carmodel", "捷");
        QVERIFY(ds.post());
        // The post only went into the cache, which still holds the row.
        QVERIFY(ds.updatesPending());
        ds.setValue("carmodel", QVariant());
        QCOMPARE(ds.state(), DataSet::Edit);
    } else if (typed != "-") {
        ds.setValue("carmodel", typed);
    }
    // The row counts as blank only when blank-row fields are set and nothing is to be stored.
    QCOMPARE(ds.isBlankRow(), blankFields && stored == 0);
    // isModified is expected only where typing leads to a stored row: with blank-row fields,
    // erasing or typing only spaces leaves it false, but without them an erased value still counts
    // as a change.
    QCOMPARE(ds.isModified(), typed != "-" && stored == 1);
    if (ending == "post")
        QVERIFY(ds.post());
    else if (ending == "move")
        QVERIFY(ds.setRecNo(0));
    else
        ds.applyUpdates();
    QVERIFY(!ds.isEditing());
    QCOMPARE(ds.recordCount(), 1 + stored);
    QCOMPARE(db.count("cprovcarmodel"), 1 + stored);
    QCOMPARE(written, stored);
    QVERIFY(!ds.updatesPending());
}

void TestDataSet::cachedModeAppliesOrRevertsAll()
{
    TestDb db;
    db.insert("cprovider", {{"providerid", "p1"}});
    db.insert("cprovider", {{"providerid", "p2"}});
    db.insert("cprovcarmodel", {{"providerid", "p1"}, {"carmodel", "桑塔纳"}});
    db.insert("cprovcarmodel", {{"providerid", "p2"}, {"carmodel", "捷达"}});
    DataSet master;
    master.setTableName("cprovider");
    master.setIndexName("PrimaryKey");
    master.open();
    DataSet detail;
    detail.setTableName("cprovcarmodel");
    detail.setMaster(&master, "providerid", "providerid");
    detail.setCachedUpdates(true);
    detail.open();
    // Only p1's row is shown, because the master opens on p1.
    QCOMPARE(detail.recordCount(), 1);

    // One new row, one edited row, another new row, then deleting the first row; all of it is held
    // in the cache.
    auto change = [&] {
        detail.append();
        detail.setValue("carmodel", "富康");
        QVERIFY(detail.post());
        detail.first();
        detail.setValue("carmodel", "桑塔纳2000");
        QVERIFY(detail.post());
        detail.append();
        detail.setValue("carmodel", "奥迪");
        detail.post();
        detail.first();
        detail.deleteRecord();
        QVERIFY(detail.updatesPending());
        // The database still holds only the two original rows, since cached mode wrote nothing.
        QCOMPARE(db.scalar("SELECT group_concat(carmodel) FROM cprovcarmodel").toString(),
                 QStringLiteral("桑塔纳,捷达"));
    };
    change();
    // Cancelling throws away all four changes and brings back the single row 桑塔纳.
    detail.cancelUpdates();
    QVERIFY(!detail.updatesPending());
    QCOMPARE(detail.recordCount(), 1);
    QCOMPARE(detail.value("carmodel").toString(), QStringLiteral("桑塔纳"));

    change();
    // Applying writes the two new rows and the delete of the edited original, leaving 奥迪 and 富康
    // for p1 and p2 untouched.
    detail.applyUpdates();
    QVERIFY(!detail.updatesPending());
    QCOMPARE(db.scalar("SELECT group_concat(carmodel, '/') FROM (SELECT carmodel FROM cprovcarmodel "
                       "WHERE providerid = 'p1' ORDER BY carmodel)").toString(),
             QStringLiteral("奥迪/富康"));
    QCOMPARE(db.count("cprovcarmodel", "providerid = 'p2'"), 1);
    QCOMPARE(detail.recordCount(), 2);
}

void TestDataSet::cachedApplyIsWholeOrNothing()
{
    TestDb db;
    db.insert("model", {{"code", "m1"}});
    DataSet ds;
    ds.setTableName("model");
    ds.setCachedUpdates(true);
    ds.open();
    ds.append();
    // m2 is fine by itself but is written in the same apply as the clash below.
    ds.setValue("code", "m2");
    ds.post();
    ds.append();
    ds.setValue("code", "M1"); // taken: the whole apply fails
    ds.post();
    // Neither m2 nor M1 reaches the database, and both stay pending.
    QVERIFY(!guard([&] { ds.applyUpdates(); }));
    QCOMPARE(db.count("model"), 1);
    QVERIFY(ds.updatesPending());
    // The row that clashed is still current, so its code is replaced and both rows are then
    // applied: 1 + 2 = 3.
    ds.setValue("code", "m3");
    ds.post();
    ds.applyUpdates();
    QCOMPARE(db.count("model"), 3);
}

void TestDataSet::keyDrawnWhenTheRowIsWritten_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("cached") << true;
    QTest::newRow("direct") << false;
}

void TestDataSet::keyDrawnWhenTheRowIsWritten()
{
    QFETCH(bool, cached);
    TestDb db;
    DataSet ds;
    ds.setTableName("addcost");
    ds.setCachedUpdates(cached);
    // Draws addcostid from the number counter only when the row is actually written, not when it
    // is appended or posted into the cache.
    ds.beforeInsertWrite = [](QSqlRecord &row) {
        row.setValue("addcostid", frmDMcarsales->NextDocumentNumber(
                                          "caddcostpre", "caddcost_s", "as", "addcost", "addcostid"));
    };
    ds.open();
    // A failing write takes its numbers back with it.
    db.exec("CREATE TRIGGER refuses BEFORE INSERT ON addcost WHEN NEW.cost < 0 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ds.append();
    ds.setValue("cost", 10.0);
    QVERIFY(ds.post());
    ds.append();
    ds.setValue("cost", -1.0);
    if (cached)
        QVERIFY(!guard([&] { ds.applyUpdates(); }));
    else
        QVERIFY(!guard([&] { ds.post(); }));
    // Cached mode writes both rows in one apply, so the failure keeps both out and the counter
    // stays at 0; direct mode already stored the first row, which took number 1.
    QCOMPARE(db.count("addcost"), cached ? 0 : 1);
    // The counter's stored value shows that the refused write's number was not used up.
    QCOMPARE(db.scalar("SELECT caddcost_s FROM XTDH").toInt(), cached ? 0 : 1);
    ds.setValue("cost", 20.0);
    if (cached)
        ds.applyUpdates();
    else
        QVERIFY(ds.post());
    const QString ym = db.scalar("SELECT YM_S FROM XTDH").toString();
    // The ids are AS, then the YM_S value, then 0001 and 0002 in cost order, so the number that
    // was taken back is drawn again.
    QCOMPARE(db.scalar("SELECT group_concat(addcostid, ' ') FROM (SELECT addcostid FROM addcost ORDER BY cost)")
                     .toString(),
             "AS" + ym + "0001 AS" + ym + "0002");
    QCOMPARE(ds.recordCount(), 2);
    QVERIFY(!ds.value("addcostid").isNull());
}

void TestDataSet::postThatCannotReadBackWritesNothing()
{
    TestDb db;
    // The stored key differs from the typed one: the row cannot be found again.
    db.exec("CREATE TRIGGER renames AFTER INSERT ON model BEGIN "
            "UPDATE model SET code = NEW.code || '!' WHERE code = NEW.code; END");
    DataSet ds;
    ds.setTableName("model");
    ds.open();
    ds.append();
    ds.setValue("code", "m1");
    // The post fails, and its insert is rolled back with it, giving a count of 0.
    QVERIFY(!guard([&] { ds.post(); }));
    QCOMPARE(db.count("model"), 0);
    QCOMPARE(ds.state(), DataSet::Insert);
    QCOMPARE(ds.value("code").toString(), QStringLiteral("m1"));
}

void TestDataSet::savesFollowTheCallersTransaction()
{
    TestDb db;
    DataSet cached;
    cached.setTableName("model");
    cached.setCachedUpdates(true);
    cached.open();
    cached.append();
    cached.setValue("code", "m1");
    QVERIFY(cached.post());
    {
        // The transaction is left without a commit.
        Db::Transaction caller; // undone
        cached.applyUpdates();
    }
    // The apply inside the undone transaction left nothing stored and the cached row still
    // pending.
    QCOMPARE(db.count("model"), 0);
    QVERIFY(cached.updatesPending());
    {
        Db::Transaction caller;
        cached.applyUpdates();
        // Pending rows are cleared only once the caller commits, not when applyUpdates returns.
        QVERIFY(cached.updatesPending());
        caller.commit();
    }
    QCOMPARE(db.count("model"), 1);
    QVERIFY(!cached.updatesPending());

    // A post undone with the caller's work is back in editing as typed.
    DataSet ds;
    ds.setTableName("model");
    ds.setIndexName("code");
    ds.open();
    ds.append();
    ds.setValue("code", "m2");
    {
        Db::Transaction caller;
        QVERIFY(ds.post());
        // Inside the caller's transaction the post looks finished.
        QCOMPARE(ds.state(), DataSet::Browse);
    }
    QCOMPARE(db.count("model"), 1);
    // After the rollback the row is back in Insert with what was typed, as the second of two rows,
    // so posting again stores it.
    QCOMPARE(ds.state(), DataSet::Insert);
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.value("code").toString(), QStringLiteral("m2"));
    QVERIFY(ds.post());
    QCOMPARE(db.count("model"), 2);

    // With the index on code, the first row is m1.
    ds.first();
    ds.setValue("model", "桑塔纳");
    {
        Db::Transaction caller;
        QVERIFY(ds.post());
    }
    // An undone edit returns to Edit, keeps the typed model and leaves the stored model null.
    QCOMPARE(ds.state(), DataSet::Edit);
    QCOMPARE(ds.value("model").toString(), QStringLiteral("桑塔纳"));
    QVERIFY(db.scalar("SELECT model FROM model WHERE code = 'm1'").isNull());
    QVERIFY(ds.post());
    QCOMPARE(db.scalar("SELECT model FROM model WHERE code = 'm1'").toString(), QStringLiteral("桑塔纳"));
}

// ---------------------------------------------------------------- master and detail

void TestDataSet::detailRowsGoWithTheirMaster_data()
{
    QTest::addColumn<bool>("withMaster");
    // Set to make the database refuse the master's delete.
    QTest::addColumn<bool>("failing"); // the database refuses the master's delete
    QTest::addColumn<QString>("left");
    // Only the flag together with a delete that succeeds removes p1's detail row.
    QTest::newRow("go with it") << true << false << "p2:捷达";
    QTest::newRow("stay without the flag") << false << false << "p1:桑塔纳,p2:捷达";
    QTest::newRow("stay when the master stays") << true << true << "p1:桑塔纳,p2:捷达";
}

void TestDataSet::detailRowsGoWithTheirMaster()
{
    QFETCH(bool, withMaster);
    QFETCH(bool, failing);
    QFETCH(QString, left);
    TestDb db;
    ProviderModels d(db);
    if (failing)
        db.exec("CREATE TRIGGER keep BEFORE DELETE ON cprovider BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // Whether deleting a master row also deletes its detail rows.
    d.detail.setDeletedWithMaster(withMaster);
    d.detail.open();
    // The delete throws exactly when the trigger refuses it.
    QCOMPARE(guard([&] { d.master.deleteRecord(); }), !failing);
    QCOMPARE(db.scalar("SELECT group_concat(m, ',') FROM (SELECT providerid || ':' || carmodel AS m "
                       "FROM cprovcarmodel ORDER BY 1)").toString(),
             left);
    QCOMPARE(db.count("cprovider"), failing ? 2 : 1);
    // The detail follows the row now current.
    QCOMPARE(d.detail.value("carmodel").toString(), failing ? QString("桑塔纳") : QString("捷达"));
}

void TestDataSet::detailRefusalKeepsTheMaster_data() { addMasterActions(); }

void TestDataSet::detailRefusalKeepsTheMaster()
{
    QFETCH(QString, action);
    TestDb db;
    // Lets the database refuse only the detail row typed as bad.
    db.exec("CREATE TRIGGER refuses BEFORE INSERT ON cprovcarmodel WHEN NEW.carmodel = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ProviderModels d(db);
    bool allow = false;
    d.detail.beforePost = [&] { return allow; };
    d.detail.open();
    d.detail.append();
    d.detail.setValue("carmodel", "bad");
    // Each master action first has to deal with the detail's pending row, so a refusal there must
    // stop the action.
    auto act = [&] { return guard([&] { masterAction(d.master, action); }); };

    // The master stays on p1 in Browse, the detail keeps its new row bad under p1, and nothing is
    // written.
    auto unchanged = [&] {
        QCOMPARE(d.master.state(), DataSet::Browse);
        QCOMPARE(d.master.recNo(), 0);
        QCOMPARE(d.master.value("providerid").toString(), QStringLiteral("p1"));
        QCOMPARE(d.detail.state(), DataSet::Insert);
        QCOMPARE(d.detail.value("carmodel").toString(), QStringLiteral("bad"));
        QCOMPARE(d.detail.value("providerid").toString(), QStringLiteral("p1"));
        QCOMPARE(db.count("cprovider"), 2);
        QCOMPARE(db.count("cprovcarmodel"), 2);
    };

    // First the detail's check refuses, then the database.
    QVERIFY(act());
    unchanged();
    allow = true;
    // The database's refusal throws, and its message is reported.
    QVERIFY(!act());
    QVERIFY(db.messages.lastText().contains("refused"));
    unchanged();

    // Once the detail's row is fine, the master does what was asked.
    d.detail.setValue("carmodel", "富康");
    QVERIFY(act());
    // p1 now holds its original model and 富康, so the detail row was stored under p1 before the
    // master acted.
    QCOMPARE(db.count("cprovcarmodel", "providerid = 'p1'"), 2);
    QCOMPARE(d.detail.state(), DataSet::Browse);
}

void TestDataSet::detailFollowsAMasterThatOpens()
{
    TestDb db;
    ProviderModels d(db);
    // With the master closed there is no master row, so the detail opens empty.
    d.master.close();
    d.detail.open();
    QVERIFY(d.detail.isEmpty());
    d.master.open();
    // Opening the master reloads the detail for p1.
    QCOMPARE(d.detail.recordCount(), 1);
    QCOMPARE(d.detail.value("carmodel").toString(), QStringLiteral("桑塔纳"));
}

void TestDataSet::committedSaveStands_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reported");
    QTest::newRow("afterPost throws") << "afterPost" << "刷新失败";
    // In the two later rows the failure comes after the database has committed, and only the
    // reported text differs.
    QTest::newRow("read after apply fails") << "apply" << "cprovcarmodel";
    QTest::newRow("read after the caller's commit fails") << "caller" << "cprovider";
}

void TestDataSet::committedSaveStands()
{
    QFETCH(QString, how);
    QFETCH(QString, reported);
    TestDb db;
    ProviderModels d(db);
    d.detail.open();
    // Cached as well, so that in the caller case its pending row is checked together with the
    // master's.
    DataSet other; // saved in the same caller's transaction
    other.setTableName("dq");
    other.setCachedUpdates(true);
    other.open();
    other.append();
    other.setValue("dqdm", "01");

    QString thrown;
    try {
        d.master.setCachedUpdates(how != "afterPost");
        d.master.append();
        d.master.setValue("providerid", "p3");
        if (how == "afterPost") {
            // The post has been written by the time afterPost runs, so the throw comes too late to
            // undo it.
            d.master.afterPost = [] { throw AppError(QStringLiteral("刷新失败")); };
            QVERIFY(d.master.post());
        } else if (how == "apply") {
            QVERIFY(d.master.post());
            // Renaming the detail table makes its reload after the master's apply fail.
            db.exec("ALTER TABLE cprovcarmodel RENAME TO gone");
            d.master.applyUpdates();
        } else {
            QVERIFY(d.master.post());
            Db::Transaction caller;
            d.master.applyUpdates();
            other.applyUpdates();
            // The commit goes through, but the reading back of the master rows that follows it
            // fails.
            db.exec("ALTER TABLE cprovider RENAME TO gone"); // the read after the commit fails
            caller.commit();
        }
    } catch (const AppError &e) {
        thrown = e.message();
    }

    // The save counts as done; what failed after it is reported on its own.
    QCOMPARE(thrown, QString());
    if (how == "caller")
        db.exec("ALTER TABLE gone RENAME TO cprovider");
    QCOMPARE(db.count("cprovider", "providerid = 'p3'"), 1);
    QCOMPARE(d.master.state(), DataSet::Browse);
    QVERIFY(!d.master.updatesPending());
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Error);
    QVERIFY2(db.messages.lastText().contains(reported), qPrintable(db.messages.lastText()));
    if (how == "caller") { // the other data set's save was taken as stored too
        QVERIFY(!other.updatesPending());
        QCOMPARE(db.count("dq"), 1);
    }
}

void TestDataSet::refusedMovesEndAWalk()
{
    TestDb db;
    for (const char *code : {"a", "b", "c"})
        db.insert("model", {{"code", code}});
    DataSet ds;
    ds.setTableName("model");
    ds.setIndexName("code");
    // The hook refuses every post, so each move away from the edited row is refused.
    ds.beforePost = [] { return false; };
    ds.open();
    ds.next();
    // Row b, at recNo 1, is now in Edit.
    ds.setValue("model", "x");

    ds.first();
    // The refused first stays on row 1 and does not set bof.
    QCOMPARE(ds.recNo(), 1);
    QVERIFY(!ds.bof());
    ds.last();
    QVERIFY(!ds.eof());
    int steps = 0;
    // The cap of 10 steps stops the walk if eof is never reached; steps must be 1, so one refused
    // next already ends the walk.
    while (!ds.eof() && steps < 10) {
        ds.next();
        ++steps;
    }
    QCOMPARE(steps, 1);
    // In the same way, one refused prior sets bof, bringing the total to 2 steps, while the row
    // and its Edit state stay.
    while (!ds.bof() && steps < 10) {
        ds.prior();
        ++steps;
    }
    QCOMPARE(steps, 2);
    QCOMPARE(ds.recNo(), 1);
    QCOMPARE(ds.state(), DataSet::Edit);
}

// ---------------------------------------------------------------- paged lists

void TestDataSet::pagedListReadsEveryRowInOrder_data()
{
    QTest::addColumn<QList<int>>("rows");
    QList<int> forward, backward;
    for (int r = 0; r < 1000; ++r) {
        forward << r;
        backward << 999 - r;
    }
    QTest::newRow("down") << forward;
    QTest::newRow("up from the end") << backward;
    // Jumps in both directions and between neighbouring rows, so rows are also read out of
    // sequence.
    QTest::newRow("jumps") << QList<int>{500, 10, 990, 300, 301, 299, 0, 998, 650, 120, 870, 871};
}

void TestDataSet::pagedListReadsEveryRowInOrder()
{
    QFETCH(QList<int>, rows);
    TestDb db;
    fillCustomers(db, 1000);
    // The order in which the database sorts the rows, used to check each row's place.
    const QStringList expected = customersInOrder(db);
    DataSet ds;
    openCustomers(ds);
    QCOMPARE(ds.recordCount(), 1000);
    for (int r : rows)
        QCOMPARE(ds.valueAt(r, "customerid").toString(), expected.at(r));
}

void TestDataSet::pagedListFindsCountsAndRefreshes()
{
    TestDb db;
    fillCustomers(db, 1000);
    const QStringList expected = customersInOrder(db);
    DataSet ds;
    openCustomers(ds);

    ds.last();
    QCOMPARE(ds.recNo(), 999);
    // On the last row eof is already true.
    QVERIFY(ds.eof());
    QCOMPARE(ds.value("customerid").toString(), expected.last());

    // Found by its key before its page was read, also typed in another case.
    ds.first();
    // The search ignores case, and finds a row even before its page has been read.
    QVERIFY(ds.locate("customerid", "C0777")); // a row without a name
    QCOMPARE(ds.recNo(), int(expected.indexOf("c0777")));
    QVERIFY(ds.locate("customerid", "C0778"));
    const int at = int(expected.indexOf("c0778"));
    QCOMPARE(ds.recNo(), at);
    QCOMPARE(ds.value("phone").toString(), QStringLiteral("778"));
    // A failed search leaves the current row where it was.
    QVERIFY(!ds.locate("customerid", "c9999"));
    QCOMPARE(ds.recNo(), at);

    // Count and sums come from the database, over a query as well.
    DataSet query;
    query.setSql("SELECT customerid, custname, CAST(phone AS INTEGER) AS n FROM ccustomer");
    // A query has no table key, so the key field is given explicitly.
    query.setKeyFields({"customerid"});
    query.setIndexFieldNames("custname");
    query.setPageSize(100);
    query.open();
    QCOMPARE(query.recordCount(), 1000);
    const QSqlRecord totals = query.totals({"count(*)", "sum(n)"});
    QCOMPARE(totals.value(0).toInt(), 1000);
    // 499500 is 0+1+…+999, which holds when the 1000 phones cast to the numbers 0 to 999.
    QCOMPARE(totals.value(1).toLongLong(), 499500LL);
    QCOMPARE(query.valueAt(999, "customerid").toString(), expected.last());

    // Another desk saves while the list is open: no statement of the list
    // holds the file between pages. Its rows appear after a refresh, and the
    // current row stays the one it was.
    {
        OtherDesk other;
        // An empty string from exec means the other connection's insert succeeded while the list
        // was open.
        QCOMPARE(other.exec("INSERT INTO ccustomer (customerid, custname) VALUES "
                            "('d1', 'a1'), ('d2', 'a2'), ('d3', 'A3')"),
                 QString());
    }
    // Rows saved elsewhere are not seen until a refresh.
    QCOMPARE(ds.recordCount(), 1000);
    ds.refresh();
    QCOMPARE(ds.recordCount(), 1003);
    QCOMPARE(ds.value("customerid").toString(), QStringLiteral("c0778"));
    // All three new rows sort before c0778, so the row moves from at to at+3 while staying
    // current.
    QCOMPARE(ds.recNo(), at + 3);
    const QStringList now = customersInOrder(db);
    for (int r : {0, int(now.indexOf("d1")), int(now.indexOf("d3")), 1002})
        QCOMPARE(ds.valueAt(r, "customerid").toString(), now.at(r));
}

void TestDataSet::pagedPostPlacesItsOwnRow()
{
    TestDb db;
    fillCustomers(db, 1000);
    DataSet ds;
    openCustomers(ds);
    // The new row is appended while a row in the middle is current.
    ds.setRecNo(500);

    // A new row goes where its name puts it, read back as stored.
    ds.append();
    // Until it is posted, the new row sits at the end, as row 1000 of 1001.
    QCOMPARE(ds.recNo(), 1000);
    QCOMPARE(ds.recordCount(), 1001);
    ds.setValue("customerid", "x1");
    ds.setValue("custname", "n150a");
    QVERIFY(ds.post());
    QStringList expected = customersInOrder(db);
    QCOMPARE(ds.recordCount(), 1001);
    // After the post the row moves to where the database sorts it, and the count stays at 1001.
    QCOMPARE(ds.recNo(), int(expected.indexOf("x1")));
    QCOMPARE(ds.value("customerid").toString(), QStringLiteral("x1"));
    // The first row, the last row and the rows next to the new one all match the database's order.
    for (int r : {0, ds.recNo() - 1, ds.recNo() + 1, 1000})
        QCOMPARE(ds.valueAt(r, "customerid").toString(), expected.at(r));

    // A changed name moves the row too; a delete closes the gap.
    ds.setValue("custname", "n299z");
    QVERIFY(ds.post());
    expected = customersInOrder(db);
    QCOMPARE(ds.recNo(), int(expected.indexOf("x1")));
    // Row 11's id is kept so the delete can be checked to move it up to row 10.
    ds.setRecNo(10);
    const QString next = ds.valueAt(11, "customerid").toString();
    ds.deleteRecord();
    QCOMPARE(ds.recordCount(), 1000);
    QCOMPARE(ds.recNo(), 10);
    QCOMPARE(ds.value("customerid").toString(), next);
    expected = customersInOrder(db);
    for (int r : {9, 10, 500, 999})
        QCOMPARE(ds.valueAt(r, "customerid").toString(), expected.at(r));
}

QTEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
