/*
 * Maintains the accounts of the crights table. Each row holds a staff code, a name, a password and
 * a rights text, which the check list below the grid shows box by box. Add appends a row, Modify
 * edits it and Save posts it through rowPasses and then tblSysRightsAfterPost. Every state change
 * of the table calls SetRightsEditing to switch the buttons and fields. The FieldLink carries the
 * rights text into showRights, and writeRights carries the ticks back; m_showing keeps the list's
 * own changes from being written back while it is filled.
 */
#include "USysRights.h"
#include "DMsales.h"
#include "EnterMovesOn.h"
#include "Errors.h"
#include "Guard.h"
#include "OperatorHeader.h"
#include "Rights.h"
#include "login.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The 35 rights, in columns of 12, fill them as 12, 12 and 11.
constexpr int ListRows = 12; // three columns of 12

} // namespace

// One text per rights position, in position order: list item p - 1 is position p, so this order
// must match Rights.
const QStringList &TfSysRights::rightsTexts()
{
    static const QStringList texts{
        "采购合同登记",   "销售合同登记",   "采购合同变更",     "销售合同变更",   "采购合同查询",
        "销售合同查询",   "车辆入库",       "车辆销售",         "车辆入库库存查询", "车辆销售查询",
        "向供应商退货",   "客户退货",       "向供应商退货查询", "采购支付",       "入库财务核实",
        "与供应商对帐",   "客户预付款",     "车辆销售核实",     "与客户对帐",     "供应商帐目查询",
        "客户帐目查询",   "采购直接成本管理", "业务员业绩报表", "销售业绩统计",   "税报表",
        "本公司信息注册", "供应商信息注册", "客户信息注册",     "人事信息登记",   "权限设置",
        "地区设置",       "合同类型设置",   "费用类型设置",     "车辆类型设置",   "车辆型号设置"};
    Q_ASSERT(texts.size() == Rights::Positions);
    return texts;
}

