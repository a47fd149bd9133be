/*
 * Manages the service charges and presents recorded against one sold car, each in its own tab with
 * an editable grid over a cached table filtered to the car picked by 选车. Both tables get the same
 * wiring from setUpTable: inserting needs a shown car, a new row takes the car's serial, its
 * number is drawn once it holds anything and given back if it is emptied, and its amount is
 * checked when posted. Every drawn number is listed in the table's drawn list, so saving,
 * discarding, showing another car and closing can return those no stored row kept. 保存 writes both
 * tables in one transaction, and the buttons follow isPending after every state, row and value
 * change.
 */
#include "Uoutaddcost.h"
#include "GridColumns.h"
#include "DMsales.h"
#include "Db.h"
#include "Format.h"
#include "Guard.h"
#include "Messages.h"
#include "Money.h"
#include "OperatorHeader.h"
#include "SpeedBar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// Shared by the filters, the row values and the cell selection after a refusal.
const QString SerialField = QStringLiteral("carserial_no");
const QString CostField = QStringLiteral("cost");
const QString NameField = QStringLiteral("subjectname");

// Reads the subject names of one subject type in a single query, for a grid's pick list.
QStringList subjects(const QString &type)
{
    return Db::firstColumn(QStringLiteral("select subjectname from subject where subjecttype=:aa"),
                           {{QStringLiteral(":aa"), type}});
}

} // namespace

