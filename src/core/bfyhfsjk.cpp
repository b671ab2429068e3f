#include "core/bfyhfsjk.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTreeView>

#include "base/forms.h"
#include "base/dispatch.h"
#include "core/maintenance.h"
#include "core/menu.h"
#include "db/database.h"
#include "base/messages.h"
#include "ui/filechooser.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tbfyhfsjk_w, bfyhfsjk_w)

MENU_SHOWS("数据库备份与恢复", bfyhfsjk_w);
MENU_ACTION("压缩与修复数据库") { Tbfyhfsjk_w::compactDatabase(); }

Tbfyhfsjk_w::Tbfyhfsjk_w() : ui::Form(QStringLiteral("bfyhfsjk_w"), QStringLiteral("数据库备份与恢复"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    folders_ = ui::folderModel(this);

    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setHeaderHidden(true);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Button1 = ui::button(QStringLiteral("备份(&B)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("恢复(&R)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::label(QStringLiteral("文件路径:"), this), 0, 0);
    grid->addWidget(ui::label(QStringLiteral("文件名:"), this), 0, 1);
    grid->addWidget(ShellTreeView1, 1, 0);
    grid->addWidget(FileListBox1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { close(); });
    resize(520, 360);
}

void Tbfyhfsjk_w::FormShow()
{
    // The tree is filled at the first showing: the folders of the computer's top level.
    if (!ShellTreeView1->model()) {
        const QModelIndex top = folders_->setRootPath(QDir::rootPath());
        ShellTreeView1->setModel(folders_);
        ShellTreeView1->setRootIndex(top);
        for (int c = 1; c < folders_->columnCount(); ++c)
            ShellTreeView1->hideColumn(c);
        // Only a folder the user selected counts: the tree sets its current item without selecting
        // it when it takes the focus, and that item is no choice of the user's.
        connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (settingFolder_)
                return;
            const QModelIndexList chosen = ShellTreeView1->selectionModel()->selectedRows();
            setFolder(chosen.isEmpty() ? QString() : folders_->filePath(chosen.first()));
        });
    }
    refreshFiles();
}

void Tbfyhfsjk_w::setFolder(const QString& path)
{
    const QString folder = path.isEmpty() ? QString() : QDir(path).absolutePath();
    if (folder == folder_)
        return;
    folder_ = folder;
    if (ShellTreeView1->model()) {
        const QScopedValueRollback<bool> setting(settingFolder_, true);
        const QModelIndex at = folder.isEmpty() ? QModelIndex() : folders_->index(folder);
        if (!at.isValid()) {
            ShellTreeView1->selectionModel()->clearSelection();
        } else if (!ShellTreeView1->selectionModel()->isSelected(at)) {
            ShellTreeView1->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            ShellTreeView1->scrollTo(at);
        }
    }
    refreshFiles();
}

void Tbfyhfsjk_w::refreshFiles()
{
    FileListBox1->clear();
    if (folder_.isEmpty())
        return;
    // Name filters without QDir::CaseSensitive ignore the letter case: "*.MDB" is listed too.
    FileListBox1->addItems(QDir(folder_).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name));
}

void Tbfyhfsjk_w::Button1Click()
{
    // The folder is taken before the question: the answer confirms this folder and no other.
    const QString folder = folder_;
    if (folder.isEmpty()) {
        ui::messages().error(QStringLiteral("请选择备份路径。"));
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要将数据库文件备份到") + QDir::toNativeSeparators(folder) +
                                 QStringLiteral("中去吗？")))
        return;
    try {
        ui::withNotice(QStringLiteral("正在备份数据库,请稍候..."),
                       [&folder] { maintenance::backup(folder, QDate::currentDate()); });
    } catch (const db::DbError& e) {
        ui::showError(e, QStringLiteral("数据库备份失败。"));
        return;
    }
    refreshFiles();
    ui::messages().info(QStringLiteral("数据库备份完毕。"));
}

void Tbfyhfsjk_w::Button2Click()
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    if (folder_.isEmpty() || !item || !item->isSelected()) {
        ui::messages().info(QStringLiteral("请选择被还原的数据库。"));
        return;
    }
    // The chosen file is copied and checked before the question; the answer installs that copy.
    const QString source = QDir(folder_).filePath(item->text());
    std::unique_ptr<maintenance::RestoreCopy> copy;
    try {
        ui::withNotice(QStringLiteral("正在检查备份文件,请稍候..."),
                       [&] { copy = maintenance::prepareRestore(source); });
    } catch (const db::DbError& e) {
        ui::showError(e);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要将该数据库还原成当前数据库吗？")))
        return;
    // Work typed on a screen is asked about while the data it was typed over is still there.
    if (!ui::leaveEveryForm())
        return;
    try {
        ui::withNotice(QStringLiteral("正在恢复数据库,请稍候..."), [&copy] { maintenance::installRestore(*copy); });
    } catch (const db::DbError& e) {
        ui::showError(e, QStringLiteral("数据库恢复失败。"));
        return;
    }
    ui::messages().info(QStringLiteral("数据库恢复完毕。"));
    // Nothing a screen held (a document loaded, its work lines) belongs to the file restored.
    ui::startEveryFormAfresh();
    // The operators, rights, settings and sets are now those of the file restored: log in again.
    close();
    menu_w->logOut();
}

void Tbfyhfsjk_w::compactDatabase()
{
    try {
        ui::withNotice(QStringLiteral("正在压缩与修复数据库,请稍候..."), [] { maintenance::compact(); });
    } catch (const db::DbError& e) {
        ui::showError(e, QStringLiteral("压缩失败。"));
        return;
    }
    ui::messages().info(QStringLiteral("压缩与修复数据库完毕。"));
}