TfSysRights::TfSysRights(QWidget *parent)
    : ChildForm(parent), tblSysRights(new DataSet(this)),
      dtsSysRights(new DataSource(tblSysRights, this))
{
    setObjectName(QStringLiteral("fSysRights"));
    setWindowTitle(QStringLiteral("权限设置"));
    QFont f = font();
    f.setFamily(QStringLiteral("宋体"));
    setFont(f);
    tblSysRights->setObjectName(QStringLiteral("tblSysRights"));
    tblSysRights->setTableName(QStringLiteral("crights"));
    tblSysRights->setIndexName(QStringLiteral("PrimaryKey"));
    dtsSysRights->setObjectName(QStringLiteral("dtsSysRights"));

    auto *speedBar = new SpeedBar(this);
    SpeedItem1 = speedBar->addItem(QStringLiteral("SpeedItem1"), QStringLiteral("增加"));
    SpeedItem7 = speedBar->addItem(QStringLiteral("SpeedItem7"), QStringLiteral("修改"));
    SpeedItem2 = speedBar->addItem(QStringLiteral("SpeedItem2"), QStringLiteral("保存"));
    SpeedItem3 = speedBar->addItem(QStringLiteral("SpeedItem3"), QStringLiteral("取消"));
    SpeedItem4 = speedBar->addItem(QStringLiteral("SpeedItem4"), QStringLiteral("全选"));
    SpeedItem5 = speedBar->addItem(QStringLiteral("SpeedItem5"), QStringLiteral("全不选"));
    SpeedItem6 = speedBar->addItem(QStringLiteral("SpeedItem6"), QStringLiteral("退出"));
    DBNavigator1 = new DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dtsSysRights);
    // Only moving: accounts are added, edited and saved by the speed bar.
    for (int b = DBNavigator::Insert; b <= DBNavigator::Refresh; ++b)
        DBNavigator1->button(DBNavigator::Button(b))->hide();
    speedBar->addWidget(DBNavigator1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    GridColumn code{QStringLiteral("员工代码"), QStringLiteral("personnelid")};
    GridColumn name{QStringLiteral("姓名"), QStringLiteral("name"), 100};
    GridColumn password{QStringLiteral("口令"), QStringLiteral("password")};
    // The password column stays in the grid's columns but is not shown.
    password.visible = false;
    DBGrid1->setColumns({code, name, password});
    DBGrid1->setDataSource(dtsSysRights);
    // Read-only, because typing happens in the edits beside the grid, never in the grid itself.
    DBGrid1->setReadOnly(true);

    DBEdit2 = new DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(dtsSysRights, QStringLiteral("personnelid"));
    // The login takes codes of this length.
    DBEdit2->setMaxLength(10);
    DBEdit3 = new DBEdit(this);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setDataSource(dtsSysRights, QStringLiteral("name"));
    DBEdit1 = new DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(dtsSysRights, QStringLiteral("password"));
    DBEdit1->setEchoMode(QLineEdit::Password);
    // No password that the login could not take can be set.
    DBEdit1->setMaxLength(Tflogin::PasswordLength);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setMaxLength(Tflogin::PasswordLength);
    Label6 = newOperatorName(this, QStringLiteral("Label6"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("代码："), DBEdit2);
    fields->addRow(QStringLiteral("姓名："), DBEdit3);
    fields->addRow(QStringLiteral("口令："), DBEdit1);
    fields->addRow(QStringLiteral("确认："), Edit2);
    addOperatorRow(fields, Label6);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // A top-to-bottom flow with wrapping fills one column before it starts the next, so the fixed
    // height decides how many rows each column holds.
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    CheckListBox1->setUniformItemSizes(true);
    for (const QString &text : rightsTexts()) {
        auto *item = new QListWidgetItem(text, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Three columns wide enough for the longest text.
    int textWidth = 0;
    for (const QString &text : rightsTexts())
        textWidth = qMax(textWidth, CheckListBox1->fontMetrics().horizontalAdvance(text));
    // A cell is as wide as the widest text plus the check indicator plus 24 pixels of spacing, and
    // as high as the first row.
    const QSize cell(textWidth + CheckListBox1->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 24,
                     CheckListBox1->sizeHintForRow(0));
    CheckListBox1->setGridSize(cell);
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * CheckListBox1->frameWidth() + 4;
    // Exactly ListRows rows tall: with rows of 20 pixels and a frame width of 1, the height is 20
    // * 12 + 2 + 4 = 246 pixels.
    CheckListBox1->setFixedHeight(cell.height() * ListRows + frame);
    CheckListBox1->setMinimumWidth(cell.width() * 3 + frame);
    // The boxes show the rights of the row they stand on.
    m_rightsLink = new FieldLink(CheckListBox1, [this](const QVariant &v) { showRights(v); });
    m_rightsLink->setDataSource(dtsSysRights, QStringLiteral("rights"));

    auto *upper = new QHBoxLayout;
    upper->addLayout(fields);
    upper->addWidget(DBGrid1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(speedBar);
    layout->addLayout(upper, 1);
    layout->addWidget(CheckListBox1);

    connect(SpeedItem1, &QToolButton::clicked, this, &TfSysRights::SpeedItem1Click);
    connect(SpeedItem2, &QToolButton::clicked, this, &TfSysRights::SpeedItem2Click);
    connect(SpeedItem3, &QToolButton::clicked, this, &TfSysRights::SpeedItem3Click);
    connect(SpeedItem4, &QToolButton::clicked, this, [this] { tickAll(true); });
    connect(SpeedItem5, &QToolButton::clicked, this, [this] { tickAll(false); });
    connect(SpeedItem6, &QToolButton::clicked, this, &QWidget::close);
    connect(SpeedItem7, &QToolButton::clicked, this, &TfSysRights::SpeedItem7Click);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TfSysRights::CheckListBox1ClickCheck);

    // rowPasses decides whether the post goes ahead.
    tblSysRights->beforePost = [this] { return rowPasses(); };
    tblSysRights->afterPost = [this] { tblSysRightsAfterPost(); };
    // dtsSysRightsStateChange: typing into a stored row also puts it into editing.
    connect(tblSysRights, &DataSet::stateChanged, this,
            [this] { SetRightsEditing(tblSysRights->isEditing()); });

    // FormCreate
    guard([this] {
        tblSysRights->open();
        tblSysRights->first();
    }, this);
    // Starts with the buttons and fields set for browsing, even when the open above failed under
    // guard.
    SetRightsEditing(false);
    installEnterMovesOn(this);
}

void TfSysRights::SetRightsEditing(bool editing)
{
    // Add, Modify, Exit and moving between rows are for browsing only. Save, Cancel, the two tick
    // buttons and the check list are for editing only.
    for (QToolButton *b : {SpeedItem1, SpeedItem7, SpeedItem6})
        b->setEnabled(!editing);
    DBNavigator1->setEnabled(!editing);
    for (QToolButton *b : {SpeedItem2, SpeedItem3, SpeedItem4, SpeedItem5})
        b->setEnabled(editing);
    CheckListBox1->setEnabled(editing);
    // A stored account keeps its code: its personnel row and its login hang on it.
    DBEdit2->setReadOnly(tblSysRights->state() != DataSet::Insert);
}

void TfSysRights::showRights(const QVariant &rights)
{
    // Read as the menus read it.
    const QList<bool> granted = Rights::granted(rights.toString());
    // Setting the check states below emits itemChanged once for each box. m_showing stays true
    // until this function returns, so CheckListBox1ClickCheck ignores those signals.
    const QScopedValueRollback showing(m_showing, true);
    // Rights::granted must give at least Rights::Positions flags, one for each position counted
    // from 1.
    for (int p = 1; p <= Rights::Positions; ++p)
        CheckListBox1->item(p - 1)->setCheckState(granted.at(p - 1) ? Qt::Checked : Qt::Unchecked);
}

void TfSysRights::writeRights()
{
    // Builds one flag per position from the boxes. The text that Rights makes of those flags is
    // written back to the row's rights field.
    QList<bool> granted;
    for (int p = 1; p <= Rights::Positions; ++p)
        granted << (CheckListBox1->item(p - 1)->checkState() == Qt::Checked);
    m_rightsLink->write(Rights::text(granted));
}

void TfSysRights::tickAll(bool granted)
{
    // Ticks the boxes only while a row is being edited; while browsing, the tick buttons are
    // disabled as well.
    if (!tblSysRights->isEditing())
        return;
    {
        // The scope ends m_showing before the single write, so the 35 changes cost one write
        // instead of 35.
        const QScopedValueRollback showing(m_showing, true);
        for (int p = 1; p <= Rights::Positions; ++p)
            CheckListBox1->item(p - 1)->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
    writeRights();
}

void TfSysRights::CheckListBox1ClickCheck()
{
    // Ignores ticks made by showRights or tickAll, and any tick made while browsing.
    if (m_showing || !tblSysRights->isEditing())
        return;
    writeRights();
}

bool TfSysRights::rowPasses()
{
    // The login drops blanks before and after what is typed: so are they here.
    const QString code = tblSysRights->value(QStringLiteral("personnelid")).toString();
    // A code made only of blanks counts as empty.
    if (code.trimmed().isEmpty()) {
        refuse(QStringLiteral("请输入代码!"), DBEdit2);
        return false;
    }
    const QString password = tblSysRights->value(QStringLiteral("password")).toString();
    // The confirmation must match the password exactly as typed, blanks included.
    if (password != Edit2->text()) {
        refuse(QStringLiteral("确认口令与口令不一致!"), Edit2);
        return false;
    }
    // Only values that change are written back, so " A01 " is stored as "A01".
    if (code != code.trimmed())
        tblSysRights->setValue(QStringLiteral("personnelid"), code.trimmed());
    if (password != password.trimmed())
        tblSysRights->setValue(QStringLiteral("password"),
                               FieldLink::textValue(password.trimmed()));
    return true;
}

void TfSysRights::tblSysRightsAfterPost()
{
    // The code is read before refresh, which reloads the rows.
    const QString saved = tblSysRights->value(QStringLiteral("personnelid")).toString();
    tblSysRights->refresh();
    // The operator's own rights take effect at once.
    DataSet *tright = frmDMcarsales ? frmDMcarsales->tright : nullptr;
    // Leaves the rights in force alone unless the saved code is the operator's own, compared
    // without regard to letter case. For example, saving "a01" while "A01" is logged in refreshes
    // them.
    if (!tright || !tright->isActive() || tright->isEmpty()
        || tright->value(QStringLiteral("personnelid")).toString().compare(saved, Qt::CaseInsensitive)
               != 0)
        return;
    tright->refresh();
    emit operatorRightsChanged();
}

void TfSysRights::SpeedItem1Click()
{
    guard([this] {
        tblSysRights->append();
        // The focus goes to the code only when the append really left a new row.
        if (tblSysRights->state() == DataSet::Insert)
            giveFocus(DBEdit2);
    }, this);
}

void TfSysRights::SpeedItem7Click()
{
    guard([this] {
        tblSysRights->edit();
        // A stored row's code is read-only, so editing starts at the name.
        if (tblSysRights->isEditing())
            giveFocus(DBEdit3);
    }, this);
}

void TfSysRights::SpeedItem2Click()
{
    guard([this] { tblSysRights->post(); }, this);
}

void TfSysRights::SpeedItem3Click()
{
    guard([this] { tblSysRights->cancel(); }, this);
}

void TfSysRights::closeEvent(QCloseEvent *event)
{
    // Nothing typed is lost without a question.
    if (tblSysRights->isEditing()
        && !askBeforeClose(QStringLiteral("是否保存?"), [this] { return storedIf(tblSysRights->post()); },
                             [this] { tblSysRights->cancel(); })) {
        event->ignore();
        return;
    }
    // Reached only when nothing is being edited, or when the question let the close go on. The
    // table is closed under guard, so a failure is shown but the window still closes.
    guard([this] { tblSysRights->close(); }, this);
    event->accept();
}