Tfoutaddcost::Tfoutaddcost(QWidget *parent)
    : ChildForm(parent), tb_carinfor(new DataSet(this)), tb_service(new DataSet(this)),
      tb_present(new DataSet(this)), ds_carinfor(new DataSource(tb_carinfor, this)),
      ds_service(new DataSource(tb_service, this)), ds_present(new DataSource(tb_present, this))
{
    setObjectName(QStringLiteral("foutaddcost"));
    setWindowTitle(QStringLiteral("销售附加业务管理"));
    tb_carinfor->setObjectName(QStringLiteral("tb_carinfor"));
    tb_carinfor->setTableName(QStringLiteral("carinfor"));
    tb_carinfor->setReadOnly(true);
    tb_service->setObjectName(QStringLiteral("tb_service"));
    tb_service->setTableName(QStringLiteral("servicecost"));
    // Rows are ordered by car, then by their own number.
    tb_service->setIndexFieldNames(QStringLiteral("carserial_no;serviceid"));
    tb_present->setObjectName(QStringLiteral("tb_present"));
    tb_present->setTableName(QStringLiteral("presentcost"));
    tb_present->setIndexFieldNames(QStringLiteral("carserial_no;presentid"));
    ds_carinfor->setObjectName(QStringLiteral("ds_carinfor"));
    ds_service->setObjectName(QStringLiteral("ds_service"));
    ds_present->setObjectName(QStringLiteral("ds_present"));

    auto *speedBar = new SpeedBar(this);
    SpeedItem5 = speedBar->addItem(QStringLiteral("SpeedItem5"), QStringLiteral("选车"));
    SpeedItem2 = speedBar->addItem(QStringLiteral("SpeedItem2"), QStringLiteral("保存"));
    SpeedItem3 = speedBar->addItem(QStringLiteral("SpeedItem3"), QStringLiteral("取消"));
    SpeedItem4 = speedBar->addItem(QStringLiteral("SpeedItem4"), QStringLiteral("退出"));

    auto *info = new QGroupBox(QStringLiteral("车辆信息："), this);
    auto *infoGrid = new QGridLayout(info);
    // Builds one read-only caption and edit pair in grid row row, with the caption in column col*2
    // and the edit in col*2+1, and returns the edit for its member pointer.
    auto shown = [&](const char *name, const char *field, int row, int col, const char *label) {
        auto *edit = new DBEdit(info);
        edit->setObjectName(QLatin1String(name));
        edit->setDataSource(ds_carinfor, QLatin1String(field));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        auto *caption = new QLabel(QString::fromUtf8(label), info);
        caption->setBuddy(edit);
        infoGrid->addWidget(caption, row, col * 2);
        infoGrid->addWidget(edit, row, col * 2 + 1);
        return edit;
    };
    DBEdit1 = shown("DBEdit1", "carserial_no", 0, 0, "车系列号：");
    DBEdit2 = shown("DBEdit2", "chassis_no", 0, 1, "底 盘 号：");
    DBEdit3 = shown("DBEdit3", "engine_no", 0, 2, "发动机号：");
    DBEdit5 = shown("DBEdit5", "carmodel", 1, 0, "车    型：");
    DBEdit4 = shown("DBEdit4", "color", 1, 1, "颜    色：");
    DBEdit6 = shown("DBEdit6", "carprice", 1, 2, "入库价格：");
    // The operator name goes in row 2, below the six car fields.
    Label9 = newOperatorName(info, QStringLiteral("Label9"));
    placeOperator(infoGrid, 2, 0, Label9);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each grid becomes a tab in creation order, so the service grid is tab 0, the tab ShowCar
    // brings forward.
    auto grid = [this](const char *name, DataSource *source, const GridColumns &columns,
                       const char *caption) {
        auto *g = new DBGrid(PageControl1);
        g->setObjectName(QLatin1String(name));
        g->setColumns(columns);
        g->setDataSource(source);
        g->setReadOnly(false);
        g->setRowKeys(true);
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        PageControl1->addTab(g, QString::fromUtf8(caption));
        return g;
    };
    // Numbers are read-only in the grid; only number() sets them.
    GridColumn serviceNo = gridColumn("流水号", "serviceid", 110);
    serviceNo.readOnly = true;
    GridColumn presentNo = gridColumn("流水号", "presentid", 110);
    presentNo.readOnly = true;
    DBGrid1 = grid("DBGrid1", ds_service,
                   {serviceNo, gridColumn("费用名称", "subjectname", 160), gridColumn("金额", "cost")},
                   "服务费");
    DBGrid4 = grid("DBGrid4", ds_present,
                   {presentNo, gridColumn("", "carout_no", 80, false),
                    gridColumn("", "carserial_no", 80, false),
                    gridColumn("费用名称", "subjectname", 160), gridColumn("金额", "cost")},
                   "赠品");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(speedBar);
    layout->addWidget(info);
    layout->addWidget(PageControl1, 1);
    resize(620, 420);

    // Each CostTable ties a table to its grid and its numbering settings, and starts with an empty
    // drawn list.
    m_service = {tb_service, DBGrid1,
                 {QStringLiteral("cservicepre"), QStringLiteral("cservice_s"), QStringLiteral("vs"),
                  QStringLiteral("servicecost"), QStringLiteral("serviceid")},
                 {}};
    m_present = {tb_present, DBGrid4,
                 {QStringLiteral("cpresentpre"), QStringLiteral("cpresent_s"), QStringLiteral("zs"),
                  QStringLiteral("presentcost"), QStringLiteral("presentid")},
                 {}};
    // setUpTable reads table.data at once and its handlers keep references to these members, so it
    // must follow the assignments above.
    setUpTable(m_service);
    setUpTable(m_present);

    connect(SpeedItem5, &QToolButton::clicked, this, &Tfoutaddcost::SpeedItem5Click);
    connect(SpeedItem2, &QToolButton::clicked, this, &Tfoutaddcost::SpeedItem2Click);
    connect(SpeedItem3, &QToolButton::clicked, this, &Tfoutaddcost::SpeedItem3Click);
    connect(SpeedItem4, &QToolButton::clicked, this, &QWidget::close);

    // With every table still closed, isPending is false, so the call leaves 选车 and 退出 enabled.
    FormCreate();
}

void Tfoutaddcost::FormCreate()
{
    guard([this] {
        // The services grid takes subjects of type 服务费 and the presents grid those of type 赠品.
        for (auto [g, type] : {std::pair{DBGrid1, QStringLiteral("服务费")},
                               std::pair{DBGrid4, QStringLiteral("赠品")}}) {
            GridColumns columns = g->columns();
            for (GridColumn &c : columns)
                if (c.field == NameField)
                    c.pickList = subjects(type);
            g->setColumns(columns);
        }
    }, this);
    ds_StateChange();
}

