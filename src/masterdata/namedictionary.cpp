#include "masterdata/namedictionary.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QTableView>

#include "ui/datagrid.h"
#include "ui/messages.h"
#include "ui/widgets.h"

namespace masterdata {

namespace {

const QString kEdit = QStringLiteral("edit");
const QString kAppend = QStringLiteral("append");
const QString kEditCaption = QStringLiteral("修改后保存(&S)");
const QString kAppendCaption = QStringLiteral("新增保存(&S)");

}  // namespace

QString nextCode(const QString& table, const QString& codeColumn)
{
    const QString t = db::checkIdentifier(table);
    const QString c = db::checkIdentifier(codeColumn);
    if (db::scalar(QStringLiteral("select count(*) from ") + t).toLongLong() == 0)
        return QStringLiteral("00");
    const qint64 next =
        db::scalar(QStringLiteral("select max(cast(%1 as integer)) from %2").arg(c, t)).toLongLong() + 1;
    return next < 10 ? QStringLiteral("0") + QString::number(next) : QString::number(next);
}

NameDictionaryForm::NameDictionaryForm(const DictionaryKind& kind)
    : ui::Form(kind.formName, kind.caption), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    Label1 = ui::label(kind_.listLabel, this, QStringLiteral("Label1"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(kind_.codeTitle).width(73).titleCentered();
    DBGrid1->column(1).title(kind_.nameTitle).width(114).titleCentered();
    DBGrid1->column(2).hide();  // the row's identity
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBGrid1, 1, 0, 8, 1);

    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(3);
    ui::acceptDigitsOnly(Edit1);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    grid->addWidget(ui::label(QStringLiteral("编码"), this), 1, 1);
    grid->addWidget(Edit1, 1, 2);
    grid->addWidget(ui::label(QStringLiteral("名称"), this), 2, 1);
    grid->addWidget(Edit2, 2, 2);

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button1"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("确定(&S)"), QStringLiteral("Button5"), this);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);
    int row = 3;
    for (QPushButton* b : {Button2, Button1, Button4, Button5, Button3})
        grid->addWidget(b, row++, 1, 1, 2);
    Button5->setEnabled(kind_.confirmEnabledAtStart);

    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, [this] { afterScroll(); });
    connect(DBGrid1->view(), &QAbstractItemView::clicked, this, ui::handler([this] { cellClick(); }));
    ui::onEnter(Edit2, [this] { Button5->setFocus(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { close(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    if (kind_.unitTemplate) {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        N1 = new QAction(QStringLiteral("载入常见计量单位"), this);
        N1->setObjectName(QStringLiteral("N1"));
        N2 = new QAction(QStringLiteral("删除全部"), this);
        N2->setObjectName(QStringLiteral("N2"));
        addAction(N1);
        addAction(N2);
        connect(N1, &QAction::triggered, this, ui::handler([this] { loadTemplate(); }));
        connect(N2, &QAction::triggered, this, ui::handler([this] { deleteAll(); }));
    }
    resize(440, 300);
}

void NameDictionaryForm::openList()
{
    DBGrid1->open(QStringLiteral("select %1, %2, rowid as rid from %3 order by %1")
                      .arg(kind_.codeColumn, kind_.nameColumn, db::checkIdentifier(*kind_.table)));
}

void NameDictionaryForm::FormShow()
{
    mode_ = kEdit;
    // The button names what it will do: the mode is "edit" now, whatever it said before.
    if (!kind_.confirmFollowsRow)
        Button5->setText(QStringLiteral("确定(&S)"));
    openList();
    DBGrid1->setCurrentRow(0);  // each showing starts at the first entry
}

void NameDictionaryForm::copyRow()
{
    if (DBGrid1->currentRow() < 0)
        return;
    Edit1->setText(DBGrid1->field(kind_.codeColumn).trimmed());
    Edit2->setText(DBGrid1->field(kind_.nameColumn).trimmed());
}

void NameDictionaryForm::armConfirm(const QString& caption)
{
    Button5->setEnabled(true);
    Button5->setText(caption);
}

void NameDictionaryForm::afterScroll()
{
    if (mode_ != kEdit)
        return;
    if (kind_.confirmFollowsRow)
        armConfirm(kEditCaption);
    copyRow();
}

void NameDictionaryForm::cellClick()
{
    mode_ = kEdit;
    if (DBGrid1->isEmpty())
        return;
    armConfirm(kEditCaption);
    copyRow();
}

void NameDictionaryForm::Button1Click()
{
    mode_ = kEdit;
    armConfirm(kEditCaption);
    copyRow();
    Edit1->selectAll();
    Edit1->setFocus();
}

void NameDictionaryForm::Button2Click()
{
    mode_ = kAppend;
    armConfirm(kAppendCaption);
    Edit1->setText(nextCode(*kind_.table, kind_.codeColumn));
    Edit2->clear();
    Edit2->selectAll();
    Edit2->setFocus();
}

void NameDictionaryForm::Button4Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    if (!kind_.protectedName.isEmpty() && DBGrid1->field(kind_.nameColumn).trimmed() == kind_.protectedName) {
        ui::messages().error(kind_.protectedMessage);
        return;
    }
    if (!ui::messages().question(kind_.deleteQuestion, QStringLiteral("删除")))
        return;
    db::exec(QStringLiteral("delete from %1 where rowid=?").arg(db::checkIdentifier(*kind_.table)),
             {DBGrid1->field(QStringLiteral("rid")).asInteger()});
    DBGrid1->reopen();
    if (kind_.confirmFollowsRow)
        Button5->setEnabled(false);
}

void NameDictionaryForm::refuse(const QString& text, QLineEdit* field)
{
    ui::messages().error(text);
    field->selectAll();
    field->setFocus();
}

void NameDictionaryForm::Button5Click()
{
    const QString code = Edit1->text().trimmed();
    const QString name = Edit2->text().trimmed();
    bool number = false;
    code.toInt(&number);
    if (!number)
        return refuse(QStringLiteral("编号类型不匹配请输入数字。"), Edit1);
    if (code.size() != 2)
        return refuse(QStringLiteral("编号长度必须为2位数字。"), Edit1);
    if (name.isEmpty())
        return refuse(kind_.emptyNameMessage, Edit2);
    const QString table = db::checkIdentifier(*kind_.table);
    if (mode_ == kAppend) {
        const QString key = kind_.duplicateByCode ? kind_.codeColumn + QStringLiteral("=?")
                                                  : kind_.nameColumn + QStringLiteral("=? collate nocase");
        if (db::scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, key),
                       {kind_.duplicateByCode ? code : name}).toLongLong() > 0)
            return refuse(kind_.duplicateMessage, kind_.duplicateByCode ? Edit1 : Edit2);
        db::exec(QStringLiteral("insert into %1(%2,%3) values(?,?)").arg(table, kind_.codeColumn, kind_.nameColumn),
                 {code, name});
        const qint64 rowid = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
        DBGrid1->reopen();
        DBGrid1->locate(QStringLiteral("rid"), rowid);
        ui::messages().info(QStringLiteral("记录已新增。"));
        Button2Click();
        return;
    }
    if (DBGrid1->currentRow() < 0)
        return;
    const qint64 rowid = DBGrid1->field(QStringLiteral("rid")).asInteger();
    db::exec(QStringLiteral("update %1 set %2=?, %3=? where rowid=?").arg(table, kind_.codeColumn, kind_.nameColumn),
             {code, name, rowid});
    DBGrid1->reopen();
    DBGrid1->locate(QStringLiteral("rid"), rowid);
    ui::messages().info(QStringLiteral("记录已修改。"));
}

void NameDictionaryForm::loadTemplate()
{
    if (!ui::messages().question(QStringLiteral("确定要载入常见计量单位吗？"), QStringLiteral("删除")))
        return;
    const QString table = db::checkIdentifier(*kind_.table);
    {
        // The units are replaced together: a failure leaves the old ones.
        db::Transaction t;
        db::exec(QStringLiteral("delete from ") + table);
        db::exec(QStringLiteral("insert into %1(%2,%3) select jl_bianma, jl_name from jldanweiSku")
                     .arg(table, kind_.codeColumn, kind_.nameColumn));
        t.commit();
    }
    FormShow();
}

void NameDictionaryForm::deleteAll()
{
    if (DBGrid1->isEmpty())
        return;
    if (!ui::messages().question(QStringLiteral("确定要删除全部记录吗？"), QStringLiteral("删除")))
        return;
    db::exec(QStringLiteral("delete from ") + db::checkIdentifier(*kind_.table));
    FormShow();
    Button5->setEnabled(false);
}

}  // namespace masterdata