void Tfoutaddcost::setUpTable(CostTable &table)
{
    DataSet *data = table.data;
    data->setCachedUpdates(true);
    // Unlike the purchase cost form, the insert is refused silently while no car row is shown.
    data->beforeInsert = [this] { return tb_carinfor->isActive() && !tb_carinfor->isEmpty(); };
    // A new row gets the shown car's serial at once, so it is filed under that car when written.
    data->afterInsert = [this, &table] { table.data->setValue(SerialField, tb_carinfor->value(SerialField)); };
    data->beforePost = [this, &table] {
        // Numbering comes before the check, so a posted row that holds anything also holds a
        // number, even when the check then refuses it.
        number(table);
        return costPasses(table);
    };
    // Any state, row or value change can alter isPending, so the buttons are recomputed on all
    // three.
    connect(data, &DataSet::stateChanged, this, &Tfoutaddcost::ds_StateChange);
    connect(data, &DataSet::rowsChanged, this, &Tfoutaddcost::ds_StateChange);
    connect(data, &DataSet::valuesChanged, this, &Tfoutaddcost::ds_StateChange);
    // Numbering follows typing: each value change may draw a number for the new row or give it
    // back.
    connect(data, &DataSet::valuesChanged, this, [this, &table] { guard([&] { number(table); }, this); });
}

// A new row takes its number once something is typed into it, and gives it
// back when what was typed is erased: a blank row is never stored and holds none.
void Tfoutaddcost::number(CostTable &table)
{
    DataSet *data = table.data;
    const QString field = table.numbering.numberField;
    // Rows already stored keep their numbers; only unsaved inserts are touched.
    if (!data->isNewRow())
        return;
    const QString held = data->value(field).toString();
    // Trace: typing a name into a fresh row draws number N and adds it to drawn; erasing it gives
    // N back, removes it from drawn and clears the field; typing again draws a new number.
    if (data->isBlankRow() && !held.isEmpty()) {
        giveBackUnstoredNumbers(table.numbering, {held});
        table.drawn.removeOne(held);
        data->setValue(field, QVariant());
    } else if (!data->isBlankRow() && held.isEmpty()) {
        const QString next = nextNumber(table.numbering);
        table.drawn << next;
        data->setValue(field, next);
    }
}

bool Tfoutaddcost::costPasses(CostTable &table)
{
    // The cost is judged as displayed text; amountRefusal returns an empty message when that text
    // is acceptable.
    const QString text = Fmt::display(table.data->value(CostField));
    const QString refusal = amountRefusal(QStringLiteral("金额"), text);
    if (refusal.isEmpty()) {
        // Stored as the amount typed, not as text.
        const auto amount = Money::parse(text);
        // When parsing gives no amount, the field is stored as null.
        table.data->setValue(CostField, amount ? amount->toVariant() : QVariant());
        return true;
    }
    Msg::warning(refusal, this);
    // The refused row's tab comes forward and its amount cell is selected and focused; returning
    // false keeps the row in edit.
    PageControl1->setCurrentWidget(table.grid);
    table.grid->selectCell(table.data->recNo(), CostField);
    table.grid->setFocus();
    return false;
}

bool Tfoutaddcost::isPending() const
{
    // A row in edit on either table counts as busy, even an untouched new row.
    for (const DataSet *d : {tb_service, tb_present})
        if (d->isEditing() || d->updatesPending())
            return true;
    return false;
}

// A blank new row is no change: it holds no number and is never stored.
bool Tfoutaddcost::hasChanges() const
{
    // Unlike isPending, editing alone does not count here; only a modified row or cached updates
    // do.
    for (const DataSet *d : {tb_service, tb_present})
        if (d->isModified() || d->updatesPending())
            return true;
    return false;
}

void Tfoutaddcost::ds_StateChange()
{
    // The editing pair is enabled while anything is pending, and the idle pair otherwise.
    const bool editing = isPending();
    SpeedItem2->setEnabled(editing);
    SpeedItem3->setEnabled(editing);
    SpeedItem4->setEnabled(!editing);
    SpeedItem5->setEnabled(!editing);
}

void Tfoutaddcost::giveBackUnstored()
{
    // One transaction covers the give-back for both tables.
    Db::Transaction t;
    for (const CostTable *table : {&m_service, &m_present})
        giveBackUnstoredNumbers(table->numbering, table->drawn);
    auto forget = [this] {
        m_service.drawn.clear();
        m_present.drawn.clear();
    };
    // The drawn lists are emptied through Db::Transaction::whenCommitted rather than directly,
    // which ties the clearing to the commit.
    Db::Transaction::whenCommitted(forget);
    t.commit();
}

SaveResult Tfoutaddcost::SaveCosts()
{
    {
        // Both tables are written under one transaction; returning Refused leaves before t.commit
        // is reached.
        Db::Transaction t;
        for (CostTable *table : {&m_service, &m_present}) {
            // A table never opened has nothing to write.
            if (!table->data->isActive())
                continue;
            if (!table->data->writeUpdates())
                return SaveResult::Refused;
        }
        // Runs after both writes, so the give-back sees which drawn numbers the written rows now
        // hold.
        giveBackUnstored();
        t.commit();
    }
    // The cached updates are marked written only after the commit; a throw before this point
    // leaves them pending for another try.
    for (DataSet *d : {tb_service, tb_present})
        if (d->isActive())
            d->updatesWritten();
    ds_StateChange();
    return SaveResult::Stored;
}

void Tfoutaddcost::DiscardCosts()
{
    // Numbers go back first, while drawn still lists them; cancelUpdates then drops the rows.
    giveBackUnstored();
    for (DataSet *d : {tb_service, tb_present})
        d->cancelUpdates();
    ds_StateChange();
}

void Tfoutaddcost::SpeedItem2Click()
{
    guard([this] { SaveCosts(); }, this);
}

void Tfoutaddcost::SpeedItem3Click()
{
    guard([this] { DiscardCosts(); }, this);
}

void Tfoutaddcost::ShowCar(const QString &serial)
{
    giveBackUnstored(); // rows added and dropped again on the car shown so far
    // Closing also clears the old filters, so the new serial replaces them.
    closeTables();
    tb_carinfor->setFilter(SerialField, serial);
    tb_carinfor->open();
    // Both cost tables are filtered on the same serial as the car.
    for (DataSet *d : {tb_service, tb_present}) {
        d->setFilter(SerialField, serial);
        d->open();
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->currentWidget()->setFocus(); // the car's rows take the typing
    ds_StateChange();
}

void Tfoutaddcost::SpeedItem5Click()
{
    // Picking another car while anything is pending is ignored, so no unsaved row is lost; an
    // empty chooseCar does nothing either.
    if (isPending() || !chooseCar)
        return;
    // No serial means the choice was abandoned.
    const std::optional<QString> serial = chooseCar(this);
    if (!serial)
        return;
    guard([&] { ShowCar(*serial); }, this);
}

void Tfoutaddcost::closeTables()
{
    // The cost tables close before the car table.
    for (DataSet *d : {tb_present, tb_service, tb_carinfor}) {
        d->close();
        d->clearFilter();
    }
}

void Tfoutaddcost::closeEvent(QCloseEvent *event)
{
    // askBeforeClose receives SaveCosts and DiscardCosts as its save and discard actions; a false
    // answer keeps the window open.
    if (hasChanges()
        && !askBeforeClose(QStringLiteral("数据已修改，是否保存?"), [this] { return SaveCosts(); },
                           [this] { DiscardCosts(); })) {
        event->ignore();
        return;
    }
    // Whatever the answer was, numbers still listed as drawn are given back before the tables
    // close.
    guard([this] { giveBackUnstored(); }, this);
    closeTables();
    event->accept();
}
